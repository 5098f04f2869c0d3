/*
 * Turns resource paths into files under the assets folder and reads what they hold. Every path
 * goes through FileUnder, which refuses those that would leave the folder. Pictures and sounds are
 * then looked up once and remembered, failures included, while texts are read from disk at each
 * call. Apart from ReadPicture, the public functions need a running engine, since they take the
 * folder or the display from it.
 */
#include "engine/resources.h"

#include "engine/runtime.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace Glimmerax::Engine::Resources {

namespace {

std::optional<std::string> ReadResource(const std::optional<std::filesystem::path>& file)
{
    std::error_code ignored;
    if (!file || !std::filesystem::is_regular_file(*file, ignored))
        return std::nullopt;
    std::ostringstream text;
    text << std::ifstream{*file, std::ios::binary}.rdbuf();
    return std::move(text).str();
}

int StatedLength(const std::string& svg, const std::string& attribute)
{
    const auto root = svg.find("<svg");
    const auto rootEnd = svg.find('>', root);
    // Takes an attribute only where white space stands before it, so "stroke-width=" does not pass
    // for "width=". The number starts two characters after the name, past the equals sign and the
    // quote: width="24px" gives 24. Without an "<svg" tag or the attribute, the result is 0.
    for (auto at = svg.find(attribute + '=', root); at < rootEnd; at = svg.find(attribute + '=', at + 1)) {
        if (std::isspace(static_cast<unsigned char>(svg[at - 1])))
            return static_cast<int>(std::strtol(&svg[at + attribute.size() + 2], nullptr, 10));
    }
    return 0;
}

std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& assetsFolder, std::string_view path,
                                               std::string_view extension)
{
    const auto relative = std::filesystem::path{std::string{path} + std::string{extension}}.lexically_normal();
    // Judged on the normalised text, without asking the disk: "Images/../halo" becomes "halo" and
    // passes, while "Images/../../halo" becomes "../halo" and is refused.
    if (path.empty() || path.find('\0') != path.npos || relative.has_root_path() || *relative.begin() == "..")
        return std::nullopt;
    return assetsFolder / relative;
}

std::optional<Picture> ReadPictureOfRunningAssets(std::string_view path)
{
    return ReadPicture(Runtime::Current().settings.assetsFolder, path);
}

std::optional<Sound> FindSound(std::string_view path)
{
    const auto file = FileOf(path, ".ogg");
    std::error_code ignored;
    if (!file || !std::filesystem::is_regular_file(*file, ignored))
        return std::nullopt;
    return Sound{std::string{path}, *file};
}

/// Looks each resource up once for each assets folder.
template <class T>
const T* Remembered(std::string_view path, std::optional<T> (*lookUp)(std::string_view))
{
    // One cache for each T. Callers keep pointers into these maps, which stay good because map
    // nodes do not move when others are added; erasing an entry would break them. A failed lookup
    // is stored as an empty optional, so a file that appears later is not noticed.
    static std::map<std::string, std::map<std::string, std::optional<T>, std::less<>>> folders;
    auto& known = folders[Runtime::Current().settings.assetsFolder.native()];
    auto entry = known.find(path);
    if (entry == known.end())
        entry = known.emplace(path, lookUp(path)).first;
    return entry->second ? &*entry->second : nullptr;
}

} // namespace

std::optional<Picture> ReadPicture(const std::filesystem::path& assetsFolder, std::string_view path)
{
    const auto file = FileUnder(assetsFolder, path, ".svg");
    const auto svg = ReadResource(file);
    if (!svg)
        return std::nullopt;
    // Text was read, so there is a file to dereference. A picture without a positive stated width
    // and height counts as missing.
    Picture picture{std::string{path}, *file, StatedLength(*svg, "width"), StatedLength(*svg, "height")};
    if (picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    return picture;
}

const Picture* LoadPicture(std::string_view path)
{
    return Remembered(path, ReadPictureOfRunningAssets);
}

const Sound* LoadSound(std::string_view path)
{
    return Remembered(path, FindSound);
}

std::optional<std::string> LoadText(std::string_view path)
{
    // The ".json" file wins where both exist.
    if (auto json = ReadResource(FileOf(path, ".json")))
        return json;
    return ReadResource(FileOf(path, ".txt"));
}

std::optional<std::filesystem::path> FileOf(std::string_view path, std::string_view extension)
{
    return FileUnder(Runtime::Current().settings.assetsFolder, path, extension);
}

std::string RawPixels(const Picture& picture)
{
    return Runtime::Current().platform.Display().RawPixels(picture);
}

void UnloadUnused()
{
    Runtime::Current().platform.Display().ReleaseUnusedPictures();
}

} // namespace Glimmerax::Engine::Resources
