/*
 * Opens the chapter map, the level menus and the victory screens in a running game and checks what
 * they draw, which taps they refuse and where they lead. Progress comes from a save file written
 * before the program starts, from changes made to the running game, or from a host that the test
 * supplies. The tests then tap, drag and let time pass, and read the outcome from labels,
 * pictures, sounds, the log and the current scene.
 */
#include "game/app/profile_context.h"
#include "game/app/storage_utility.h"
#include "game/host/profile_avatars.h"
#include "game/levels/chapter_bank.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/menus/levels/level_menu_controller.h"
#include "game/progression/progression_manager.h"
#include "tests/game/fake_host.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using testing::IsEmpty;

constexpr const char* Refusal = "Sons/locked_chapter_or_level/locked_chapter3";

/// A player whose first chapter has these members, in the named scene once all of it has appeared.
class SavedGame : public RunningGame {
public:
    // The text of firstChapter is pasted as raw JSON behind lockState, so it has to consist of
    // complete members without a leading comma.
    SavedGame(const std::string& firstChapter, const std::string& scene)
        : RunningGame({}, [&](auto&) {
              // The save has to be on disk before StartProgram, so both happen in this callback,
              // in this order.
              WriteSave(StorageUtility::GetProfileSavePath("auto"), "Progression",
                        R"("bundles":[{"name":"AppStore","chapters":[{"index":0,"lockState":2,)" + firstChapter +
                            "}]}]");
              App::StartProgram(scene);
          })
    {
        session.RunFor(1);
    }
};

// The stars add up to 3 + 2 + 1 = 6. A lockState of 2 lets level 10 be started, while 1 makes
// level 11 refuse the tap.
const std::string FourLevelsIn =
    R"("levels":[{"name":"00","stars":3,"lockState":0},{"name":"01","stars":2,"lockState":0},
    {"name":"02","stars":1,"lockState":0},{"name":"10","lockState":2},{"name":"11","lockState":1}])";

TEST(ChapterMenu, ShowsHowFarThePlayerHasComeAndOpensOnlyWhatIsUnlocked)
{
    SavedGame game{FourLevelsIn, "ScMenuChap"};
    EXPECT_THAT(game.session.Labels(), testing::UnorderedElementsAre("Chapter 1", "6/60", "6"));
    EXPECT_EQ(game.Find("Zalmor1").texture->path, "ZalmorsDemi/L1_02");
    EXPECT_EQ(game.Find("Zalmor2").texture->path, "Images/fond/kadna");

    // The refused tap comes first: it plays the sound but leaves the map open, so the island of
    // chapter 1 can still be tapped afterwards.
    game.session.Tap({1000, 384});
    EXPECT_EQ(game.session.audio.TimesPlayed(Refusal), 1);
    game.Tap("ile1");
    EXPECT_TRUE(game.Reaches("ScMenuLevel1"));
    EXPECT_THAT(game.Problems(), IsEmpty());
}

/// A host whose every profile wears the same avatar.
class OneAvatar : public IProfileAvatars {
public:
    const Picture* GetAvatar(const Brimlo::Profiles::IProfile&) const override
    {
        return Resources::LoadPicture("Images/Account/Avatars/owl");
    }
};

TEST(ChapterMenu, ShowsTheAvatarOfAHostAfterTheTotalAtTwoThirdsOfItsSize)
{
    // Bound by reference below, so it is declared before the game and outlives it.
    OneAvatar avatars;
    RunningGame game{{}, [&](auto&) {
                         Application::Services().BindReference<IProfileAvatars>(avatars);
                         App::StartProgram("ScMenuChap");
                     }};
    game.session.RunFor(1);
    const auto* avatar = game.session.FindPicture("Images/Account/Avatars/owl");
    ASSERT_NE(avatar, nullptr);
    // The picture is 128 units wide: two thirds of it in whole units.
    EXPECT_EQ(avatar->rect.width, 85);
    EXPECT_EQ(avatar->rect.height, 85);
    EXPECT_THAT(game.Problems(), IsEmpty());
}

