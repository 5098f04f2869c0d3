#pragma once

#include <string>
#include <vector>

namespace Glimmerax::Diagnostics {

struct ZipEntry {
    std::string name;
    std::string content;
};

/// The bytes of a compressed archive of the entries, in their order. Throws `IOException`.
std::string CreateZipArchive(const std::vector<ZipEntry>& entries);

} // namespace Glimmerax::Diagnostics
