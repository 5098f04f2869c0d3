/*
 * Covers the unlocking rules of chapters and levels, then how progression survives a restart, a
 * reset and a bad save file. The rules are tested on plain Progression objects without a game. The
 * save tests write a profile save first, start a game on it, and then compare the loaded progress,
 * the log and the copy kept of the original file.
 */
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

    // The check also creates the chapter it is asked about, which is why FindChapter can be
    // dereferenced straight after it. Repeating it once chapter 0 is won opens chapter 1, while
    // chapter 2 stays locked because chapter 1 has not been won.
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
    // The search stops at the first lock: in Won, Locked, Opened the answer is "0", even though a
    // later level is open. With no lock it is the last level, and with a lock in front or no
    // levels there is none.
    const std::pair<std::vector<LockState>, std::string> cases[] = {{{Won, Opened, Locked}, "1"},
                                                                    {{Won, Locked, Opened}, "0"},
                                                                    {{Won, Won}, "1"},
                                                                    {{Locked, Won}, "none"},
                                                                    {{}, "none"}};
    for (const auto& [states, expected] : cases) {
        Progression::Chapter chapter;
        // The size is read before the level is added, so the names count up from "0". The state
        // given on creation is then overwritten.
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
        // This game must be gone before the next one starts on the same folder, so that the second
        // can know the progress only from disk.
        RunningGame game{RunningGame::In(data)};
        game.Resolve<LevelBundleManager>().SwitchToPractice();
        auto& manager = game.Resolve<ProgressionManager>();
        Progression::Chapter& chapter = manager.CurrentBundle().GetOrCreateChapter(0);
        chapter.GetOrCreateLevel("00");
        // Winning the chapter as a whole also completes its level "00", which is the one complete
        // level counted after the restart.
        chapter.SetLockState(Won);
        manager.Save();
    }
    RunningGame game{RunningGame::In(data)};
    auto& manager = game.Resolve<ProgressionManager>();
    EXPECT_TRUE(game.Resolve<LevelBundleManager>().IsPractice());
    EXPECT_EQ(manager.GetProgression().GetCompleteLevelCount(), 1);

    // Each reset raises the generation by one, here from 0 to 2, and clears the bundles and the
    // selected one.
    manager.Reset();
    manager.Reset();
    EXPECT_EQ(Engine::Json(manager.GetState()).dump(),
              R"({"generation":2,"currentBundle":"","bundles":[],"practiceUnlocked":false})");
}

/// Starts the game on a profile save that holds the given text, and tells what it shows and what is kept.
struct StartedOnSave {
    explicit StartedOnSave(std::string text)
        : saved(std::move(text)), game{RunningGame::In(data), [this](auto&) {
                                           // The save has to be in place before StartProgram,
                                           // which loads it.
                                           Engine::ReplaceFile(Engine::Files(), File(), saved);
                                           App::StartProgram();
                                       }}
    {}

    static std::filesystem::path File() { return StorageUtility::GetProfileSavePath("auto"); }
    Progression::Bundle& Bundle() const { return game.Resolve<ProgressionManager>().CurrentBundle(); }
    /// What was kept beside the save, once the game has saved again and ended.
    std::string Kept()
    {
        // Saving overwrites the profile save, so the original text can only be found in the copy
        // afterwards.
        game.Resolve<ProgressionManager>().Save();
        game.session.GetRuntime().SetPaused(true);
        const auto copy = std::filesystem::path{File().native() + ".damaged"};
        return Engine::Files().Exists(copy) ? Engine::Files().Read(copy) : "nothing";
    }

    // The order of these members matters: the start-up lambda of game reads data and saved, so
    // both must be built before it, and they outlive it on destruction.
    const Platform::TemporaryFolder data;
    const std::string saved;
    RunningGame game;
};

