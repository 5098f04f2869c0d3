/*
 * Starts the whole program in its family host and goes through it as a family would: onboarding,
 * profiles, the parents' pages, play sessions, modals, links and cloud state. A FamilyGame works
 * on a data folder that the test owns, so a second one on the same folder is the next start of the
 * same device; inner blocks end the first before the second begins. The helpers act through the
 * controls on screen and wait for scenes, since fades and loading take many frames. Outcomes are
 * read from Manager(), the progression, the files and the session's log.
 */
#include "engine/io/preferences.h"
#include "engine/screen.h"
#include "engine/ui/controls.h"
#include "equations/screen/gui_element.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/apps/app_switch.h"
#include "family/gates/parent_gate_view.h"
#include "family/login/login_menu.h"
#include "family/profiles/profile_extensions.h"
#include "family/profiles/profile_system_installer.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/settings_page.h"
#include "family/support/diagnostics.h"
#include "foundation/diagnostics/file_logger.h"
#include "foundation/dialogs/dialog_view.h"
#include "game/app/app_status_manager.h"
#include "game/app/profile_context.h"
#include "game/app/storage_utility.h"
#include "game/menus/title/intro_menu.h"
#include "game/menus/title/scenery.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "levels/commands.h"
#include "platform/system/link_forwarding.h"
#include "profiles/cloudstorage/stub/cloud_storage_stub.h"
#include "replay/play_through.h"
#include "tests/game/running_game.h"
#include "tests/support/newest_dialog.h"
#include "tests/support/plain_browser.h"
#include "tests/support/screens.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using Testing::NewestDialog;
using Testing::ScreenOf;

constexpr double LaunchSeconds = 20;

/// The whole program as a family starts it.
struct FamilyGame {
    // The session is set up on the folder in the initializer, before the body starts the program,
    // so the program finds the data that an earlier start left there.
    explicit FamilyGame(const Platform::TemporaryFolder& data) : session(RunningGame::In(data))
    {
        App::StartProgram({}, {}, App::CommandLine::Host::Family);
    }

    testing::AssertionResult Reaches(std::string_view scene) { return Testing::Reaches(session, scene, LaunchSeconds); }

    Platform::HeadlessSession session;
};

// Needs a running FamilyGame, as it dereferences the current instance. Ask again after a new start
// instead of keeping the reference.
Family::BrimloFamilyManager& Manager()
{
    return *Family::BrimloFamilyManager::Instance;
}

/// Goes through the wizard that is open: a name, an age, and the avatar of that row.
void FillTheWizard(FamilyGame& game, const std::string& name, const std::string& age, int avatar)
{
    // A failed ASSERT in a helper leaves only the helper. The test is marked as failed, but its
    // caller runs on.
    ASSERT_TRUE(game.session.RunUntil([] { return Family::ProfileCreateSceneView::Find() != nullptr; }, 5));
    // The frames between the steps let the wizard bring up the next page before its field or
    // button is used.
    game.session.StepFrames(2);
    const auto& wizard = ScreenOf("ProfileCreate");
    wizard.Find("nameField").Set("text", name);
    game.session.Click(wizard.Find<Button>("nameNext"));
    game.session.StepFrames(2);
    wizard.Find("ageField").Set("text", age);
    game.session.Click(wizard.Find<Button>("ageNext"));
    game.session.StepFrames(2);
    // Rows count from 0. Row 7, which MakeTheFirstProfile picks, is the avatar that a later test
    // reads back as "panda".
    game.session.Click(wizard.Find<List>("avatars").At(avatar).Entry().Find<Button>("button"));
}

// Returns after the wizard's last click, while the profile is still being made, so callers wait
// for the title page themselves. The age is 7 whatever the name.
void MakeTheFirstProfile(FamilyGame& game, const std::string& name = "Ann")
{
    ASSERT_TRUE(game.Reaches(Family::SceneNames::OnboardingProfile));
    // The spinner of the sign-in is still fading, and takes the taps meanwhile.
    game.session.RunFor(1);
    game.session.Click(ScreenOf("Onboarding").Find<Button>("create"));
    FillTheWizard(game, name, "7", 7);
}

/// The parents' settings page, through its gate.
void OpenSettings(FamilyGame& game)
{
    Manager().GoToSettings(0);
    // The gate's dialog needs a moment to open before it can be filled in. Setting the year is
    // enough to pass, with no button to press, and the caller then waits for the settings page.
    game.session.RunFor(0.5);
    NewestDialog().Find("input").Set("text", "1980");
}

/// Presses a button as a screen reader does.
void Press(const Button& button)
{
    // Invokes the signal on the item itself and needs no point on the screen, so it also works for
    // a button that is scrolled out of sight.
    button.Item().Invoke("clicked");
}

/// The overview's buttons of the children, whichever island the screen has.
List ChildrenOnTheIsland()
{
    const auto& overview = ScreenOf("IslandsOverview");
    for (const char* name : {"phoneFewProfiles", "phoneManyProfiles", "tabletProfiles"}) {
        // The screen has a list for each layout, and the first one with entries is taken. When
        // none has any, the tablet's empty list is returned, and the caller's check of the count
        // tells.
        if (const auto list = overview.Find<List>(name); list.Count() > 0)
            return list;
    }
    return overview.Find<List>("tabletProfiles");
}

// Needs a game in progress: there may be no ProfileContext while one child's game gives way to
// another's, so a caller that waits through such a switch tests the instance first.
std::string PlayingNickname()
{
    return ProfileContext::Instance()->Profile().Nickname();
}

