#pragma once

#include "levels/course/course.h"

#include <functional>
#include <ostream>

namespace Glimmerax::Levels {

/// Finds the level's best line and holds the level to it: "bestCount", "bestSolution" and the tutorial. Throws
/// `LevelError` where they disagree.
Solution Prove(const Level& level);

/// Plays a solution in the game itself, and throws `LevelError` when that does not go as the model says.
using Replay = std::function<void(const std::filesystem::path& assets, const CourseEntry&, const Solution&)>;

/// Lints the course and proves every level, with a line for each. True when nothing is wrong.
bool CheckCommand(const std::filesystem::path& assets, const Replay& replay, std::ostream& out);

/// Prints the best line of the level with that name, and the two values for its file. True when there is one.
bool SolveCommand(const std::filesystem::path& assets, std::string_view levelName, std::ostream& out);

} // namespace Glimmerax::Levels
