/*
 * Reads the statistics that the game sends from the session's log, where a dummy service writes
 * them. WatchedGame binds that service before the program starts, and Metrics hands out the new
 * messages in order. The tests cause events by playing through the menus or by calling the
 * managers directly, then compare the whole list, so a metric too many fails as well.
 */
#include "game/play/play_controller.h"
#include "game/statistics/analytics_manager.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// The game with a statistics service that writes to the log.
class WatchedGame : public RunningGame {
public:
    explicit WatchedGame(const std::string& scene)
        : RunningGame({}, [&](auto&) {
              // Bound before StartProgram, so that metrics sent during the start are caught too,
              // such as the one for a level opened as first scene.
              const auto service = std::make_shared<DummyStatisticsService>();
              service->logger.SetLevel(Core::Logger::Level::Debug);
              Engine::Application::Services().BindInstance(service).As<IStatisticService>();
              App::StartProgram(scene);
          })
    {}

    /// Those since the last call.
    std::vector<std::string> Metrics()
    {
        constexpr std::string_view Mark = "STATS: ";
        std::vector<std::string> metrics;
        // Empties the whole log, so messages without the mark are lost to later checks as well.
        // The text in front of the mark is cut off.
        for (const auto& message : std::exchange(session.log, {})) {
            if (const auto mark = message.text.find(Mark); mark != std::string::npos)
                metrics.push_back(message.text.substr(mark + Mark.size()));
        }
        return metrics;
    }
};

TEST(Statistics, FollowThePlayerThroughTheMenus)
{
    WatchedGame game{"ScOption"};
    game.session.TapKey(Engine::Key::Escape);
    ASSERT_TRUE(game.Reaches("Intro"));
    game.Tap("ButPlay");
    EXPECT_THAT(game.Metrics(), ElementsAre("Option : Options", "PlayGame", "Option : LanguageEnglish",
                                            StartsWith("System.Version : 1."), StartsWith("System.Device : ")));
}

TEST(Statistics, NameTheLevelAndTruncateItsFigures)
{
    WatchedGame game{"RuziVeze"};
    EXPECT_THAT(game.Metrics(), ElementsAre(" : Level:AppStore/Chapter1/00:Start"));

    LevelResult result{game.Find<PlayController>("PlayController").Level()};
    // As many moves as the best solution needs, which brings the NoUselessMoves at the end.
    result.moveCount = result.bestCount = result.starCount = 2;
    // These are 1234.5 milliseconds, reported as 1234: the rest is cut off, not rounded.
    result.time = 1.2345f;
    result.percentSimplification = 0.5f;
    game.Resolve<GamingStatsManager>().NotifyLevelEnd(result);
    const std::string level = "AppStore/Chapter1/00 : ";
    EXPECT_THAT(game.Metrics(),
                ElementsAre(level + "End", level + "NbMoves = 2", level + "TimeMillis = 1234",
                            level + "PercentSimplification = 50", level + "NbStars = 2", level + "NoUselessMoves"));
}

TEST(Statistics, ALevelsTimeLeavesPausesOutAndEnteringAnotherFailsIt)
{
    WatchedGame game{"Intro"};
    auto& analytics = game.Resolve<AnalyticsManager>();
    // No level has been entered yet, so this win must send nothing.
    analytics.WinCurrentLevel();
    analytics.EnterALevel("G", "C", "1");
    game.session.clock.elapsed += 2;
    game.session.GetRuntime().SetPaused(true);
    // Time during the pause: the failure below reports 2 seconds and not 62.
    game.session.clock.elapsed += 60;
    game.session.GetRuntime().SetPaused(false);
    // The first level was neither won nor left, so entering the second reports its failure first
    // and then the new start.
    analytics.EnterALevel("G", "C", "2");
    analytics.UseAButton("Play");

    EXPECT_THAT(game.Metrics(), ElementsAre("ProgressionStart : G:C:1", "ProgressionFail : G:C:1 = 2",
                                            "ProgressionStart : G:C:2", "Design : Intro:ButtonUse:Play"));
}

} // namespace
} // namespace Glimmerax::Algebra
