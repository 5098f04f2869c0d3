/*
 * Finds and checks the assets folder, which is recognised by the Images folder inside it.
 */
#include "platform/system/assets_folder.h"

#include "engine/errors.h"

namespace Glimmerax::Platform {

namespace fs = std::filesystem;

namespace {

bool HoldsAssets(const fs::path& folder)
{
    // With an error code, a path that cannot be examined counts as no assets folder instead of
    // throwing.
    std::error_code ignored;
    return fs::is_directory(folder / "Images", ignored);
}

} // namespace

fs::path FindAssetsFolder()
{
    const fs::path programFolder = fs::canonical("/proc/self/exe").parent_path();
    // The first match wins: for /opt/g/bin, /opt/g/bin/assets comes before
    // /opt/g/share/glimmerax/assets.
    for (const char* relative : {"assets", "../share/glimmerax/assets"}) {
        if (HoldsAssets(programFolder / relative))
            return fs::canonical(programFolder / relative);
    }
    throw Engine::FileNotFoundException{"Cannot find the assets folder near " + programFolder.native()};
}

void RequireAssetsFolder(const fs::path& folder)
{
    if (!HoldsAssets(folder))
        throw Engine::FileNotFoundException{"The game's assets are not in " + folder.native()};
}

} // namespace Glimmerax::Platform
