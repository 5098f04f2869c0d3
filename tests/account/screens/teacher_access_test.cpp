/*
 * Drives the main menu's teacher-mode toggle and its code keypad by clicks, keys and simulated
 * time, then reads the keypad, the mode and the toggle's picture. The fixture binds the codes,
 * starts the host and opens the menu, so each test begins with Open. Later tests go round the
 * toggle: they ask the view controller for access directly, or hang a scene loader on a menu
 * button, and check what ends a pending request and what a granted one leads to.
 */
#include "account/screens/teacher_access.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

using TeacherAccess::TeacherModeViewController;

/// The main menu of a teacher whose teacher mode is off, with the scene's keypad and the codes 11111, 22222 and the
/// reset code 33333.
class TeacherAccessGate : public LoginScene {
protected:
    void Open(std::vector<int> codes = {11111, 22222, 33333})
    {
        // The codes are bound before the host starts, so that they are there for whatever it
        // builds from them.
        Application::Services().BindInstance(
            std::make_shared<TeacherMode::Settings>(TeacherMode::Settings{.codes = std::move(codes)}));
        StartHost("offline-teacher");
        LoginScene::Open(SceneNames::MainMenu);
    }

    const ControlScreen& Keypad() const { return ScreenOf("TeacherCode"); }
    bool KeypadShown() const { return Keypad().Find("overlay").Visible(); }
    TeacherMode& Mode() { return Host<TeacherMode>(); }
    /// Presses the keys one by one; the keys run 1 to 9, then 0.
    void Type(const std::string& digits)
    {
        const auto keys = Keypad().Find<List>("keys");
        // Maps a digit to its place in the list: '1' gives (1 + 9) % 10 = 0, '9' gives 8 and '0'
        // gives 9, the last key.
        for (const char digit : digits)
            session.Click(keys.At((digit - '0' + 9) % 10).Entry().Find("key"));
        session.RunFor(0.1);
    }
    std::string Typed() const { return Keypad().Find<Engine::Text>("input").Value(); }
    void PressToggle()
    {
        session.Click(ScreenOf("MainMenu").Find("teacherMode"));
        session.RunFor(0.5);
    }
    std::string TogglePicture() const { return ScreenOf("MainMenu").Find("teacherModeImage").GetText("path"); }
};

TEST_F(TeacherAccessGate, ARightCodeSwitchesTeacherModeOnAndAWrongOneOrClosingLeavesItOff)
{
    Open();
    EXPECT_EQ(TogglePicture(), "Images/Account/TeacherOff");
    EXPECT_FALSE(KeypadShown());

    PressToggle();
    ASSERT_TRUE(KeypadShown());
    EXPECT_EQ(Keypad().Find<Engine::Text>("explanation").Value(), "Teacher code");
    Type("12345");
    EXPECT_TRUE(KeypadShown());
    EXPECT_FALSE(Mode().Active());
    session.Click(Keypad().Find("close"));
    session.RunFor(0.5);
    EXPECT_FALSE(KeypadShown());
    EXPECT_FALSE(Mode().Active());
    EXPECT_EQ(TogglePicture(), "Images/Account/TeacherOff");

    PressToggle();
    EXPECT_EQ(Typed(), "");
    Type("22222");
    session.RunFor(0.5);
    EXPECT_FALSE(KeypadShown());
    EXPECT_TRUE(Mode().Active());
    EXPECT_EQ(TogglePicture(), "Images/Account/TeacherOn");

    // Off asks for nothing; on again shows that the second code is now in force.
    PressToggle();
    EXPECT_FALSE(KeypadShown());
    EXPECT_FALSE(Mode().Active());
    PressToggle();
    // The number is the place of the code in force, counted from 1; the first code shows none.
    EXPECT_EQ(Keypad().Find<Engine::Text>("explanation").Value(), "Teacher code: 2");
    // The first code has stopped working now that the second is in force.
    Type("11111");
    EXPECT_FALSE(Mode().Active());
    // A superset check, so other events may be recorded in between and the order does not count.
    EXPECT_THAT(analytics.events,
                testing::IsSupersetOf({"Toggle Teacher Mode enable=True", "Toggle Teacher Mode enable=False"}));

    // A sign-in switches it as the toggle shows.
    Mode().SetActive(true);
    // The mode was changed without a click, so the picture has to follow the mode itself.
    session.StepFrames(2);
    EXPECT_EQ(TogglePicture(), "Images/Account/TeacherOn");
}

