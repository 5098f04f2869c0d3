#pragma once

#include "levels/course/course.h"

namespace Glimmerax::Levels {

/// What is wrong with the levels taken together: a repeated equation, a rule that is taken away again or never comes,
/// a tutorial that is missing or out of place. Every entry must hold its level.
std::vector<std::string> LintProgression(const std::vector<CourseEntry>& entries);

/// Equal for two equations that differ only in their letters, the order of their terms or which side is which.
std::string ShapeOf(const Equation& equation);

} // namespace Glimmerax::Levels
