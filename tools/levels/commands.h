#pragma once

#include "levels/course/course.h"

#include <ostream>

namespace Glimmerax::Levels {

/// Finds the level's best line and holds the level to it: "bestCount", "bestSolution" and the tutorial. Throws
/// `LevelError` where they disagree.
Solution Prove(const Level& level);

/// Lints the course and proves every level, with a line for each. True when nothing is wrong.
bool CheckCommand(const std::filesystem::path& assets, std::ostream& out);

/// Prints the best line of the level with that name, and the two values for its file. True when there is one.
bool SolveCommand(const std::filesystem::path& assets, std::string_view levelName, std::ostream& out);

} // namespace Glimmerax::Levels
