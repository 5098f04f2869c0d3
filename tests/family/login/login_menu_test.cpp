/*
 * Drives the login menu from launch to ending against stub services, with a controller that counts
 * sign-in attempts and cancellations instead of carrying them out. The fixture wires that
 * controller into the manager and collects the menu's endings as words, so a test can check both
 * which ending came and that it came once. Tests open the menu, let session time pass, then click
 * controls or raise the controller's events by hand to play the browser's part. They cover the web
 * page, the accounts found on the device, failures on the way and the address the page is given.
 */
#include "engine/application.h"
#include "engine/time.h"
#include "family/login/login_menu.h"
#include "tests/family/stub_environment.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

using Actions = LoginScreenLaunchData::Actions;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The stub controller, whose browser sign-in waits until the test tells of its end.
struct WaitingLogin : Login::LoginAccessControllerStub {
    using LoginAccessControllerStub::LoginAccessControllerStub;
    // Counting is all it does, so an attempt stays pending until a test raises the success or
    // failure event itself.
    void AttemptAuthenticate() override { ++attempts; }
    void CancelAttempt() override { ++cancels; }
    int attempts = 0;
    int cancels = 0;
};

// The name serves as both username and display name, so it is copied twice, while the uuid is used
// once and can be moved.
SharedLoginUser RealAccount(std::string uuid, std::string name)
{
    return {.username = name,
            .uuid = std::move(uuid),
            .name = name,
            .oauth = SharedLoginOauthData{0, "id-token", "device-secret"},
            .environment = "stub"};
}

class LoginMenus : public StubEnvironment {
protected:
    // The controller is created by its member initializer, which runs before this body, so it
    // exists when it is handed over as the implementation. Both endpoints already carry a query,
    // which is why the tests expect further parameters to be joined with "&".
    LoginMenus()
    {
        manager.LoginAccessController = std::make_shared<Login::LoginAccessControllerProxy>();
        manager.LoginAccessController->SetImplementation(login);
        manager.GetBackendSettings().loginEndPoint = "https://login.test/page?screen=login";
        manager.GetBackendSettings().signupEndPoint = "https://login.test/page?screen=signup";
    }

    // Replaces both callbacks of the launch, so whatever a test sets there is lost. They are in
    // place before Initialize, and the screen pointer is taken before it too, so an ending or a
    // change of controls during Initialize is already seen.
    BrimloFamilyLoginMenuController& Open(LoginMenuLaunch launch)
    {
        launch.onLoginSuccess = [this] { endings.push_back("success"); };
        launch.onLoginFailed = [this] { endings.push_back("failed"); };
        auto& menu = LoginMenu::Build(Root().CreateChild("LoginMenu"), manager);
        screen = &menu.Object().GetComponent<ControlScreen>()->Root();
        menu.Initialize(std::move(launch));
        return menu;
    }
    // Valid only after Open, since the screen pointer is null until then, and only while that menu
    // lives. Opening another menu points it to the new screen.
    bool Shows(const char* item) const { return screen->Find(item).GetFlag("visible"); }
    std::string TextOf(const char* item) const { return screen->Find(item).GetText("text"); }

    std::shared_ptr<WaitingLogin> login =
        std::make_shared<WaitingLogin>(sharedLogins, *familySession, stubSettings.token);
    const Control* screen = nullptr;
    std::vector<std::string> endings;
};

