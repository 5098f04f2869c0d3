#include "autoplay/autoplayer.h"
#include "engine/screen.h"
#include "game/play/play_controller.h"
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "replay/play_through.h"
#include "tests/game/running_game.h"
#include "tests/support/seeded_runs.h"

#include <cstdlib>
#include <iostream>
#include <numeric>
#include <random>
#include <set>

namespace Glimmerax::Algebra {
namespace {

using Engine::Vector2;

/// How long a run lasts, in hours of game time, and its seeds ("first,count"): a few minutes of two seeds, unless the
/// variables say otherwise.
double RunHours()
{
    return Glimmerax::Testing::SeededRuns::Hours("GLIMMERAX_CHILD_HOURS", 0.04);
}
std::vector<unsigned> Seeds()
{
    return Glimmerax::Testing::SeededRuns::Seeds("GLIMMERAX_CHILD_SEEDS", 2);
}

/// A small child at the screen: taps and drags anywhere and on what it sees, two fingers at once, the back key and
/// the buttons in the middle of animations and tutorials, a window that changes size, a program that is paused.
/// Now and then a grown-up wins the level that has just begun, so that there are stars to lose, and takes the child
/// back to the title page, so that every screen is shown to have a way back.
class ChildAtPlay {
public:
    ChildAtPlay(unsigned seed, const Levels::Course& course) : m_seed(seed), m_random(seed), m_course(course)
    {
        Start();
    }

    void PlayFor(double seconds)
    {
        double nextRescue = RescueEvery;
        double nextRestart = RestartEvery;
        while (Played() < seconds && !testing::Test::HasFatalFailure()) {
            if (RunningGame::SceneName() == Title && Between(0, 2) == 0)
                PlayAFewLevels();
            else
                Act();
            CheckNothingWentWrong();
            HelpWithANewLevel();
            if (m_game->session.GetRuntime().quitRequested) {
                ++m_quits;
                Restart();
            } else if (Played() >= nextRescue) {
                TakeBackToTheTitlePage();
                nextRescue = Played() + RescueEvery;
            } else if (Played() >= nextRestart) {
                Restart();
                nextRestart = Played() + RestartEvery;
            }
        }
        std::cout << fmt::format("Seed {}: {:.2f} game hours, {} actions, {} levels won by a grown-up, {} given up, "
                                 "{} quits, {} restarts, {} stars at most\n",
                                 m_seed, Played() / 3600, m_actions, m_helped, m_helpFailed, m_quits, m_restarts,
                                 m_mostStars);
    }

private:
    static constexpr double RescueEvery = 240;
    static constexpr double RestartEvery = 1500;
    static constexpr const char* Title = "Intro";
    static constexpr double FadeSeconds = 1.5;

    double Now() const { return m_game ? m_game->session.clock.elapsed : 0; }
    /// Over all starts.
    double Played() const { return m_playedBefore + Now(); }

    void Start()
    {
        Platform::HeadlessSettings settings = RunningGame::In(m_data);
        settings.runtime.randomSeed = m_random();
        m_game.emplace(std::move(settings));
        m_seenLevel.clear();
    }

    /// An orderly quit and a new start in the same data folder: nothing that was won may be missing.
    void Restart()
    {
        CheckNothingWentWrong();
        m_playedBefore += Now();
        m_game.reset();
        Start();
        ++m_restarts;
        ASSERT_TRUE(m_game->Reaches(Title, 10)) << Where();
        EXPECT_GE(Stars(), m_mostStars) << Where() << ": stars lost over a restart";
    }

    std::string Where() const
    {
        return fmt::format("seed {}, {:.0f} s of game time, in {}", m_seed, Played(), RunningGame::SceneName());
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution{low, high}(m_random); }
    int Between(int low, int high) { return std::uniform_int_distribution{low, high}(m_random); }

    Vector2 Anywhere()
    {
        const Engine::Rect screen = Engine::Screen::Bounds();
        return {Uniform(screen.x - 20, screen.x + screen.width + 20), Uniform(screen.y - 20, screen.y + screen.height)};
    }

    /// The middle of a picture or label on the screen, or anywhere when there is none.
    Vector2 Something(std::string_view pathPart = {})
    {
        std::vector<Vector2> places;
        for (const Engine::DrawItem& item : m_game->session.Drawn()) {
            if (pathPart.empty() || (item.GetPicture() && item.GetPicture()->path.find(pathPart) != std::string::npos))
                places.push_back(item.rect.Center());
        }
        if (places.empty())
            return Anywhere();
        return places[static_cast<std::size_t>(Between(0, static_cast<int>(places.size()) - 1))];
    }

