#include "engine/io/files.h"

#include "engine/errors.h"

namespace Glimmerax::Engine {

void ReplaceFile(IFileSystem& files, const std::filesystem::path& file, std::string_view bytes)
{
    const auto folder = file.has_parent_path() ? file.parent_path() : ".";
    const auto draft = DraftOf(file);
    files.CreateFolder(folder);
    try {
        // A link planted there would otherwise have the save written into the file that it points at.
        files.Remove(draft);
        files.Create(draft, bytes);
        files.Sync(draft);
        files.Rename(draft, file);
    } catch (const IOException& failure) {
        try {
            files.Remove(draft);
        } catch (const IOException&) {
            // The next save overwrites the draft; the first failure is the one to report.
            throw failure;
        }
        throw;
    }
    files.Sync(folder);
}

std::filesystem::path DraftOf(const std::filesystem::path& file)
{
    return file.native() + ".tmp";
}

} // namespace Glimmerax::Engine