TEST_F(LoginMenus, TheWebLoginOpensItsPageAndOnADesktopOffersToCancelAfterFourSeconds)
{
    Open({.destination = Actions::Login, .skipSharedLogin = true});
    // Half a second in, nothing has opened; the second half brings the total to one second and the
    // attempt with it.
    session.RunFor(0.5);
    EXPECT_EQ(login->attempts, 0) << "the browser opens after a short pause";
    session.RunFor(0.5);
    EXPECT_EQ(login->attempts, 1);
    EXPECT_THAT(manager.GetBackendSettings().oauthSettings.authorizationEndpoint,
                testing::StartsWith("https://login.test/page?screen=login&appName=Algebra&appVersion="));
    EXPECT_TRUE(Shows("webSpinner"));
    // Its ring turns in steps, a few frames each, so that the window paints it in only some of its frames.
    const auto ring = screen->Find("webSpinner");
    // Counts the frames in which the angle changed, not the angle covered. Between 15 and 25
    // changes in a second's worth of frames proves that the ring moves, yet not smoothly at every
    // frame.
    int steps = 0;
    for (int frame = 0; frame < Engine::Time::FramesPerSecond; ++frame) {
        const double before = ring.GetNumber("rotation");
        session.Step();
        steps += ring.GetNumber("rotation") != before ? 1 : 0;
    }
    EXPECT_GE(steps, 15);
    EXPECT_LE(steps, 25);
    // About two seconds have passed here and about five after the next run, one on each side of
    // the four-second mark.
    EXPECT_FALSE(Shows("cancelButton"));
    const Rect waiting = session.BoundsOf(screen->Find("webLogin"));
    session.RunFor(3);
    ASSERT_TRUE(Shows("cancelButton"));
    EXPECT_EQ(session.BoundsOf(screen->Find("webLogin")), waiting) << "the panel had kept the button's room";

    // A login asked for by name has nothing else to offer: cancel ends the menu, with the family still anonymous.
    session.Click(screen->Find("cancelButton"));
    session.RunFor(0.5);
    EXPECT_EQ(login->cancels, 1);
    EXPECT_THAT(endings, ElementsAre("failed"));
    EXPECT_EQ(login->attempts, 1);
}

TEST_F(LoginMenus, TheWebLoginStandsUprightAfterAScreenOnItsSideWhileTheChoicesTakeItAsItIs)
{
    const struct {
        Actions destination;
        bool upright;
    } cases[] = {{Actions::Login, true}, {Actions::Signup, true}, {Actions::ChooseSignupLoginOrSkip, false}};
    // Each round turns the screen on its side first, so an upright result can only come from the
    // menu. The menu and its requests are cleared at the end, with two frames to settle, so that
    // one case does not carry over into the next.
    for (const auto& c : cases) {
        // As after the game, which holds the screen on its side.
        session.Await(manager.screenOrientation->ForceLandscape());
        auto& menu = Open({.destination = c.destination, .skipSharedLogin = true});
        session.RunFor(1);
        EXPECT_EQ(Engine::Screen::Size().y > Engine::Screen::Size().x, c.upright) << NameOf(c.destination);
        menu.Object().Destroy();
        dialogs.DestroyAllRequests();
        session.StepFrames(2);
    }
}

TEST_F(LoginMenus, AFailedSignInIsToldAndRetried)
{
    Open({.destination = Actions::Signup, .skipSharedLogin = true});
    session.RunFor(1);
    // Plays the browser's failure, since the counting controller never reports one by itself.
    login->OnFailedAuthentication().Raise("The token request failed: Request timeout");
    session.Step();
    EXPECT_TRUE(Shows("message"));
    // The technical reason stays out of the text shown to the player.
    EXPECT_THAT(TextOf("message"), Not(HasSubstr("Request timeout")));
    EXPECT_TRUE(Shows("retryButton"));
    EXPECT_FALSE(Shows("webSpinner"));
    // The failure by itself cancels the pending attempt, before any button is pressed.
    EXPECT_EQ(login->cancels, 1);

    session.Click(screen->Find("retryButton"));
    session.RunFor(1);
    EXPECT_EQ(login->attempts, 2);
    // The retry returns to the sign-up page it began with, not to the login page, and no ending is
    // reported in between.
    EXPECT_THAT(manager.GetBackendSettings().oauthSettings.authorizationEndpoint, HasSubstr("?screen=signup&appName="));
    EXPECT_THAT(endings, IsEmpty());
}

/// A family profile service out of reach.
struct UnreachableProfiles : Profiles::Service::ProfileServiceStub {
    // There is no co_await or co_return here, so this is a plain function: the exception leaves
    // the call itself and no task is ever returned.
    Engine::Task<std::vector<Brimlo::Profiles::ProfilePtr>> GetProfiles(Engine::CancellationToken) override
    {
        throw Engine::IOException{"The profile service is out of reach"};
    }
};