    void Act()
    {
        ++m_actions;
        Platform::HeadlessSession& session = m_game->session;
        const int roll = Between(0, 99);
        if (roll < 20) {
            session.Tap(Anywhere());
        } else if (roll < 40) {
            session.Tap(Something());
        } else if (roll < 50) {
            session.Tap(Something("Buttons/"));
        } else if (roll < 62) {
            session.Drag(Something(), Between(0, 3) == 0 ? Anywhere() : Something(), Between(1, 40));
        } else if (roll < 68) {
            TwoFingers();
        } else if (roll < 74) {
            session.TapKey(Engine::Key::Escape);
        } else if (roll < 77) {
            const Vector2 place = Something();
            session.PressPointer(place);
            session.RunFor(Uniform(0.5, 4));
            session.ReleasePointer(place);
        } else if (roll < 80) {
            session.ResizeWindow({static_cast<float>(Between(320, 1920)), static_cast<float>(Between(240, 1080))});
        } else if (roll < 83) {
            session.GetRuntime().SetPaused(true);
            session.RunFor(Uniform(0, 3));
            session.GetRuntime().SetPaused(false);
        } else if (roll < 85) {
            session.GetRuntime().SetFocused(false);
            session.RunFor(Uniform(0, 2));
            session.GetRuntime().SetFocused(true);
        } else if (roll < 87) {
            for (int tap = Between(2, 8); tap > 0; --tap)
                session.Tap(Something());
        } else {
            session.RunFor(Uniform(0.05, 4));
        }
        session.StepFrames(Between(0, 20));
    }

    void TwoFingers()
    {
        Platform::HeadlessSession& session = m_game->session;
        const Vector2 first = Something();
        const Vector2 second = Anywhere();
        const Vector2 stroke{Uniform(-200, 200), Uniform(-200, 200)};
        session.AddTouch({0, Engine::TouchPhase::Began, first});
        session.AddTouch({1, Engine::TouchPhase::Began, second});
        session.StepFrames(Between(1, 5));
        const int frames = Between(1, 20);
        for (int frame = 1; frame <= frames; ++frame) {
            const float part = static_cast<float>(frame) / static_cast<float>(frames);
            session.AddTouch({0, Engine::TouchPhase::Moved, first + stroke * part});
            session.AddTouch({1, Engine::TouchPhase::Stationary, second});
            session.Step();
        }
        const bool cancelled = Between(0, 4) == 0;
        session.AddTouch({1, cancelled ? Engine::TouchPhase::Canceled : Engine::TouchPhase::Ended, second});
        session.AddTouch({0, cancelled ? Engine::TouchPhase::Canceled : Engine::TouchPhase::Ended, first + stroke});
        session.StepFrames(2);
    }

    int Stars() const
    {
        const auto* progress = Engine::Scenes().Active().GetContainer().TryResolve<ProgressionManager>();
        if (!progress)
            return -1;
        int stars = 0;
        for (const auto& bundle : progress->GetProgression().bundles)
            stars += bundle.Stars();
        return stars;
    }

    void CheckNothingWentWrong()
    {
        for (const Engine::LogMessage& message : m_game->session.log) {
            if (message.type == Engine::LogType::Exception || message.type == Engine::LogType::Error ||
                message.type == Engine::LogType::Assert)
                ADD_FAILURE() << Where() << ": " << Engine::NameOf(message.type) << " " << message.text;
        }
        m_game->session.log.clear();
        if (const int stars = Stars(); stars >= 0) {
            EXPECT_GE(stars, m_mostStars) << Where() << ": stars lost";
            m_mostStars = std::max(m_mostStars, stars);
        }
    }

    /// A grown-up goes from the title page into a chapter that is open, and wins its levels one after another, until
    /// the child takes over again.
    void PlayAFewLevels()
    {
        Autoplay::PlayThrough grownUp{m_game->session};
        std::vector<int> open{0};
        for (const auto& bundle : RunningGame::Resolve<ProgressionManager>().GetProgression().bundles) {
            for (const auto& chapter : bundle.chapters) {
                if (bundle.name == "AppStore" && chapter.lockState != LockState::Locked)
                    open.push_back(chapter.index);
            }
        }
        const auto chapter =
            static_cast<std::size_t>(open[static_cast<std::size_t>(Between(0, static_cast<int>(open.size()) - 1))]);
        // A tap while the page fades in does nothing, and one beside the age gate that the child opened closes it.
        for (int tap = 0; tap < 3 && RunningGame::SceneName() == Title; ++tap) {
            if (const Engine::DrawItem* play = m_game->session.FindPicture("Images/Buttons/Play"))
                m_game->session.Tap(play->rect.Center());
            (void)m_game->session.RunUntil([] { return RunningGame::SceneName() != Title; }, FadeSeconds);
        }
        try {
            grownUp.EnterChapter(chapter, Autoplay::PlayThrough::LevelChoice::FurthestOpen);
            for (int levels = Between(1, 6); levels > 0; --levels) {
                if (!WinTheLevelOnTheScreen())
                    break;
                m_game->session.RunFor(Uniform(0, 2));
                const Engine::DrawItem* next = m_game->session.FindPicture("Images/Buttons/Play");
                if (!next)
                    break;
                m_game->session.Tap(next->rect.Center());
                (void)m_game->session.RunUntil([] { return RunningGame::SceneName() == "RuziVeze"; }, 5);
            }
        } catch (const std::exception& error) {
            ++m_helpFailed; // A chapter that is still locked, or the child's doing.
            if (std::getenv("GLIMMERAX_CHILD_VERBOSE"))
                std::cout << Where() << ": the grown-up gives up: " << error.what() << '\n';
        }
    }