/// The levels that the player has won, as the profile's progression holds them.
int LevelsWon()
{
    // Resolved anew on each call, so after a reload or a change of child the count comes from the
    // game that runs now.
    return RunningGame::Resolve<ProgressionManager>().GetProgression().GetCompleteLevelCount();
}

// Expects the title page in front and leaves the game inside the level's bundle, not back on the
// title page.
void WinTheFirstLevel(FamilyGame& game)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    // Takes the first entry that holds a level and whose name starts with the given folder. The
    // course must contain one, as the iterator is dereferenced at once, and first points into
    // course, which therefore has to live until the end.
    const auto& first = *std::ranges::find_if(course.entries, [](const Levels::CourseEntry& entry) {
        return entry.level && entry.name.starts_with("LevelAppStore/");
    });
    // The family's cover and the title page's fade are still going, and take the taps meanwhile.
    game.session.RunFor(1);
    Autoplay::PlayThrough player{game.session};
    player.EnterBundle(Levels::MainBundle);
    player.EnterChapter(0);
    // The moves come from Levels::Prove, so no solution is written down here that a change to the
    // level could outdate.
    player.WinLevel(first, Levels::Prove(*first.level));
}

TEST(FamilyHost, AFirstStartMakesAProfileThatTheNextStartComesBackTo)
{
    const Platform::TemporaryFolder data;
    // Kept outside the block, so that the id of the first start can be compared with that of the
    // second.
    std::string player;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        player = ProfileContext::Instance()->Profile().Id();
        EXPECT_FALSE(Scenes().FindObject("ButOptions")->ActiveInHierarchy()) << "the family's page sets the language";
        EXPECT_EQ(Manager().ProfileManager->Current()->Id(), player);
        // The count stays at 0 through the first start and is 1 after the second, which goes
        // straight to the title page.
        EXPECT_EQ(Manager().session->Data.sessionCount, 0) << "onboarding is no launch";
        EXPECT_TRUE(Manager().LoginAccessController->LoggedIn());
        EXPECT_EQ(RunningGame::Resolve<Diagnostics::Logs::FileLogger>().FilePath().filename(), "debugger.log")
            << "the game writes to the family's log";
        // Gives the next start some progress to find, so that it has to bring back the save as
        // well as the profile.
        WinTheFirstLevel(game);
        EXPECT_EQ(LevelsWon(), 1);
        EXPECT_THAT(RunningGame::Problems(game.session), testing::IsEmpty())
            << "a first start asks for the A/B groups too";
    }
    FamilyGame again{data};
    ASSERT_TRUE(again.Reaches(SceneNames::Title));
    EXPECT_EQ(ProfileContext::Instance()->Profile().Id(), player);
    EXPECT_EQ(Manager().session->Data.sessionCount, 1);
    EXPECT_EQ(LevelsWon(), 1);
    // The stub account kept its device secret, as an account of the servers does, so it is not made afresh.
    EXPECT_FALSE(Manager().session->Data.deviceSecret.empty());
    EXPECT_FALSE(again.session.Logged("LoginService.CreateStubUser"));
    EXPECT_THAT(RunningGame::Problems(again.session), testing::IsEmpty());

    // The parents button takes the child out of the game, and the parents' area asks for a birth year first.
    again.session.RunFor(1);
    again.session.Tap(RunningGame::Find("ButWeb").GetCanvasRect().Center());
    ASSERT_TRUE(again.Reaches(Family::SceneNames::GameMenu));
    // The quitting may still be going on when the menu scene has come, so it gets up to two
    // seconds more.
    EXPECT_TRUE(again.session.RunUntil([] { return !Manager().ProfileSessionManager->GetCurrent(); }, 2))
        << "the child's session has quit";
    NewestDialog().Find("input").Set("text", "1980");
    again.session.RunFor(0.5);
    EXPECT_TRUE(ScreenOf("GameMenu").Find("content").Visible());
}

TEST(FamilyHost, ADamagedProfileListIsKeptAsideAndTheHostStillStarts)
{
    const Platform::TemporaryFolder data;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        // A text cut off in the middle of its JSON replaces the stored list. It is saved at once,
        // so the next start on this folder meets it.
        UserPreferences().SetString("BrimloFamilyProfiles", R"({"profiles":[{"id":)");
        UserPreferences().Save();
    }
    FamilyGame again{data};
    // Without a readable list there is no child to come back to, so the host begins again with
    // onboarding instead of stopping.
    ASSERT_TRUE(again.Reaches(Family::SceneNames::OnboardingProfile));
    EXPECT_TRUE(again.session.Logged("The stored profile list Profiles cannot be read"));
    // The damaged text is kept unchanged under a key of its own, so what it held is not lost when
    // a new list is written.
    EXPECT_EQ(UserPreferences().GetString("BrimloFamilyProfilesDamaged"), R"({"profiles":[{"id":)");
}

TEST(FamilyHost, ADamagedSessionIsKeptAsideAndTheFamilyKeepsItsChildAndProgress)
{
    const Platform::TemporaryFolder data;
    std::string player;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        player = ProfileContext::Instance()->Profile().Id();
        WinTheFirstLevel(game);
        // Only the session is damaged here; the list of profiles stays whole. That is why this
        // start reaches the title page with the same child, while the test above ends in
        // onboarding.
        UserPreferences().SetString("BrimloFamilySession", R"({"defaultUserId":)");
        UserPreferences().Save();
    }
    FamilyGame again{data};
    ASSERT_TRUE(again.Reaches(SceneNames::Title));
    EXPECT_TRUE(again.session.Logged("The family session cannot be read"));
    // The family's data must not be cleared as a way out of an unreadable session. The same id and
    // the won level below show that it was not.
    EXPECT_FALSE(again.session.Logged("Cleaning Session Data"));
    EXPECT_EQ(ProfileContext::Instance()->Profile().Id(), player);
    EXPECT_EQ(LevelsWon(), 1);
}

