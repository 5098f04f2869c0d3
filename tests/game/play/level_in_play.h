/*
 * Takes a running game through a level menu into the play scene and offers shortcuts for playing
 * there. The constructor waits for that scene before it creates the player that carries out the
 * moves. The static helpers look up the controller and its cards at each call, and Solve hands
 * proven moves to the player.
 */
#pragma once

#include "autoplay/autoplayer.h"
#include "game/app/profile_context.h"
#include "game/play/play_controller.h"
#include "levels/commands.h"
#include "levels/course/course.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {

/// The whole program, taken straight to one of its levels.
class LevelInPlay : public RunningGame {
public:
    static constexpr const char* BackButton = "Images/Fx/BTNBackFull";
    static constexpr const char* ReplayButton = "Images/Fx/BTN04";
    static constexpr const char* UndoButton = "Images/Fx/BTNUndo";

    /// Chapters count from 1, as the player sees them.
    LevelInPlay(int chapter, const std::string& levelId, Platform::HeadlessSettings settings = {})
        : RunningGame(std::move(settings), fmt::format("ScMenuLevel{}", chapter)),
          m_name(fmt::format("LevelAppStore/Chapter{}/{}", chapter, levelId))
    {
        // Has to be set before the scene is loaded, because LoadScene is given only the name of
        // the scene and not the level.
        Resolve<ProfileContext>().LevelToLoad = levelId;
        Find<Menu>("Menu").LoadScene("RuziVeze");
        EXPECT_TRUE(Reaches("RuziVeze"));
        m_player.emplace(Level(), [this] { session.Step(); });
    }

    static PlayController& Controller() { return Find<PlayController>("PlayController"); }
    static LevelController& Level() { return Controller().Level(); }
    static Core::CardPtr Left(int term) { return Level().GetEquationLine()->m_LeftSide->Get(term); }
    static Core::CardPtr Right(int term) { return Level().GetEquationLine()->m_RightSide->Get(term); }
    static Core::CardPtr Deck(int card) { return Level().GetDeck().Get(card); }

    Autoplay::Autoplayer& Player() { return *m_player; }

    /// The shortest way to win the level that the game was taken to.
    std::vector<Levels::Move> Solution() const
    {
        // Static, so the course is read once and then shared by the games of a process.
        static const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
        // The name has to be in the course, as LevelAppStore/Chapter1/01 is. A game opened on a
        // level that does not exist must not ask for its solution.
        return Levels::Prove(*std::ranges::find(course.entries, m_name, &Levels::CourseEntry::name)->level).moves;
    }

    // The moves count from the start of the level, so the board has to stand there: newly loaded,
    // replayed or undone.
    void Solve()
    {
        for (const Levels::Move& move : Solution())
            Player().Play(move);
    }

    void Undo()
    {
        TapPicture(UndoButton);
        session.RunFor(0.2);
    }

    bool Enters(PlayController::State state)
    {
        return session.RunUntil([state] { return Controller().GetState() == state; }, 15);
    }

private:
    std::string m_name;
    std::optional<Autoplay::Autoplayer> m_player;
};

} // namespace Glimmerax::Algebra