    /// A grown-up plays some of the levels that the child starts, from their first move to their score panel.
    void HelpWithANewLevel()
    {
        if (RunningGame::SceneName() != "RuziVeze")
            return;
        PlayController& play = Autoplay::PlayThrough::Play();
        if (play.GetState() != PlayController::State::Play)
            return;
        const std::string name = play.Level().GetLevelPrototype().fullName;
        if (!m_seenLevel.insert(name).second || Between(0, 2) != 0)
            return;
        WinTheLevelOnTheScreen();
        CheckNothingWentWrong();
    }

    /// From its first move to its score panel. False when that does not come.
    bool WinTheLevelOnTheScreen()
    {
        // The scene may go while the level starts: a tap of the child's can still be on its way.
        const auto playing = [] {
            return RunningGame::SceneName() == "RuziVeze" &&
                   Autoplay::PlayThrough::Play().GetState() == PlayController::State::Play;
        };
        if (!m_game->session.RunUntil(playing, 5))
            return false;
        PlayController& play = Autoplay::PlayThrough::Play();
        const std::string name = play.Level().GetLevelPrototype().fullName;
        m_seenLevel.insert(name);
        const auto entry = std::ranges::find_if(m_course.entries, [&](const Levels::CourseEntry& candidate) {
            return candidate.level && candidate.name.ends_with(name);
        });
        if (entry == m_course.entries.end())
            return false;
        try {
            Autoplay::PlayThrough{m_game->session}.WinLevel(*entry, Solution(*entry));
            ++m_helped;
            return true;
        } catch (const std::exception& error) {
            ++m_helpFailed;
            if (std::getenv("GLIMMERAX_CHILD_VERBOSE"))
                std::cout << Where() << ": the grown-up gives up: " << error.what() << '\n';
            return false;
        }
    }

    const Levels::Solution& Solution(const Levels::CourseEntry& entry)
    {
        auto found = m_solutions.find(entry.name);
        if (found == m_solutions.end())
            found = m_solutions.emplace(entry.name, Levels::Prove(*entry.level)).first;
        return found->second;
    }

    /// The back key, the back buttons and the ways on of the screens without one lead from every screen to the title
    /// page, and that shows the way on.
    void TakeBackToTheTitlePage()
    {
        Platform::HeadlessSession& session = m_game->session;
        // A tap of the child's can still be leading on from the title page: it is reached once it stays.
        for (int leadings = 0; leadings < 3; ++leadings) {
            LeadTowardsTheTitlePage();
            if (session.GetRuntime().quitRequested)
                return;
            session.StepFrames(30);
            if (RunningGame::SceneName() == Title)
                break;
        }
        ASSERT_EQ(RunningGame::SceneName(), Title) << Where() << ": no way back";
        EXPECT_TRUE(session.FindPicture("Images/Buttons/Play")) << Where() << ": no way on from the title page";
        CheckNothingWentWrong();
    }

    void LeadTowardsTheTitlePage()
    {
        Platform::HeadlessSession& session = m_game->session;
        // While one scene replaces another, the one on the screen is their parent's.
        const auto movesOn = [&](const std::string& from) {
            return session.RunUntil(
                [&] { return RunningGame::SceneName() != from && RunningGame::SceneName() != "ProfileContext"; }, 4);
        };
        for (int attempt = 0; attempt < 12 && RunningGame::SceneName() != Title; ++attempt) {
            const std::string from = RunningGame::SceneName();
            session.TapKey(Engine::Key::Escape);
            if (movesOn(from))
                continue;
            // The victory scenes have no way back, only the way on: a tap anywhere.
            const Engine::DrawItem* back = session.FindPicture("Images/Buttons/Back");
            session.Tap(back ? back->rect.Center() : Engine::Screen::Bounds().Center());
            (void)movesOn(from);
            if (session.GetRuntime().quitRequested)
                return;
        }
    }

    unsigned m_seed;
    std::mt19937 m_random;
    const Levels::Course& m_course;
    Platform::TemporaryFolder m_data;
    std::optional<RunningGame> m_game;
    std::set<std::string> m_seenLevel;
    std::map<std::string, Levels::Solution> m_solutions;
    double m_playedBefore = 0;
    int m_actions = 0;
    int m_helped = 0;
    int m_helpFailed = 0;
    int m_quits = 0;
    int m_restarts = 0;
    int m_mostStars = 0;
};

TEST(ChildAtPlay, NeverCrashesLosesStarsOrLeavesAScreenWithoutAWayBack)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    for (const unsigned seed : Seeds()) {
        ChildAtPlay child{seed, course};
        child.PlayFor(RunHours() * 3600);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace Glimmerax::Algebra
