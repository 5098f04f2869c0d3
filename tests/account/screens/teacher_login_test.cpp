/*
 * Plays the teacher-only login screen against the offline stubs: a click signs in, the simulated
 * clock runs on, and the test reads which of three controls shows and how many play sessions were
 * started. The network stub's error flag and delay, set before the click, decide how the sign-in
 * goes.
 */
#include "account/screens/teacher_login.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

/// The teacher-only login mode, on the offline stubs.
class TeacherLogin : public LoginScene {
protected:
    TeacherLogin()
    {
        // Has to be set before the host starts, as the mode decides which flow the login scene
        // gets.
        loginMode = std::make_shared<LoginAccessMode>(LoginAccessMode{
            .name = "Offline",
            .defaultStartSceneController = std::make_shared<LoginAccessTeacherFlowControllerInstaller>()});
        StartHost("offline-teacher");
        Host<IUserTypeManager>().SetUserType(UserType::Teacher);
        Open(SceneNames::LoginAccess);
    }
    const ControlScreen& Menu() const { return ScreenOf("TeacherLogin"); }
    /// Which of the login button, the cancel button and the ring of dots show.
    std::string Showing() const
    {
        std::string showing;
        // Names come in the loop's order, so a login button beside the ring would read "login
        // spinner".
        for (const char* part : {"login", "cancel", "spinner"}) {
            if (Menu().Find(part).Visible())
                showing += showing.empty() ? part : std::string{" "} + part;
        }
        return showing;
    }
};

TEST_F(TeacherLogin, OneButtonSignsInAndStartsTheTeachersPlay)
{
    EXPECT_EQ(Scenes().FindObject("UserTypeSelection"), nullptr);
    EXPECT_EQ(Showing(), "login");
    session.Click(Menu().Find("login"));
    EXPECT_EQ(Showing(), "spinner");
    session.RunFor(1);
    EXPECT_TRUE(Host<LoginAccess::ILoginAccessController>().LoggedIn());
    EXPECT_EQ(playSessions.starts, 1);

    // Next time the stored session goes straight on.
    Open(SceneNames::LoginAccess);
    // The count was 1 after the click; opening the scene again adds one without another.
    EXPECT_EQ(playSessions.starts, 2);
}

TEST_F(TeacherLogin, AFailedSignInIsToldAndOfferedAgain)
{
    expectedProblems = {"Emulated network error"};
    network->networkError = true;
    session.Click(Menu().Find("login"));
    session.RunFor(1);
    EXPECT_EQ(NewestDialog(), " | There is no internet connection. Check the connection and try again.");
    // With the dialog up, all three are hidden; closing it brings the button back.
    EXPECT_EQ(Showing(), "");
    PressInNewestDialog("ok");
    EXPECT_EQ(Showing(), "login");
    EXPECT_EQ(playSessions.starts, 0);
}

TEST_F(TeacherLogin, ASlowSignInCanBeStoppedAndTriedAgain)
{
    network->delay = 10;
    session.Click(Menu().Find("login"));
    // Well short of the 10 s answer, but long enough for the ring to give way to the cancel
    // button.
    session.RunFor(2.5);
    EXPECT_EQ(Showing(), "cancel");
    session.Click(Menu().Find("cancel"));
    session.RunFor(0.5);
    EXPECT_EQ(Showing(), "login");
    EXPECT_TRUE(session.Logged("Login cancelled"));
    EXPECT_FALSE(Host<LoginAccess::ILoginAccessController>().LoggedIn());

    network->delay = 0.1F;
    session.Click(Menu().Find("login"));
    session.RunFor(1);
    EXPECT_EQ(playSessions.starts, 1);
}

} // namespace
} // namespace Account::Login::Testing