TEST_F(LoginMenus, AFamilySignedInWhoseChildrenCannotBeReadGoesOnRatherThanSignInAgain)
{
    UnreachableProfiles unreachable;
    manager.ProfileManager =
        std::make_shared<Profiles::Synchronization::SyncProfileManager>(plainProfiles, unreachable, synchronizers);
    Open({.destination = Actions::Login, .skipSharedLogin = true});
    session.RunFor(1);
    ASSERT_EQ(login->attempts, 1);
    login->OnSuccessfulAuthentication().Raise(stubSettings.token);
    // The failed read shows up as a dialog, awaited for at most five seconds. Escape dismisses it,
    // and only then is the ending checked.
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 5));
    session.TapKey(Engine::Key::Escape);
    session.RunFor(1);
    EXPECT_TRUE(login->LoggedIn());
    EXPECT_THAT(endings, ElementsAre("success"));
    EXPECT_EQ(login->attempts, 1) << "the browser does not open again";
}

TEST_F(LoginMenus, AFamilySignedInThroughTheDevicesAccountWhoseChildrenCannotBeReadGoesOn)
{
    UnreachableProfiles unreachable;
    manager.ProfileManager =
        std::make_shared<Profiles::Synchronization::SyncProfileManager>(plainProfiles, unreachable, synchronizers);
    sharedLogins->SetUsersListJson(Engine::ToJsonText(SharedLoginUsersList{{RealAccount("u-1", "ann")}, {}}));
    // The account's sign-in goes through; reading the family's children does not.
    login->userId = "u-1";
    // Unlike the test before, this one leaves the account list on, so the sign-in starts from the
    // continue button and not from a browser event.
    Open({.destination = Actions::SharedLoginOnly});
    session.Step();
    ASSERT_EQ(TextOf("username"), "ann");
    session.Click(screen->Find("continueButton"));
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 5));
    session.TapKey(Engine::Key::Escape);
    session.RunFor(1);
    EXPECT_TRUE(login->LoggedIn());
    EXPECT_THAT(endings, ElementsAre("success")) << "a failed ending makes an anonymous account over the signed-in one";
}

TEST_F(LoginMenus, TheWebPageIsToldTheLanguageTheCookieAndTheAnonymousAccountToTakeOver)
{
    familySession->Data.userData = UserData{User{.uuid = "s-1", .username = "stub_user_1"}};
    familySession->Data.token = AuthorizationToken{"a.b.c", 3600, "", "", ""};
    // The first case adds "&prompt=login" to the endpoint. The second endpoint has it already, so
    // only the account's parameters follow. The third asks for sign-up, where no prompt is added
    // even though the cookie is to be ignored: "&stubUser=true" comes straight after the version.
    const struct {
        bool signUp;
        bool ignoreCookie;
        std::string endpoint;
        std::string ends;
    } cases[] = {
        {false, true, "https://login.test/page?screen=login",
         "&prompt=login&stubUser=true&stubUserId=s-1&stubUserToken=a.b.c"},
        {false, true, "https://login.test/page?screen=login&prompt=login", "&stubUserToken=a.b.c"},
        {true, true, "https://login.test/page?screen=signup",
         "&appVersion=" + Glimmerax::Engine::Application::Version() +
             "&stubUser=true&stubUserId=s-1&stubUserToken=a.b.c"},
    };
    for (const auto& c : cases) {
        (c.signUp ? manager.GetBackendSettings().signupEndPoint : manager.GetBackendSettings().loginEndPoint) =
            c.endpoint;
        const auto url = LoginScreenViewController::WebLoginUrl(manager, c.signUp, c.ignoreCookie);
        EXPECT_THAT(url, EndsWith(c.ends)) << c.endpoint;
        // First and last position agree when the text occurs once, and also when it is absent, as
        // both searches then give npos. The one check thus fits the sign-up case too.
        EXPECT_EQ(url.find("&prompt=login"), url.rfind("&prompt=login")) << c.endpoint;
        EXPECT_THAT(url, Not(HasSubstr("&lang="))) << "English is the page's own";
    }
    // The token stays set, so it is the missing user data alone that keeps the account out of the
    // address.
    familySession->Data.userData.reset();
    EXPECT_THAT(LoginScreenViewController::WebLoginUrl(manager, false, false), Not(HasSubstr("stubUser")));
}