TEST(FamilyHost, WithTheTestersToolsOnTheTestersStartScreenStartsTheHostAsTheyPick)
{
    const Platform::TemporaryFolder data;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        // A login as another app on the device would have shared it. The testers' settings hand it
        // to the host, which can then offer it on the login menu.
        const Family::SharedLoginUser account{.username = "ann",
                                              .uuid = "u-1",
                                              .name = "Ann",
                                              .oauth = Family::SharedLoginOauthData{0, "id-token", "device-secret"},
                                              .environment = "stub"};
        const Json settings{{"familyTestersTools", true},
                            {"familyTestSharedLogins", Json(Family::SharedLoginUsersList{{account}, {}})},
                            {"familyAppsInstalledOnDesktop", {"glimmerax-letters"}}};
        // Written while the first program still runs, for the second one to read at its start.
        ReplaceFile(Files(), data.Path() / "settings.json", settings.dump());
    }
    FamilyGame tester{data};
    ASSERT_TRUE(tester.Reaches(Family::SceneNames::TestConfiguration));
    const auto& screen = ScreenOf("TestConfiguration");
    // Ticking the fresh start only sets a choice; nothing happens to the family's data until the
    // start button is clicked.
    tester.session.Click(screen.Find<Button>("freshStart"));
    tester.session.Click(screen.Find<Button>("start"));
    // The fresh start signs the family out, and the device's login that the testers gave is offered.
    ASSERT_TRUE(tester.Reaches(Family::LoginMenu::SceneName));
    EXPECT_TRUE(tester.session.Logged("TestSettings.TestEnvironment True,TestSettings.freshStart True"));
    EXPECT_TRUE(tester.session.Logged("The testers ask for the backend production, which has no addresses here"));
    EXPECT_TRUE(Manager().Settings->qaToolsEnabled);
    EXPECT_TRUE(Family::AppsOnDevice::IsAppInstalled("glimmerax-letters")) << "as the settings name it";
    EXPECT_FALSE(Family::AppsOnDevice::IsAppInstalled("glimmerax-shapes"));
    tester.session.RunFor(1);
    // Turning down the offered account leaves the family with no login to go on with, so the host
    // moves to onboarding.
    tester.session.Click(ScreenOf("LoginMenu").Find<Button>("dontUseAccountButton"));
    ASSERT_TRUE(tester.Reaches(Family::SceneNames::OnboardingProfile)) << "the family's data has gone";
    // The child made in the first block has gone with the fresh start.
    EXPECT_EQ(Manager().ProfileManager->Count(), 0);
}

TEST(FamilyHost, TheTestersOpenTheHubTheVideoAndTheColourAndShapeGateFromTheirStartScreenAndComeBackToIt)
{
    const Platform::TemporaryFolder data;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        ReplaceFile(Files(), data.Path() / "settings.json", Json{{"familyTestersTools", true}}.dump());
    }
    FamilyGame tester{data};
    ASSERT_TRUE(tester.Reaches(Family::SceneNames::TestConfiguration));
    // Waits for the testers' screen and then one more second, so that a fade that is still going
    // does not take the next click. An ASSERT that fails in here leaves only the lambda.
    const auto backHere = [&] {
        ASSERT_TRUE(tester.Reaches(Family::SceneNames::TestConfiguration));
        tester.session.RunFor(1);
    };
    tester.session.Click(ScreenOf("TestConfiguration").Find<Button>("openAppsHub"));
    ASSERT_TRUE(tester.Reaches(Family::SceneNames::AppsHub));
    tester.session.RunFor(1);
    tester.session.Click(ScreenOf("AppsHub").Find<Button>("goBack"));
    backHere();

    tester.session.Click(ScreenOf("TestConfiguration").Find<Button>("openVideo"));
    ASSERT_TRUE(tester.Reaches(Family::SceneNames::Video));
    tester.session.RunFor(1);
    tester.session.Click(ScreenOf("VideoScreen").Find<Button>("skip"));
    backHere();

    tester.session.Click(ScreenOf("TestConfiguration").Find<Button>("openParentGate"));
    tester.session.RunFor(2);
    backHere();
    // The gate is an object in the testers' scene and not a scene of its own, so it is looked up
    // by name once that scene is back.
    ASSERT_TRUE(Scenes().FindObject("ParentGate"));
    const auto* gate = Scenes().FindObject("ParentGate")->GetComponent<Family::ParentGateView>();
    ASSERT_TRUE(gate->Visible());
    // The gate asks for one shape in one colour, and a button has to match both. The request is
    // read from the gate, so the test does not depend on which one it picks.
    const auto right = std::ranges::find_if(gate->Buttons(), [&](const Family::ParentGateButton& button) {
        return button.Shape() == gate->RequestedShape().shape && button.Color() == gate->RequestedColor().color;
    });
    tester.session.Click(right->Control());
    tester.session.StepFrames(2);
    EXPECT_TRUE(tester.session.Logged("The grown-up got through the colour-and-shape gate"));
    // The gate's object must disappear by itself; a gate left behind would still lie over the
    // screen.
    EXPECT_TRUE(tester.session.RunUntil([] { return !Scenes().FindObject("ParentGate"); }, 5))
        << "the screen comes back without the gate";
    backHere();
    EXPECT_EQ(Manager().ProfileManager->Count(), 1) << "none of them touched the family";
}

