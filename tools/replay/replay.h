#pragma once

#include "replay/play_through.h"

namespace Glimmerax::Autoplay {

/// Starts the program and takes it to the level as the menus would, whether or not it is locked.
void StartInLevel(Platform::HeadlessSession& session, const Levels::CourseEntry& entry);

/// Plays the solution by gestures in the real program, tutorial and all, on the large 4:3 screen and on a small 16:9
/// one. Throws `LevelError` unless it earns three stars in the solution's number of moves, and logs no problem.
void ReplayLevel(const std::filesystem::path& assets, const Levels::CourseEntry& entry,
                 const Levels::Solution& solution);

} // namespace Glimmerax::Autoplay
