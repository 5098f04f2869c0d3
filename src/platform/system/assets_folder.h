#pragma once

#include <filesystem>

namespace Glimmerax::Platform {

/// The assets that belong to this program, whatever the working directory: those installed with it, or those of the
/// source tree that it was built in. Throws `FileNotFoundException` when there are none.
std::filesystem::path FindAssetsFolder();

/// Throws `FileNotFoundException` unless the folder holds the game's assets.
void RequireAssetsFolder(const std::filesystem::path& folder);

} // namespace Glimmerax::Platform