TEST(FamilyHost, TwoChildrenEachKeepTheirOwnProgressAndTheQuickMenuSwitchesBetweenThem)
{
    const Platform::TemporaryFolder data;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game, "Ann");
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        EXPECT_EQ(PlayingNickname(), "Ann");
        // The avatar and the age come from MakeTheFirstProfile: row 7 of the avatars and the age
        // 7.
        EXPECT_EQ(Family::Runtime::ProfileExtensions::GetEmoteId(*Manager().ProfileManager->Current()), "panda");
        EXPECT_EQ(Family::Runtime::ProfileExtensions::GetAge(*Manager().ProfileManager->Current()), 7);
        WinTheFirstLevel(game);
        EXPECT_EQ(LevelsWon(), 1);

        // The parents add a second child on the settings page, and the islands overview then offers both.
        OpenSettings(game);
        ASSERT_TRUE(game.Reaches(Family::SceneNames::SettingsPage));
        game.session.Click(ScreenOf("SettingsPage").Find<Button>("myKidsTab"));
        game.session.StepFrames(2);
        game.session.Click(ScreenOf("SettingsPage").Find<Button>("addProfile"));
        FillTheWizard(game, "Ben", "9", 2);
        ASSERT_TRUE(game.session.RunUntil([] { return Manager().ProfileManager->Count() == 2; }, 10));
        // The new profile is counted before the wizard has closed. Its scene has to be gone before
        // the settings page under it can be used.
        ASSERT_TRUE(game.session.RunUntil([] { return !Scenes().Find(Family::SceneNames::CreateProfile); }, 5));
        EXPECT_EQ(ScreenOf("SettingsPage").Find<List>("profiles").Count(), 2);
        // The spinner of the creation is still fading, and takes the taps meanwhile.
        game.session.RunFor(1);
        game.session.Click(ScreenOf("SettingsPage").Find<Button>("back"));
        ASSERT_TRUE(game.Reaches(Family::SceneNames::IslandsOverview));
        game.session.RunFor(1);
        const auto buttons = ChildrenOnTheIsland();
        ASSERT_EQ(buttons.Count(), 2);
        // Entry 1 is Ben, who was added second; Ann is entry 0.
        game.session.Click(buttons.At(1).Entry().Find<Button>("button"));
        // The child comes to the launchpad of the maker's apps, with this one in the middle.
        ASSERT_TRUE(game.Reaches(Family::SceneNames::Launchpad));
        game.session.RunFor(0.5);
        game.session.Click(ScreenOf("Launchpad").Find<Button>("play"));
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        EXPECT_EQ(PlayingNickname(), "Ben");
        // Ann has one level by now, so a 0 here shows that Ben did not get her save.
        EXPECT_EQ(LevelsWon(), 0);
        // Ben wins a level of his own, which Ann's progress does not hear of.
        WinTheFirstLevel(game);
        EXPECT_EQ(LevelsWon(), 1);
        // Quitting a session leads to the parents' menu behind its gate. Closing the gate without
        // an answer returns to the game with the child who was playing, here Ben.
        game.session.Await(Manager().ProfileSessionManager->Quit(Manager().ProfileManager->Current()));
        ASSERT_TRUE(game.Reaches(Family::SceneNames::GameMenu));
        game.session.RunFor(0.5);
        game.session.Click(NewestDialog().Find<Button>("close"));
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        EXPECT_EQ(PlayingNickname(), "Ben");

        // Back from the background, the quick menu stands over the title page, which stands still under it and goes
        // on from where it stood once Ben goes on.
        const auto rays = [] { return Scenes().FindObject("PlaneCacheY")->GetComponent<SceneryPlane>()->degrees; };
        // Pauses the program for two frames and resumes it, as when a device puts it in the
        // background, and tells whether the quick menu came within five seconds.
        const auto awayAndBack = [&] {
            game.session.GetRuntime().SetPaused(true);
            game.session.StepFrames(2);
            game.session.GetRuntime().SetPaused(false);
            return game.session.RunUntil(
                [] { return static_cast<bool>(Scenes().Find(Family::SceneNames::QuickGameMenu)); }, 5);
        };
        ASSERT_TRUE(awayAndBack());
        game.session.StepFrames(2);
        const float stood = rays();
        game.session.RunFor(3);
        // Compared exactly: in three seconds under the menu the rays may not turn at all.
        EXPECT_EQ(rays(), stood);
        game.session.Click(ScreenOf("QuickGameMenu").Find<Button>("goBack"));
        ASSERT_TRUE(game.session.RunUntil([] { return !Scenes().Find(Family::SceneNames::QuickGameMenu); }, 5));
        // The rays move again while the menu's scene goes away, so up to one degree is allowed. A
        // page that caught up on the time under the menu would be some 30 degrees on, at the 10
        // degrees a second checked next.
        EXPECT_NEAR(rays(), stood, 1);
        game.session.RunFor(1);
        EXPECT_NEAR(rays(), stood + 10, 1.5);
        EXPECT_EQ(PlayingNickname(), "Ben");

        // Back from the background again, the quick menu lets Ann take over.
        ASSERT_TRUE(awayAndBack());
        game.session.StepFrames(2);
        // The menu brings the family's list up to date first.
        ASSERT_TRUE(game.session.RunUntil([] { return ScreenOf("QuickGameMenu").Find<List>("slots").Count() > 0; }, 5));
        game.session.StepFrames(2);
        // The menu has six slots although the family has two children. The first belongs to Ann.
        EXPECT_EQ(ScreenOf("QuickGameMenu").Find<List>("slots").Count(), 6);
        game.session.Click(ScreenOf("QuickGameMenu").Find<List>("slots").At(0).Entry().Find<Button>("button"));
        // The instance is tested first, because there may be none while Ben's game ends and Ann's
        // begins, and PlayingNickname would dereference it.
        ASSERT_TRUE(game.session.RunUntil([] { return ProfileContext::Instance() && PlayingNickname() == "Ann"; }, 10));
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        // Ann still has her single level, although Ben has won one since.
        EXPECT_EQ(LevelsWon(), 1);
    }
    FamilyGame again{data};
    // With two children the host asks who is playing, where a family with one child goes straight
    // to the title page.
    ASSERT_TRUE(again.Reaches(Family::SceneNames::IslandsOverview));
    again.session.RunFor(1);
    again.session.Click(ChildrenOnTheIsland().At(1).Entry().Find<Button>("button"));
    ASSERT_TRUE(again.Reaches(Family::SceneNames::Launchpad));
    again.session.RunFor(0.5);
    again.session.Click(ScreenOf("Launchpad").Find<Button>("play"));
    ASSERT_TRUE(again.Reaches(SceneNames::Title));
    EXPECT_EQ(PlayingNickname(), "Ben");
    // Ben's level has survived both the switch to Ann and the new start.
    EXPECT_EQ(LevelsWon(), 1);
    // Synchronised again with the family's profiles, the child keeps the avatar and the age chosen in the wizard.
    EXPECT_EQ(Family::Runtime::ProfileExtensions::GetAge(*Manager().ProfileManager->Current()), 9);
    EXPECT_FALSE(Family::Runtime::ProfileExtensions::GetEmoteId(*Manager().ProfileManager->Current()).empty());
}

