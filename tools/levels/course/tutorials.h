#pragma once

#include "levels/course/level.h"

namespace Glimmerax::Levels {

std::vector<std::string_view> TutorialNames();

/// Tutorials follow the player by counting terms and cards, so each works only on equations of a certain shape. Throws
/// `LevelError` unless the level has that shape, and the solution uses what is taught, makes the hint go away and is
/// never told off.
void CheckTutorial(const Level& level, const Solution& solution);

} // namespace Glimmerax::Levels
