#pragma once

#include <filesystem>
#include <string_view>

namespace Glimmerax::Platform {

/// The folder in `root` where Qt keeps the screens that it compiled from the sources whose digest is `digest`, made
/// when missing once the folders of other sources are removed. Qt takes a compiled screen for as long as its source
/// keeps its time stamp, whatever the source now says, so screens compiled from other sources must never be found
/// there. A folder that cannot be made costs nothing but the time: Qt then compiles each screen as it loads it.
std::filesystem::path PrepareScreenCache(const std::filesystem::path& root, std::string_view digest);

} // namespace Glimmerax::Platform