TEST(FamilyHost, TheSettingsPageRenamesChangesTheAgeDeletesAndSetsTheGamesLanguage)
{
    const Platform::TemporaryFolder data;
    FamilyGame game{data};
    MakeTheFirstProfile(game, "Ann");
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    // Read before any edit, so that the birthday after the change of name can be compared with the
    // one made in onboarding.
    const auto birthday = Family::Runtime::ProfileExtensions::GetBirthday(*Manager().ProfileManager->Current());
    OpenSettings(game);
    ASSERT_TRUE(game.Reaches(Family::SceneNames::SettingsPage));
    const auto& page = ScreenOf("SettingsPage");
    game.session.Click(page.Find<Button>("myKidsTab"));
    game.session.StepFrames(2);
    game.session.Click(page.Find<List>("profiles").At(0).Entry().Find<Button>("button"));
    game.session.StepFrames(2);
    EXPECT_EQ(page.Find<Text>("title").Value(), "Ann");

    // A new name with the same age keeps the birthday; a new age moves it.
    game.session.Click(page.Find<Button>("editDetails"));
    game.session.StepFrames(2);
    ASSERT_TRUE(page.Find("detailsForm").Visible());
    page.Find("nameField").Set("text", "Anna");
    game.session.Click(page.Find<Button>("save"));
    // The save takes time, and the profile is fetched from the manager again on each try, so the
    // wait sees the stored name and not the one in the form.
    ASSERT_TRUE(game.session.RunUntil([] { return Manager().ProfileManager->All().front()->Nickname() == "Anna"; }, 5));
    EXPECT_EQ(Family::Runtime::ProfileExtensions::GetBirthday(*Manager().ProfileManager->All().front()), birthday);
    // The spinner of the save is still fading, and takes the taps meanwhile.
    game.session.RunFor(2);
    game.session.Click(page.Find<Button>("editDetails"));
    game.session.StepFrames(2);
    page.Find("ageField").Set("text", "9");
    game.session.Click(page.Find<Button>("save"));
    EXPECT_TRUE(game.session.RunUntil(
        [] { return Family::Runtime::ProfileExtensions::GetAge(*Manager().ProfileManager->All().front()) == 9; }, 5));
    // The second save changed only the age, so the name from the first must still stand in the
    // title.
    EXPECT_EQ(page.Find<Text>("title").Value(), "Anna");

    // Deleting asks first, and then closes the panel.
    game.session.RunFor(2);
    game.session.Click(page.Find<Button>("deleteProfile"));
    game.session.RunFor(0.5);
    game.session.Click(NewestDialog().Find<Button>("ok"));
    ASSERT_TRUE(game.session.RunUntil([] { return Manager().ProfileManager->Count() == 0; }, 10));
    game.session.StepFrames(2);
    EXPECT_FALSE(page.Find("profilePanel").Visible());
    // The deletion's spinner needs time to fade before the tabs take clicks again, as after a
    // save.
    game.session.RunFor(2);

    // German, picked from the account page's languages, reaches the game and stays chosen.
    game.session.Click(page.Find<Button>("accountTab"));
    game.session.StepFrames(2);
    const auto languages = page.Find<List>("languages");
    // The row is found by the name that the button gives to a screen reader, so the order of the
    // languages may change. It stays -1 when German is not offered, and the ASSERT below stops the
    // test before that is used as a row.
    int german = -1;
    for (int row = 0; row < languages.Count(); ++row) {
        if (languages.At(row).Entry().Find<Button>("button").GetText("Accessible.name") == "Deutsch")
            german = row;
    }
    ASSERT_GE(german, 0);
    // The strip drifts, and the entry may lie outside its window: a screen reader presses it wherever it is.
    Press(languages.At(german).Entry().Find<Button>("button"));
    game.session.StepFrames(2);
    // The choice has to arrive in three places: the stored preference, the texts of the family's
    // page and the language of the game itself.
    EXPECT_EQ(UserPreferences().GetString("saved-locale"), "de");
    EXPECT_EQ(page.Find<Text>("title").Value(), "Dein Konto");
    EXPECT_EQ(Application::Services().Resolve<AppStatusManager>().GetCurrentLanguage(), Language::German);
}