TEST(ChapterMenu, ASwipeScrollsWithoutOpeningAndTheIslandIsRemembered)
{
    // With the last level of chapter 1 won, the second island is open, which the final tap relies
    // on.
    SavedGame game{R"("lastLevelWon":true)", "ScMenuChap"};
    // Distance of the second island from the middle of a canvas 1024 units wide, measured afresh
    // at each call.
    const auto offCentre = [&] { return std::abs(game.Find("ile2").GetCanvasRect().Center().x - 512); };
    game.session.Drag({600, 384}, {400, 384}, 20);
    ASSERT_TRUE(game.session.RunUntil([&] { return offCentre() < 60; }, 3));

    // A long press stops the map, and is no tap.
    game.session.Drag({512, 384}, {512, 384}, 40);
    EXPECT_FALSE(game.Find<ChapterMenu>("Menu").IsUnloading());
    // The map is left for the title and entered again, so a distance under 10 shows that the
    // island was remembered and not merely left there by the drag.
    game.session.TapKey(Key::Escape);
    ASSERT_TRUE(game.Reaches("Intro"));
    game.Tap("ButPlay");
    ASSERT_TRUE(game.Reaches("ScMenuChap"));
    EXPECT_LT(offCentre(), 10);

    game.Tap("ile2");
    EXPECT_TRUE(game.Reaches("ScMenuLevel2"));
}

TEST(ChapterMenu, GrowsEveryOpenCreatureForAReservedNickname)
{
    RunningGame game{{}, "ScMenuChap"};
    // This game is given no saved progress, so L1_08 comes from the nickname. The creature of the
    // second chapter keeps the picture it also has for an ordinary player.
    game.Resolve<ProfileContext>().Profile().SetNickname("FanDurk");
    game.session.RunFor(1);
    EXPECT_EQ(game.Find("Zalmor1").texture->path, "ZalmorsDemi/L1_08");
    EXPECT_EQ(game.Find("Zalmor2").texture->path, "Images/fond/kadna");
}

TEST(LevelMenu, ShowsStarsAndLocksAndStartsAnOpenLevel)
{
    SavedGame game{FourLevelsIn, "ScMenuLevel1"};
    const auto entries = game.Find<LevelMenuController>("Menu").Zalmors();
    EXPECT_TRUE(game.Shows("20"));
    // Entries follow the order of the levels: entry 1 is level 01 with its two stars, entry 3 the
    // open level 10 and entry 4 the locked level 11.
    EXPECT_EQ(game.session.FindPicture("Images/Fx/Etoiles/2Etoiles")->rect, entries[1].starRect);
    EXPECT_EQ(entries[7].rect, (Rect{120, 200, 100, 100}));

    game.session.Tap(entries[4].rect.Center());
    EXPECT_EQ(game.session.audio.TimesPlayed(Refusal), 1);
    game.session.Tap(entries[3].rect.Center());
    ASSERT_TRUE(game.Reaches("RuziVeze"));
    EXPECT_EQ(game.Resolve<ProfileContext>().LevelToLoad, "10");
}

TEST(LevelMenu, ABrokenChapterFileIsLoggedAndThePlayerCanGoBackWithAllStars)
{
    SavedGame game{FourLevelsIn, "ScMenuChap"};
    // The file name is spoilt after the map has opened but before the level menu needs it, so the
    // failure is met on the way into that menu.
    game.Resolve<ChapterBank>().chapters[0].file = "Lost";
    game.Tap("ile1");
    ASSERT_TRUE(game.Reaches("ScMenuLevel1"));
    EXPECT_THAT(game.Problems(), testing::ElementsAre(testing::HasSubstr("The chapter Lost cannot be loaded")));
    EXPECT_THAT(game.Find<LevelMenuController>("Menu").Zalmors(), IsEmpty());
    game.session.RunFor(1);
    EXPECT_TRUE(game.Shows("These levels cannot be opened."));

    game.session.TapKey(Key::Escape);
    ASSERT_TRUE(game.Reaches("ScMenuChap"));
    // Failing to load the levels must not cost progress: the six stars of the save are still
    // there.
    EXPECT_EQ(game.Resolve<ProgressionManager>().CurrentBundle().Stars(), 6);
}