// Wraps the members as the only entry of a save, where a key and its value share the same position
// in two arrays. The members follow a comma, so they must not be empty.
std::string ProgressionSave(const std::string& members)
{
    return R"({"dataKeys":["Progression"],"dataValues":[{"$type":"Progression",)" + members + "}]}";
}

TEST(Progression, AValueThatCannotBeTakenIsReportedAndTheFileKeptBeforeThePlayerStartsAfresh)
{
    const struct {
        const char* fault;
        std::string save;
    } cases[] = {
        {"another stored type",
         R"({"dataKeys":["Progression"],"dataValues":[{"$type":"StringWrapper","wrapped":"?"}]})"},
        {"bundles as an object", ProgressionSave(R"("currentBundle":"AppStore","bundles":{"AppStore":3})")},
        {"levels as a number", ProgressionSave(R"("bundles":[{"name":"AppStore","chapters":[{"levels":7}]}])")},
    };
    // Every case is valid JSON with the wrong shape, so the fault shows only when the values are
    // taken. The player begins with no stars, and the copy must match the original exactly.
    for (const auto& c : cases) {
        StartedOnSave game{c.save};
        EXPECT_TRUE(game.game.session.Logged("corrupted") || game.game.session.Logged("left out")) << c.fault;
        EXPECT_EQ(game.Bundle().Stars(), 0) << c.fault;
        EXPECT_EQ(game.Kept(), c.save) << c.fault;
    }
}

TEST(Progression, ASaveIsHeldToTheCourseAndTheFirstChapterIsAlwaysOpen)
{
    std::string manyLevels;
    // Each record ends in a comma because the chapter text always adds levels "00" and "01" behind
    // it.
    for (int level = 0; level < 1000; ++level)
        manyLevels += fmt::format(R"({{"name":"x{}","stars":3,"lockState":0}},)", level);
    // Level "01" claims 9 stars but counts for 3, so a chapter that is accepted is worth 2 + 3 =
    // 5.
    const auto chapter = [](const std::string& index, const std::string& levels) {
        return R"({"index":)" + index + R"(,"lockState":1,"levels":[)" + levels +
               R"({"name":"00","stars":2,"lockState":0},{"name":"01","stars":9,"lockState":1}]})";
    };
    const struct {
        const char* fault;
        std::string chapters;
        int firstChapterStars;
    } cases[] = {
        {"chapter -1", chapter("-1", ""), 0},
        {"chapter 999999", chapter("999999", ""), 0},
        {"a locked first chapter and 1,000 level records", chapter("0", manyLevels), 5},
        {"a chapter twice", chapter("0", "") + "," + chapter("0", ""), 5},
    };
    for (const auto& c : cases) {
        StartedOnSave game{ProgressionSave(R"("currentBundle":"AppStore","bundles":[{"name":"AppStore","chapters":[)" +
                                           c.chapters + "]}]")};
        // Where the saved chapter was refused, this creates a fresh one, hence 0 stars for indexes
        // -1 and 999999. The 1,000 extra records add nothing to the 5, and a repeated chapter does
        // not make it 10.
        Progression::Chapter& first = game.Bundle().GetOrCreateChapter(0);
        EXPECT_NE(first.lockState, LockState::Locked) << c.fault;
        EXPECT_NE(first.GetOrCreateLevel("00").lockState, LockState::Locked) << c.fault;
        EXPECT_EQ(game.Bundle().Stars(), c.firstChapterStars) << c.fault;
        EXPECT_EQ(first.Stars(), c.firstChapterStars) << c.fault;
        // One message per load is expected, however many records were dropped.
        EXPECT_EQ(std::ranges::count_if(
                      game.game.session.log,
                      [](const auto& message) { return message.text.find("left out") != std::string::npos; }),
                  1)
            << c.fault;
        // The original is kept even when only part of the save was refused.
        EXPECT_EQ(game.Kept(), game.saved) << c.fault;
    }
}

} // namespace
} // namespace Glimmerax::Algebra
