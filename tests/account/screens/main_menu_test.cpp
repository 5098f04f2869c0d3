/*
 * Opens the main menu's scene in a test session and checks what it shows and does with and without
 * pupils. The fixture starts the host first, so that a test can add pupils, set a version or bind
 * settings before it calls Open, and the scene comes up with them. From there a test presses
 * controls, lets time run, and reads the result from the screens, the host's services and the
 * recorded analytics events.
 */
#include "account/appversion/app_update_notifier.h"
#include "account/profiles/profile_settings.h"
#include "profiles/model/profile.h"
#include "tests/account/screens/login_scene_fixture.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Account::Login::Testing {
namespace {

class MainMenu : public LoginScene {
protected:
    MainMenu() { StartHost("offline-teacher"); }

    // Waits for the add to finish, so that the profile is there when the scene opens.
    void AddPupil(const std::string& id, const std::string& name, const std::string& avatar)
    {
        auto profile = std::make_shared<Brimlo::Profiles::Profile>(id, name);
        ProfileExtensions::SetAvatar(*profile, avatar);
        session.Await(Profiles().SynchronizedAdd(profile));
    }
    Brimlo::Profiles::Synchronization::ISyncProfileManager& Profiles()
    {
        return Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    }
    const ControlScreen& Menu() const { return ScreenOf("MainMenu"); }
    // Joins the name and the avatar's picture path with one space, as in "Al
    // Images/Account/Avatars/frog". An avatar without a picture gives an empty path and leaves the
    // space at the end: "Cy ".
    std::string Shown() const
    {
        return Menu().Find<Engine::Text>("name").Value() + " " + Menu().Find("avatar").GetText("path");
    }
};

TEST_F(MainMenu, ShowsThePupilsByNameAndLaunchesTheOneOnThePedestalOnce)
{
    // Added as Bea, Al, Cy, so that the order by name, Al, Bea, Cy, cannot come from the order of
    // adding.
    AddPupil("p-bea", "Bea", "owl");
    AddPupil("p-al", "Al", "frog");
    AddPupil("p-cy", "Cy", "no-such-avatar");
    Open(SceneNames::MainMenu);

    EXPECT_TRUE(Menu().Find("carousel").Visible());
    EXPECT_FALSE(Menu().Find("tutorArrow").Visible());
    EXPECT_EQ(Profiles().Current()->Nickname(), "Al");
    EXPECT_EQ(Shown(), "Al Images/Account/Avatars/frog");
    session.Click(Menu().Find("next"));
    EXPECT_EQ(Shown(), "Bea Images/Account/Avatars/owl");
    session.Click(Menu().Find("next"));
    EXPECT_EQ(Shown(), "Cy ");
    // From Cy, the last, next goes round to Al and previous comes back to Cy. A carousel that
    // stopped at its end would be on Bea now.
    session.Click(Menu().Find("next"));
    session.Click(Menu().Find("previous"));
    EXPECT_EQ(Profiles().Current()->Nickname(), "Cy");

    session.Click(Menu().Find("launch"));
    // No RunFor stands between the two presses, and the command still runs once.
    session.Click(Menu().Find("launch"));
    session.RunFor(1);
    EXPECT_EQ(startCommand->runs, 1);
    // Each press of a listed button is recorded, the second launch too.
    EXPECT_EQ(std::ranges::count(analytics.events, "Navigate Menu element_name=launch element_group_name=Carousel "
                                                   "element_scene_name=MainMenu"),
              2);
    EXPECT_EQ(std::ranges::count(analytics.events, "Navigate Menu element_name=next element_group_name=Carousel "
                                                   "element_scene_name=MainMenu"),
              3);
    const auto sessions = Host<Brimlo::Profiles::Session::IProfileSessionManager>().GetCurrent();
    ASSERT_NE(sessions, nullptr);
    EXPECT_EQ(sessions->Profile()->Nickname(), "Cy");
}

TEST_F(MainMenu, AFailedLaunchLeavesTheMenuReadyForAnother)
{
    expectedProblems = {"The game could not start"};
    AddPupil("p-al", "Al", "frog");
    Open(SceneNames::MainMenu);
    startCommand->fail = true;
    session.Click(Menu().Find("launch"));
    session.RunFor(1);
    EXPECT_EQ(Host<Brimlo::Profiles::Session::IProfileSessionManager>().GetCurrent(), nullptr);

    startCommand->fail = false;
    session.Click(Menu().Find("launch"));
    session.RunFor(1);
    // The failed run counts too: one that failed and one that worked make 2.
    EXPECT_EQ(startCommand->runs, 2);
    EXPECT_NE(Host<Brimlo::Profiles::Session::IProfileSessionManager>().GetCurrent(), nullptr);
}

TEST_F(MainMenu, WithoutPupilsItSaysHowToBeginInsteadAndEscapeQuits)
{
    Open(SceneNames::MainMenu);
    EXPECT_FALSE(Menu().Find("carousel").Visible());
    EXPECT_TRUE(Menu().Find("tutorArrow").Visible());
    // Checked before the key as well, so that the quit can be put down to Escape.
    EXPECT_FALSE(session.GetRuntime().quitRequested);
    session.TapKey(Key::Escape);
    EXPECT_TRUE(session.GetRuntime().quitRequested);
}

TEST_F(MainMenu, ANewerReleaseGlowsUntilATeacherHasReadOfItAndOnlyTeacherModeOpensIt)
{
    using Glimmerax::AccountServices::AppVersion::Version;
    Host<Glimmerax::AccountServices::AppVersion::AppVersionManager>().GetState().latestVersion.Set(
        Version::Parse("99.1.0"));
    // The notifier gets into the menu's scene through a scene installer, which has to be bound
    // before Open for the scene to be built with it.
    Application::Services().BindInstance(std::make_shared<std::vector<SceneInstaller>>(std::vector<SceneInstaller>{
        {.scene = SceneNames::MainMenu,
         .installers = {[](Container& scene) { UpdateNotifier::AppUpdateNotifierInstaller::Install(scene, true); }}}}));
    Open(SceneNames::MainMenu);
    const auto notifier = ScreenOf("Scenery").Find<Button>("appUpdateNotifier");
    const auto look = [] { return ScreenOf("Scenery").Find("appUpdateNotifierAnimator").GetText("state"); };
    EXPECT_TRUE(notifier.Visible());
    EXPECT_EQ(look(), "AvailableUpdate");

    session.Click(notifier);
    session.RunFor(0.6);
    EXPECT_EQ(NewestDialog(), "");
    EXPECT_EQ(look(), "AvailableUpdate");

    Host<TeacherMode>().SetActive(true);
    session.Click(notifier);
    session.RunFor(0.6);
    EXPECT_THAT(NewestDialog(), testing::HasSubstr("Version 99.1.0 of the game is out"));
    // Closing the news changes the animator's state, but the button itself stays.
    PressInNewestDialog("ok");
    EXPECT_EQ(NewestDialog(), "");
    EXPECT_EQ(look(), "AvailableUpdateSeen");
    EXPECT_TRUE(notifier.Visible());
}

TEST_F(MainMenu, WearsThePedestalColourAndTheDecorThatItsSettingsName)
{
    Application::Services().BindInstance(std::make_shared<MainMenuSettings>(MainMenuSettings{
        .pedestalColor = {1, 0.5F, 0.25F, 0.8F}, .decorResourcePath = "Screens/Account/Decor/Fireflies"}));
    Open(SceneNames::MainMenu);
    const auto pedestal = Menu().Find("pedestal");
    // The first three parts become the tint in hex: 1 is ff, 0.5 of 255 is 127.5, rounded to 128
    // or 80, and 0.25 is 63.75, rounded to 64 or 40. The fourth, 0.8, stays out of the tint and
    // becomes the control's opacity.
    EXPECT_THAT(pedestal.GetText("source"), testing::EndsWith("Images/Account/Pedestal?fit&tint=ff8040"));
    EXPECT_FLOAT_EQ(pedestal.Opacity(), 0.8F);
    const auto decor = Scenes().FindObject("Decor");
    ASSERT_TRUE(decor);
    EXPECT_TRUE(decor->GetComponent<ControlScreen>());
}

TEST_F(MainMenu, TheDecorsFirefliesDriftByWholePixelsAndGlimmerInStepsTogether)
{
    Application::Services().BindInstance(
        std::make_shared<MainMenuSettings>(MainMenuSettings{.decorResourcePath = "Screens/Account/Decor/Fireflies"}));
    Open(SceneNames::MainMenu);
    const auto* decor = Scenes().FindObject("Decor")->GetComponent<ControlScreen>();
    std::vector<std::set<std::pair<double, double>>> looks(8);
    std::vector<std::pair<double, double>> last(8);
    int framesWithAChange = 0;
    for (int frame = 0; frame < 180; ++frame) {
        session.Step();
        bool changed = false;
        for (int index = 0; index < 8; ++index) {
            const auto firefly = decor->Find("firefly" + std::to_string(index));
            const std::pair look{firefly.GetNumber("y"), firefly.GetNumber("opacity")};
            EXPECT_EQ(look.first, std::round(look.first)) << frame;
            // Opacity has to be a multiple of 1/16: 0.4375 passes as 7 sixteenths, and 0.45 fails
            // as 7.2.
            EXPECT_EQ(look.second * 16, std::round(look.second * 16)) << frame;
            // The first frame has none before it to differ from, so it does not count as a change.
            changed = changed || (frame > 0 && look != last[index]);
            last[index] = look;
            looks[index].insert(look);
        }
        framesWithAChange += changed ? 1 : 0;
    }
    // Each still moves and glimmers, but is painted again only when a pixel or a step of its glow changes, and all
    // of them change on the same beats: the frames between have nothing to paint.
    for (const auto& seen : looks) {
        EXPECT_GT(seen.size(), 10U);
        EXPECT_LT(seen.size(), 90U);
    }
    // More than 10 looks mean at least 10 changes for each firefly. Eight that changed on separate
    // frames would need 80 or more, so a limit of 40 holds only if they share beats.
    EXPECT_LE(framesWithAChange, 40);
}

TEST_F(MainMenu, WithoutSettingsThePedestalIsAsDrawnAndThereIsNoDecor)
{
    Open(SceneNames::MainMenu);
    // Nothing follows "fit" in the source, so no tint was added.
    EXPECT_THAT(Menu().Find("pedestal").GetText("source"), testing::EndsWith("Images/Account/Pedestal?fit"));
    EXPECT_FALSE(Scenes().FindObject("Decor"));
}

} // namespace
} // namespace Account::Login::Testing