TEST(LevelMenus, SurviveNonsenseInTheSaveFile)
{
    // Stars are held between 0 and 3, so 99 counts as 3 and -4 as 0. The entries with a text for
    // stars, a lockState of 7 or null add nothing, which leaves 3 of 60.
    SavedGame game{R"("levels":[{"name":"00","stars":99,"lockState":0},{"name":"01","stars":-4,"lockState":0},
                     {"name":"x","stars":"many","lockState":2},{"name":"02","lockState":7},null])",
                   "ScMenuChap"};
    EXPECT_TRUE(game.Shows("3/60"));
    EXPECT_EQ(game.Find("Zalmor1").texture->path, "ZalmorsDemi/L1_01");

    game.Tap("ile1");
    ASSERT_TRUE(game.Reaches("ScMenuLevel1"));
    game.session.RunFor(1);
    EXPECT_TRUE(game.session.FindPicture("Images/Fx/Etoiles/3Etoiles"));
    EXPECT_TRUE(game.session.FindPicture("Images/Fx/Etoiles/0Etoiles"));
    // More than one entry is broken, yet the log holds a single problem.
    EXPECT_THAT(game.Problems(), testing::ElementsAre(testing::HasSubstr("left out")));
}

TEST(Victory, AfterTheFirstChapterWaitsForTheHostsRatingHoweverThatEnds)
{
    for (const bool fails : {false, true}) {
        // A new host for each pass, so that no rating request is left over from the pass before.
        FakeHost host;
        RunningGame game{{}, [&](auto&) { host.Start("ScVictory1"); }};
        game.Tap("Zalmor");
        EXPECT_FALSE(host.rating) << "a press in the first moment counts";

        game.session.RunFor(0.2);
        game.Tap("Zalmor");
        ASSERT_TRUE(host.rating);
        // The request is pending now, and the screen may not move on until the host completes it.
        EXPECT_FALSE(game.Reaches("ScMenuChap"));
        EXPECT_TRUE(game.Shows("You finished chapter 1!")) << "the victory stays whole meanwhile";
        // Either ending releases the screen. An exception leads to the map just as a result does,
        // and differs only by the line it leaves in the log.
        fails ? host.rating->SetException(std::make_exception_ptr(IOException{"No shop"})) : host.rating->SetResult();
        EXPECT_TRUE(game.Reaches("ScMenuChap"));
        EXPECT_EQ(game.session.Logged("exception requesting review:IOException: No shop"), fails);
    }
}

TEST(Victory, LaterChaptersAskForNoRatingAndAPhoneShowsTheHalfSizePictureDoubled)
{
    FakeHost host;
    RunningGame game{{.display = {.size = {2340, 1080}, .dpi = 450}}, [&](auto&) { host.Start("ScVictory3"); }};
    game.session.RunFor(5);
    EXPECT_TRUE(game.Shows("You finished chapter 3!"));
    const DrawItem* creature = game.session.FindPicture("ZalmorsDemi/L3_08");
    ASSERT_TRUE(creature);
    // The canvas is 768 units high, so on a screen of 1080 pixels 440 units become 440 * 1.40625 =
    // 618.75 pixels.
    EXPECT_NEAR(creature->rect.width, 440.0 * 1080 / 768, 1);

    game.Tap("Zalmor");
    EXPECT_TRUE(game.Reaches("ScMenuChap"));
    EXPECT_FALSE(host.rating);
}

TEST(Victory, TheLastOneWritesTheUnlockedPracticeToTheDiskAtOnce)
{
    RunningGame game{{}, "ScVictory5"};
    // Read while the game still runs, with no tap and no waiting here, so the write cannot depend
    // on leaving the screen.
    EXPECT_THAT(Files().Read(StorageUtility::GetProfileSavePath("auto")),
                testing::HasSubstr(R"("practiceUnlocked":true)"));
}

} // namespace
} // namespace Glimmerax::Algebra
