#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace Glimmerax::Algebra {

namespace fs = std::filesystem;

inline const fs::path Project{GLIMMERAX_SOURCE_DIR};
inline const fs::path Assets = Project / "assets";

inline std::string Read(const fs::path& file)
{
    std::ostringstream text;
    text << std::ifstream{file}.rdbuf();
    return text.str();
}

/// The first group of every match in the files of a folder that have one of the extensions.
inline std::set<std::string> Search(const fs::path& folder, const std::set<fs::path>& extensions,
                                    const std::regex& pattern)
{
    std::set<std::string> found;
    for (const fs::path& file : fs::recursive_directory_iterator{folder}) {
        if (!extensions.contains(file.extension()))
            continue;
        const std::string text = Read(file);
        for (std::sregex_iterator match{text.begin(), text.end(), pattern}; match != std::sregex_iterator{}; ++match)
            found.insert((*match)[1]);
    }
    return found;
}

} // namespace Glimmerax::Algebra
