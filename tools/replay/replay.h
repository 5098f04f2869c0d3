#pragma once

#include "levels/course/course.h"
#include "platform/headless/headless_session.h"

namespace Glimmerax::Autoplay {

/// Plays the solution by gestures in the real program, tutorial and all, on the large 4:3 screen and on a small 16:9
/// one. Throws `LevelError` unless it earns three stars in the solution's number of moves, with nothing wrong in the
/// log.
void ReplayLevel(const std::filesystem::path& assets, const Levels::CourseEntry& entry,
                 const Levels::Solution& solution);

/// Sits through the presentation that opens the very first level, and presses its button.
void WatchGoalPresentation(Platform::HeadlessSession& session);

} // namespace Glimmerax::Autoplay
