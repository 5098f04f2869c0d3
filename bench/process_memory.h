#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace Glimmerax::Bench {

/// A figure of /proc/self/status, such as "VmHWM:", in MiB.
inline double Memory(std::string_view name)
{
    std::ifstream status{"/proc/self/status"};
    double kibibytes = 0;
    for (std::string word; status >> word && word != name;) {
    }
    status >> kibibytes;
    return kibibytes / 1024;
}

} // namespace Glimmerax::Bench
