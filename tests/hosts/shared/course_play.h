#pragma once
// The course as a player of either host goes through it: how many levels are won, and the next one won.

#include "engine/scenes/scene_manager.h"
#include "game/play/play_controller.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "levels/commands.h"
#include "platform/headless/headless_session.h"
#include "replay/play_through.h"

#include <algorithm>
#include <map>
#include <string>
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

/// Wins whatever level of the course plays on the screen, working out each level's solution once for the whole run.
class LevelWinner {
public:
    explicit LevelWinner(const Glimmerax::Levels::Course& course) : m_course(course) {}

    /// Waits up to five seconds for a level in play and wins it; false when none came or it is not in the course.
    bool WinTheLevelOnTheScreen(Glimmerax::Platform::HeadlessSession& session)
    {
        namespace Algebra = Glimmerax::Algebra;
        using Glimmerax::Autoplay::PlayThrough;
        const auto playing = [] {
            return Glimmerax::Engine::Scenes().Active().Name() == Algebra::SceneNames::Play &&
                   PlayThrough::Play().GetState() == Algebra::PlayController::State::Play;
        };
        if (!session.RunUntil(playing, 5))
            return false;
        const std::string name = PlayThrough::Play().Level().GetLevelPrototype().fullName;
        const auto entry = std::ranges::find_if(m_course.entries, [&](const Glimmerax::Levels::CourseEntry& candidate) {
            return candidate.level && candidate.name.ends_with(name);
        });
        if (entry == m_course.entries.end())
            return false;
        auto solution = m_solutions.find(entry->name);
        if (solution == m_solutions.end())
            solution = m_solutions.emplace(entry->name, Glimmerax::Levels::Prove(*entry->level)).first;
        PlayThrough{session}.WinLevel(*entry, solution->second);
        return true;
    }

private:
    const Glimmerax::Levels::Course& m_course;
    std::map<std::string, Glimmerax::Levels::Solution> m_solutions;
};

} // namespace Hosts