TEST(FamilyHost, AReloadPlaysTheSaveAsTheDiskHoldsItAndLeavingTheGameKeepsTheProgress)
{
    const Platform::TemporaryFolder data;
    FamilyGame game{data};
    MakeTheFirstProfile(game);
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    const auto save = StorageUtility::GetProfileSavePath(Manager().ProfileManager->Current()->Id());
    // The game may or may not have written a save by now. Both cases are carried through the test:
    // the old text is put back, or the file is removed.
    const bool saved = Files().Exists(save);
    const std::string before = saved ? Files().Read(save) : "";
    // This progress must be lost in the reload. The file is set back to its state before the win,
    // while the running game still counts one level.
    WinTheFirstLevel(game);
    ASSERT_EQ(LevelsWon(), 1);

    // A save that came from elsewhere, such as the cloud, is what the reloaded game plays.
    if (saved)
        ReplaceFile(Files(), save, before);
    else
        Files().Remove(save);
    const auto session = Manager().ProfileSessionManager->GetCurrent();
    game.session.Await(session->Reload());
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    // The count comes from the restored file; a 1 would mean that the reload carried over what the
    // old game held in memory.
    EXPECT_EQ(LevelsWon(), 0);
    ASSERT_EQ(Files().Exists(save), saved) << "the game that was dropped wrote nothing";
    if (saved)
        EXPECT_EQ(Files().Read(save), before) << "the game that was dropped wrote nothing";

    // Leaving the game writes the save and opens the parents' profile menu behind its gate; closing the gate brings
    // the same profile back to the game.
    WinTheFirstLevel(game);
    game.session.Await(Manager().ProfileSessionManager->Quit(Manager().ProfileManager->Current()));
    ASSERT_TRUE(game.Reaches(Family::SceneNames::GameMenu));
    game.session.RunFor(0.5);
    game.session.Click(NewestDialog().Find<Button>("close"));
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    EXPECT_EQ(LevelsWon(), 1);
}

TEST(FamilyHost, OnlyRemovingAProfileDeletesItsSave)
{
    const Platform::TemporaryFolder data;
    std::filesystem::path save;
    {
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        // Taken down while the profile exists, since the path is built from its id and is still
        // needed after the profile has been removed.
        save = StorageUtility::GetProfileSavePath(Manager().ProfileManager->Current()->Id());
        WinTheFirstLevel(game);
    }
    FamilyGame again{data};
    ASSERT_TRUE(again.Reaches(SceneNames::Title));
    ASSERT_TRUE(Files().Exists(save)) << "quitting the program removes nothing";
    // Called on the manager directly, without the settings page and its question, so only the
    // removal itself can have deleted the file.
    Manager().ProfileManager->Remove(Manager().ProfileManager->Current());
    EXPECT_FALSE(Files().Exists(save));
}

TEST(FamilyHost, ALinkThatASecondStartForwardsReachesTheRunningFamilyAndTheTestersLinksNeedTheirSetting)
{
    const Platform::TemporaryFolder data;
    const auto forward = [&](FamilyGame& game, const std::string& link) {
        // Only lines logged after the link was sent may count as its arrival.
        const auto before = game.session.log.size();
        ASSERT_TRUE(Platform::ForwardLink(data.Path(), link));
        // The link comes in from outside the session and does not follow the game's clock, so the
        // wait has to let real time pass.
        ASSERT_TRUE(Testing::StepInRealTime(
            game.session,
            [&] {
                return std::any_of(
                    game.session.log.begin() + static_cast<std::ptrdiff_t>(before), game.session.log.end(),
                    [](const LogMessage& line) { return line.text == "A link came from another start"; });
            },
            5));
        game.session.StepFrames(2);
    };
    {
        FamilyGame game{data};
        // Must exist before a link is sent, and listens on the same folder that ForwardLink is
        // given. It ends with this block, before the second start creates its own.
        const Platform::LinkReceiver links{data.Path()};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        // Asks for the overlay and for the deletion of the secret at once. With the testers' tools
        // off, neither may happen.
        forward(game, "glimmerax://open?QA=true&DeleteDeviceSecret=true&referrerProfile=p-4471");
        EXPECT_TRUE(game.session.Logged("A link asks to delete the device secret, but the testers' tools are off"));
        EXPECT_FALSE(Family::QaOverlayState::Active());
        EXPECT_FALSE(Family::QAGUI::Instance()) << "the overlay exists only with the testers' tools";
        // From the next start on the tools are on, which also puts the testers' start screen
        // before the host.
        const Json settings{{"familyTestersTools", true}};
        ReplaceFile(Files(), data.Path() / "settings.json", settings.dump());
    }
    FamilyGame tester{data};
    const Platform::LinkReceiver links{data.Path()};
    ASSERT_TRUE(tester.Reaches(Family::SceneNames::TestConfiguration));
    tester.session.Click(ScreenOf("TestConfiguration").Find<Button>("start"));
    ASSERT_TRUE(tester.Reaches(SceneNames::Title));
    // Looks for the overlay by its text: a label that begins with the uuid and has a line naming
    // the stub backend.
    const auto overlay = [&] {
        const auto labels = tester.session.Labels();
        return std::ranges::any_of(labels, [](const std::string& text) {
            return text.starts_with(" uuid: ") && text.find("\n backend: stub") != std::string::npos;
        });
    };
    EXPECT_FALSE(overlay());
    forward(tester, "glimmerax://open?QA=true&referrerProfile=p-4471");
    EXPECT_TRUE(Family::QaOverlayState::Active());
    EXPECT_FALSE(tester.session.Logged("p-4471")) << "a link's values stay out of the log";
    EXPECT_TRUE(overlay());
    tester.session.RunFor(1);
    // Entering a bundle leaves the title page, so the overlay must not belong to that page's
    // scene.
    Autoplay::PlayThrough{tester.session}.EnterBundle(Levels::MainBundle);
    EXPECT_TRUE(overlay()) << "it stays over the next scene";
    // The state is not tied to a FamilyGame, so it is switched off here and does not carry over
    // into a later test.
    Family::QaOverlayState::SetActive(false);
}

