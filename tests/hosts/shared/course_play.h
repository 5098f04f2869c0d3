#pragma once
// The course as a player of either host goes through it: how many levels are won, and the next one won.

#include "engine/scenes/scene_manager.h"
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "platform/headless/headless_session.h"
#include "replay/play_through.h"

#include <algorithm>
#include <vector>

namespace Hosts {

/// How many levels the player in the game has won.
inline int LevelsWon()
{
    return Glimmerax::Engine::Scenes()
        .Active()
        .Resolve<Glimmerax::Algebra::ProgressionManager>()
        .GetProgression()
        .GetCompleteLevelCount();
}

/// From the title page, the next level of the course that the player has not won yet, won.
inline void WinTheNextLevel(Glimmerax::Platform::HeadlessSession& session)
{
    const Glimmerax::Levels::Course course = Glimmerax::Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    std::vector<const Glimmerax::Levels::CourseEntry*> main;
    for (const auto& entry : course.entries)
        if (entry.bundle == Glimmerax::Levels::MainBundle)
            main.push_back(&entry);
    const auto& next = *main.at(static_cast<std::size_t>(LevelsWon()));
    session.RunFor(1);
    Glimmerax::Autoplay::PlayThrough player{session};
    player.EnterBundle(Glimmerax::Levels::MainBundle);
    player.EnterChapter(next.chapter, Glimmerax::Autoplay::PlayThrough::LevelChoice::FurthestOpen);
    player.WinLevel(next, Glimmerax::Levels::Prove(*next.level));
}

} // namespace Hosts