TEST_F(TeacherAccessGate, AHammeredKeypadTakesFiveDigitsAndItsDeleteKeyClearsThemAll)
{
    Open();
    PressToggle();
    Type("9876543");
    // Seven keys were pressed; the first five count and the last two are dropped.
    EXPECT_EQ(Typed(), "98765");
    session.Click(Keypad().Find("clear"));
    session.RunFor(0.1);
    EXPECT_EQ(Typed(), "");
    // The reset code switches the mode on too, though the first code is the one in force.
    Type("33333");
    session.RunFor(0.5);
    EXPECT_TRUE(Mode().Active());
}

TEST_F(TeacherAccessGate, AnEmptyKeypadNeverPassesEvenForTheCodeZero)
{
    Open({0, 11111});
    PressToggle();
    // Time passes with nothing typed. Were empty input read as the number 0, it would match the
    // first code here.
    session.RunFor(1);
    EXPECT_TRUE(KeypadShown());
    EXPECT_FALSE(Mode().Active());
    // One digit is enough when it equals the code as a number; nothing waits for a fifth.
    Type("0");
    session.RunFor(0.5);
    EXPECT_TRUE(Mode().Active());
}

TEST_F(TeacherAccessGate, SpaceANewerRequestOrTheCallerGiveUpARequestAndOnlyItsOwn)
{
    Open();
    auto& teacherAccess = Host<TeacherModeViewController>();
    CancellationTokenSource caller;
    auto first = teacherAccess.RequestAccess(caller.Token());
    session.RunFor(0.5);
    auto second = teacherAccess.RequestAccess({});
    session.RunFor(0.5);
    // Settle turns the task's end into an outcome, so a cancellation can be tested without being
    // thrown here. The caller's token is still uncancelled: it was the second request that ended
    // the first.
    EXPECT_TRUE(session.Await(Settle(std::move(first))).Canceled());
    // The first request's end left the second one pending, with the keypad up.
    EXPECT_TRUE(teacherAccess.RequestPending());
    EXPECT_TRUE(KeypadShown());

    // The second request has an empty token, so the space key is what ends it.
    session.TapKey(Key::Space);
    session.RunFor(0.5);
    EXPECT_TRUE(session.Await(Settle(std::move(second))).Canceled());
    EXPECT_FALSE(teacherAccess.RequestPending());
    EXPECT_FALSE(KeypadShown());

    auto third = teacherAccess.RequestAccess(caller.Token());
    session.RunFor(0.5);
    caller.Cancel();
    session.RunFor(0.5);
    EXPECT_TRUE(session.Await(Settle(std::move(third))).Canceled());
    EXPECT_FALSE(KeypadShown());
    EXPECT_FALSE(Mode().Active());
}

TEST_F(TeacherAccessGate, InTeacherModeARequestPassesWithoutTheKeypad)
{
    Open();
    Mode().SetActive(true);
    auto request = Host<TeacherModeViewController>().RequestAccess({});
    EXPECT_TRUE(session.Await(Settle(std::move(request))).Succeeded());
    EXPECT_FALSE(KeypadShown());
}

TEST_F(TeacherAccessGate, ASceneLoaderOpensItsSceneOnlyThroughTheKeypadAndOnce)
{
    Open();
    // The legal button lends itself to the loader here, without the legal information that it opens.
    Scenes().FindObject("LegalPager")->Destroy();
    std::vector<std::string> loads;
    auto& loader =
        Scenes()
            .FindObject("MainMenu")
            ->CreateChild("ManageProfiles")
            .AddComponent<TeacherAccess::TeacherModeSceneLoader>(
                Host<TeacherModeViewController>(), Mode(), Host<Glimmerax::Transitions::ITransitionerManager>(),
                [&loads](std::string scene) {
                    // Notes the name and reports success without loading anything, so the menu
                    // stays and can be pressed again.
                    loads.push_back(std::move(scene));
                    return Engine::CompletedTask();
                },
                ScreenOf("MainMenu").Find<Button>("legal"), "ProfileManagement");
    session.RunFor(0.1);
    const auto press = [this] {
        session.Click(ScreenOf("MainMenu").Find("legal"));
        session.RunFor(0.5);
    };

    press();
    ASSERT_TRUE(KeypadShown());
    session.Click(Keypad().Find("close"));
    session.RunFor(0.5);
    EXPECT_FALSE(loader.RequestInProgress());
    EXPECT_TRUE(loads.empty());

    press();
    Type("11111");
    session.RunFor(0.5);
    EXPECT_EQ(loads, std::vector<std::string>{"ProfileManagement"});
    // Asking gives access, not teacher mode; the loader stays busy until its scene replaces it.
    EXPECT_FALSE(Mode().Active());
    press();
    EXPECT_FALSE(KeypadShown());
    EXPECT_EQ(loads.size(), 1U);
}

} // namespace
} // namespace Account::Login::Testing
