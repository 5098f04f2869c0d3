#include "game/app/storage_utility.h"
#include "game/levels/level_bundle_manager.h"
#include "game/progression/progression_manager.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using enum LockState;

TEST(Progression, OnlyTheFirstRecordIsOpenUntilTheChapterBeforeIsWon)
{
    Progression::Bundle bundle;
    Progression::Chapter& first = bundle.GetOrCreateChapter(0);
    EXPECT_EQ(first.lockState, Opened);
    EXPECT_EQ(first.GetOrCreateLevel("00").lockState, Opened);
    EXPECT_EQ(first.GetOrCreateLevel("01").lockState, Locked);

    bundle.VerifyChapterUnlock(1);
    EXPECT_EQ(bundle.FindChapter(1)->lockState, Locked);
    first.lastLevelWon = true;
    bundle.VerifyChapterUnlock(1);
    bundle.VerifyChapterUnlock(2);
    EXPECT_EQ(bundle.FindChapter(1)->lockState, Opened);
    EXPECT_EQ(bundle.FindChapter(2)->lockState, Locked);
}

TEST(Progression, TheLastUnlockedLevelIsTheOneBeforeTheFirstLock)
{
    const std::pair<std::vector<LockState>, std::string> cases[] = {{{Won, Opened, Locked}, "1"},
                                                                    {{Won, Locked, Opened}, "0"},
                                                                    {{Won, Won}, "1"},
                                                                    {{Locked, Won}, "none"},
                                                                    {{}, "none"}};
    for (const auto& [states, expected] : cases) {
        Progression::Chapter chapter;
        for (const LockState state : states)
            chapter.GetOrCreateLevel(std::to_string(chapter.levels.size())).lockState = state;
        const auto* last = chapter.FindLastUnlockedLevel();
        EXPECT_EQ(last ? last->name : "none", expected);
    }
}

TEST(Progression, TheBundleLastPlayedIsSelectedAgainAndAResetStartsANewGeneration)
{
    const Platform::TemporaryFolder data;
    {
        RunningGame game{RunningGame::In(data)};
        game.Resolve<LevelBundleManager>().SwitchToPractice();
        auto& manager = game.Resolve<ProgressionManager>();
        Progression::Chapter& chapter = manager.CurrentBundle().GetOrCreateChapter(0);
        chapter.GetOrCreateLevel("00");
        chapter.SetLockState(Won);
        manager.Save();
    }
    RunningGame game{RunningGame::In(data)};
    auto& manager = game.Resolve<ProgressionManager>();
    EXPECT_TRUE(game.Resolve<LevelBundleManager>().IsPractice());
    EXPECT_EQ(manager.GetProgression().GetCompleteLevelCount(), 1);

    manager.Reset();
    manager.Reset();
    EXPECT_EQ(Engine::Json(manager.GetState()).dump(),
              R"({"generation":2,"currentBundle":"","bundles":[],"practiceUnlocked":false})");
}

TEST(Progression, AValueOfAnotherKindIsReportedAndThePlayerStartsAfresh)
{
    RunningGame game{{}, [](auto&) {
                         Engine::ReplaceFile(
                             Engine::Files(), StorageUtility::GetProfileSavePath("auto"),
                             R"({"dataKeys":["Progression"],"dataValues":[{"$type":"StringWrapper","wrapped":"?"}]})");
                         App::StartProgram();
                     }};
    EXPECT_TRUE(game.session.Logged("corrupted"));
    EXPECT_EQ(game.Resolve<ProgressionManager>().GetProgression().currentBundle, "AppStore");
}

} // namespace
} // namespace Glimmerax::Algebra