TEST(FamilyHost, AModalOfTheHostQuietsTheTitlePageAndTakesAGameSceneBackToIt)
{
    const Platform::TemporaryFolder data;
    FamilyGame game{data};
    MakeTheFirstProfile(game);
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    // Its address identifies the modal: ShowUIModal and CloseUIModal are given the same pointer,
    // and the value is of no importance.
    const int modal = 0;
    game.session.Await(Manager().ShowUIModal(&modal));
    EXPECT_TRUE(IntroMenu::DisableGUI);
    game.session.Await(Manager().CloseUIModal(&modal));
    EXPECT_FALSE(IntroMenu::DisableGUI);

    game.session.RunFor(1);
    Autoplay::PlayThrough player{game.session};
    player.EnterBundle(Levels::MainBundle);
    player.AwaitScene(SceneNames::ChapterMenu);
    game.session.Await(Manager().ShowUIModal(&modal));
    // Over a game scene the host first brings the title page back and then quiets it as before, so
    // the modal always finds the same page beneath it.
    EXPECT_EQ(Scenes().Active().Name(), SceneNames::Title);
    EXPECT_TRUE(IntroMenu::DisableGUI);
    game.session.Await(Manager().CloseUIModal(&modal));
}

TEST(FamilyHost, AModalOverAGameSceneLetsTheFamilysOwnSceneThatCameDuringTheFadeStayInSight)
{
    // While the game fades out for the modal, the family takes the game away (a logout, a relaunch, the parents'
    // area) or the game goes back to its title page by itself.
    const struct {
        const char* during;
        std::function<void()> change;
        std::string_view after;
    } cases[] = {
        {"the settings page", [] { Manager().GoToSettingMenu(); }, Family::SceneNames::SettingsPage},
        {"the family's entry, whose launch enters the game again", [] { Manager().GoToBrimloFamilyIntro(); },
         SceneNames::Title},
        {"the title page",
         [] {
             (void)Scenes().Active().Resolve<SceneContexts::ISceneContextLoader>().LoadSceneAsync(
                 SceneNames::Title, LoadSceneMode::Single, SceneContexts::SceneContextRelationship::Sibling);
         },
         SceneNames::Title},
    };
    for (const auto& c : cases) {
        // A fresh family for each case, so that what one change of scene leaves behind cannot
        // affect the next.
        const Platform::TemporaryFolder data;
        FamilyGame game{data};
        MakeTheFirstProfile(game);
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        game.session.RunFor(1);
        Autoplay::PlayThrough player{game.session};
        player.EnterBundle(Levels::MainBundle);
        player.AwaitScene(SceneNames::ChapterMenu);
        game.session.RunFor(1.5);

        const int modal = 0;
        // Started but not awaited: the modal's fade has to be under way when the other change of
        // scene arrives three frames later.
        auto shown = Manager().ShowUIModal(&modal);
        game.session.StepFrames(3);
        c.change();
        // The modal's task has to finish although its scene was taken away; otherwise the caller
        // who awaits it would hang.
        ASSERT_TRUE(game.session.RunUntil([&] { return shown.IsDone(); }, 10)) << c.during;
        EXPECT_FALSE(shown.Error()) << c.during << ": " << MessageOf(shown.Error());
        ASSERT_TRUE(game.Reaches(c.after)) << c.during;
        game.session.RunFor(1.5);
        // This picture is the black cover of the fade. If it were still drawn, the scene that won
        // would be there but out of sight.
        EXPECT_EQ(game.session.FindPicture("Images/Fx/black64"), nullptr) << c.during << ": the screen stays black";
        // Where the title page is the result, it must be loaded once: the modal's own way back and
        // the other change both lead to it and could each load one. In the settings case it must
        // be gone.
        EXPECT_EQ(std::ranges::count_if(Scenes().Loaded(),
                                        [](const Handle<Scene>& scene) { return scene->Name() == SceneNames::Title; }),
                  c.after == SceneNames::Title ? 1 : 0)
            << c.during;
        // An error in a task that nobody awaits would show only in the log.
        for (const auto& line : game.session.log)
            EXPECT_NE(line.type, LogType::Exception) << c.during << ": " << line.text;
        game.session.Await(Manager().CloseUIModal(&modal));
    }
}