TEST_F(LoginMenus, TheDevicesAccountsAreOfferedOneByOneExceptTheOneSignedIn)
{
    sharedLogins->SetUsersListJson(Engine::ToJsonText(
        SharedLoginUsersList{{RealAccount("u-1", "ann"), RealAccount("u-2", "bo"), RealAccount("u-3", "cy")}, {}}));
    // The family is signed in as bo already: the list offers the other two.
    login->loggedIn = true;
    login->userId = "u-2";
    familySession->Data.userData = UserData{User{.uuid = "u-2", .username = "bo"}};
    // The accounts are offered although skipSharedLogin is set: with this destination the flag
    // does not hide them.
    Open({.destination = Actions::SharedLoginOnly, .skipSharedLogin = true});
    session.Step();
    ASSERT_TRUE(Shows("sharedLogin"));
    EXPECT_EQ(TextOf("username"), "ann");
    // Declining ann leads straight to cy, because bo, second in the list, is the one signed in.
    // Declining cy leaves nobody to offer, which closes the panel and ends the menu as failed.
    session.Click(screen->Find("dontUseAccountButton"));
    session.Step();
    EXPECT_EQ(TextOf("username"), "cy");
    session.Click(screen->Find("dontUseAccountButton"));
    session.Step();
    EXPECT_FALSE(Shows("sharedLogin"));
    EXPECT_THAT(endings, ElementsAre("failed"));
    EXPECT_EQ(std::ranges::count(analytics->events, "Shared Authentication Complete Without Logging In"), 1);
    EXPECT_EQ(std::ranges::count(analytics->events, "Reach Login Screen"), 0) << "SharedLoginOnly opens no browser";
}

TEST_F(LoginMenus, BothScreensCannotBeSkipped)
{
    // With neither screen left to show, opening throws, and neither callback is run.
    EXPECT_THROW(Open({.destination = Actions::Login, .skipSharedLogin = true, .skipWebLogin = true}),
                 Engine::ArgumentException);
    EXPECT_THAT(endings, IsEmpty());
}

TEST_F(LoginMenus, APageInTheBrowserDialogIsToldOfAndAnswersOnlyWhenClosed)
{
    BrimloFamilyManager::Instance = &manager;
    AddAuthenticationDialogProviders(Root().CreateChild("Dialogs"), dialogs);
    session.StepFrames(2);
    // The request comes back unfinished and is kept, so the test can look at it while the dialog
    // is open and await its result at the end.
    const auto shown = BrowserDialogExtension::RequestBrowserDialog(dialogs, "https://help.test/page");
    session.RunFor(0.5);
    ASSERT_EQ(OpenDialogs().size(), 1u);
    EXPECT_THAT(analytics->events, ElementsAre("Browser Dialog Shown"));
    // Escape neither completes the request nor counts as closing: the "Browser Dialog Closed"
    // event is expected only after the click on the button.
    session.TapKey(Key::Escape);
    session.RunFor(0.5);
    EXPECT_FALSE(shown.IsDone()) << "only its close button answers";
    session.Click(OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find("close"));
    EXPECT_EQ(session.Await(shown), BrowserDialogResult::ClosedByUser);
    EXPECT_THAT(analytics->events, ElementsAre("Browser Dialog Shown", "Browser Dialog Closed"));
    // The answer arrives before the dialog is checked to be gone, so it gets another half second
    // to leave the list.
    session.RunFor(0.5);
    EXPECT_THAT(OpenDialogs(), IsEmpty());
    BrimloFamilyManager::Instance = nullptr;
}

} // namespace
} // namespace Family::Testing
