/*
 * Finds or makes the cache folder for one digest, and returns its path even when a step fails.
 */
#include "platform/system/screen_cache.h"

#include <vector>

namespace Glimmerax::Platform {

std::filesystem::path PrepareScreenCache(const std::filesystem::path& root, std::string_view digest)
{
    auto folder = root / digest;
    std::error_code failure;
    if (std::filesystem::is_directory(folder, failure))
        return folder;

    // Paths are gathered before anything is removed, so the folder does not change under the
    // iterator. Plain files go too, so `root` must hold nothing else.
    std::vector<std::filesystem::path> others;
    for (std::filesystem::directory_iterator entry{root, failure}, end; !failure && entry != end;
         entry.increment(failure))
        others.push_back(entry->path());
    for (const auto& other : others)
        std::filesystem::remove_all(other, failure);
    std::filesystem::create_directories(folder, failure);
    return folder;
}

} // namespace Glimmerax::Platform