TEST(FamilyHost, TheTitlePagesPlanetShowsAfterTheFirstSessionsAndLeadsToTheLaunchpadAndItsCogToTheProfileMenu)
{
    const Platform::TemporaryFolder data;
    FamilyGame game{data};
    MakeTheFirstProfile(game);
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    // The planet takes the corner, and the parents button hangs lower.
    const auto* parents = game.session.FindPicture("Images/Buttons/Parents");
    ASSERT_NE(parents, nullptr);
    // The canvas counts y downwards, so a value above half the height is the lower half of the
    // screen.
    EXPECT_GT(parents->rect.y, Screen::Size().y / 2);
    ASSERT_NE(game.session.FindPicture("Images/Buttons/Settings"), nullptr);

    // Read from the settings, so the test follows when the number is changed.
    const int waited = Manager().Settings->sessionsBeforeShowingAppsHub;
    // Checks both sides of the limit: with as many sessions as the setting names there is no
    // planet yet, and with one more there is.
    for (const auto& [sessions, shown] : {std::pair{waited, false}, std::pair{waited + 1, true}}) {
        Manager().session->Data.sessionCount = sessions;
        game.session.RunFor(1);
        // Going into a bundle and back brings up the title page again after the count was set,
        // since the page that was already open may not notice it.
        Autoplay::PlayThrough{game.session}.EnterBundle(Levels::MainBundle);
        game.session.RunFor(1);
        const auto* back = game.session.FindPicture("Images/Fx/BTNBackFull");
        ASSERT_NE(back, nullptr);
        game.session.Tap(back->rect.Center());
        ASSERT_TRUE(game.Reaches(SceneNames::Title));
        game.session.RunFor(1);
        EXPECT_EQ(game.session.FindPicture("Images/Buttons/Planet") != nullptr, shown) << sessions << " sessions";
    }
    const auto& planet = *Scenes().FindObject("Planet")->GetComponent<Core::GUITexture>();
    const float degrees = planet.degrees;
    game.session.RunFor(1.5);
    // 1.5 seconds at 10 degrees a second make 15.
    EXPECT_NEAR(planet.degrees - degrees, 15, 0.5) << "it turns by 10 degrees a second";

    // A modal of the host quiets it, as it quiets the page.
    const int modal = 0;
    game.session.Await(Manager().ShowUIModal(&modal));
    // The same tap is made twice. Under the modal it must do nothing, and after the modal has
    // closed it opens the launchpad, which shows that the first tap did hit the planet.
    game.session.Tap(planet.GetCanvasRect().Center());
    game.session.RunFor(1);
    EXPECT_EQ(Scenes().Active().Name(), SceneNames::Title);
    game.session.Await(Manager().CloseUIModal(&modal));
    game.session.Tap(planet.GetCanvasRect().Center());
    ASSERT_TRUE(game.Reaches(Family::SceneNames::Launchpad));

    game.session.Await(Manager().GoToGame(false));
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    game.session.RunFor(1);
    // Looked up only now, because the title page has been left for the launchpad and entered
    // again.
    const auto& settings =
        *Scenes().FindObject("BrimloFamilySettingsButton")->Find("Button")->GetComponent<Core::GUITexture>();
    game.session.Tap(settings.GetCanvasRect().Center());
    game.session.StepFrames(2);
    // The profile menu's own way in, whatever gate it asks the parents through.
    EXPECT_TRUE(game.session.Logged("GoToProfileMenu"));
}

/// The state blobs of the family's cloud, which the stub environment keeps in memory.
std::vector<Brimlo::CloudStorage::ICloudStorageStub::ResourcePtr> StateBlobs()
{
    // The pointers lead to the stub's own records: a copy of the list is filtered here, but
    // writing through an entry changes what the cloud holds.
    auto blobs = Manager().ProfileSystemInstaller->StorageStub()->All();
    std::erase_if(blobs, [](const auto& blob) { return !blob->path.ends_with("/state"); });
    return blobs;
}

TEST(FamilyHost, ANewerCloudStateFoundOnResumeReloadsTheGameWithIt)
{
    // Another device of the family has won the first level.
    Brimlo::CloudStorage::ICloudStorageStub::Resource newer;
    {
        // A folder of its own makes this game a separate device, with nothing in common with the
        // one below but the child's id.
        const Platform::TemporaryFolder elsewhere;
        FamilyGame other{elsewhere};
        MakeTheFirstProfile(other);
        ASSERT_TRUE(other.Reaches(SceneNames::Title));
        WinTheFirstLevel(other);
        // Gives the game time to send the save to the cloud after the win.
        other.session.RunFor(2);
        ASSERT_THAT(StateBlobs(), testing::SizeIs(1));
        // Copies the record itself and not the pointer, so that it can be put into the second
        // game's cloud after this one has ended.
        newer = *StateBlobs()[0];
    }

    const Platform::TemporaryFolder data;
    FamilyGame game{data};
    MakeTheFirstProfile(game);
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    game.session.RunFor(2);
    ASSERT_THAT(StateBlobs(), testing::SizeIs(1));
    ASSERT_EQ(StateBlobs()[0]->path, newer.path) << "the child has the same id on both devices";
    // The starting point: this device has not won anything, so the level that appears later can
    // only have come from the cloud.
    EXPECT_EQ(LevelsWon(), 0);
    // The cloud now holds what the other device sent.
    auto& blob = *StateBlobs()[0];
    blob.data = newer.data;
    blob.metadata = newer.metadata;
    // An identifier that differs from the stored one marks the record as changed since this device
    // last saw it; new data alone might pass unnoticed.
    blob.identifier = newer.identifier + "-elsewhere";

    game.session.GetRuntime().SetFocused(false);
    // Stays away for six seconds before the focus returns, and the log line checked below ends in
    // the same 6.
    game.session.RunFor(6);
    game.session.GetRuntime().SetFocused(true);
    // Nothing is tapped here: regaining the focus has to lead to the check, the download and the
    // reload by itself.
    ASSERT_TRUE(game.session.RunUntil([] { return LevelsWon() == 1; }, 20));
    EXPECT_TRUE(game.session.Logged("ProfileSyncStorageOnResume.CheckConflicts - 6"));
    ASSERT_TRUE(game.Reaches(SceneNames::Title));
    EXPECT_TRUE(game.session.RunUntil(
        [] { return Manager().ProfileSessionManager->IsPlaying(*Manager().ProfileManager->Current()); }, 10))
        << "a new play session begins";
}

} // namespace
} // namespace Glimmerax::Algebra
