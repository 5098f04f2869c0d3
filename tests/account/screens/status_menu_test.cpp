/*
 * Plays the user block, the status menus and the flows that start there: signing out, resetting
 * progress, sending a report and quitting. The fixture starts the host, binds what a test wants to
 * control, optionally signs in and then opens the main menu; helpers click, run the session for a
 * while and read back what shows. Session types with scripted failures can take the place of the
 * host's login controller, and they count calls so that a test can tell a retry from a stopped
 * attempt. Several checks depend on how the helpers' waiting times compare with the delays in
 * those types.
 */
#include "account/analytics/account_diagnostics.h"
#include "account/backend/backend_exceptions.h"
#include "account/screens/status_menu.h"
#include "engine/runtime.h"
#include "foundation/platform/deep_link_manager.h"
#include "profiles/model/profile.h"
#include "tests/account/screens/login_scene_fixture.h"
#include "tests/support/local_services.h"

namespace Account::Login::Testing {
namespace {

using StatusMenu::Views::LoginAccessStatusMenuView;

// The name is what the user block and the sign-out question show, as in "Sign Noor out of this
// device?".
struct PupilRecord : Backend::UserBackend::IUserInfo {
    std::string Id() const override { return "noor"; }
    std::string UserName() const override { return "Noor"; }
};

/// A session that has expired and cannot be refreshed.
struct ExpiredSession : LoginAccess::ILoginAccessController {
    const Engine::Event<const LoginAccess::UserInfoPtr&>& OnCurrentUserChanged() const override { return changed; }
    LoginAccess::UserInfoPtr CurrentUser() const override { return user; }
    bool LoggedIn() const override { return user != nullptr; }
    bool LoggingIn() const override { return false; }
    bool SessionExpired() const override { return true; }
    // Counts the attempt before it waits, so one that is stopped during the 0.2 s is counted too.
    // It has no successful end.
    Engine::Task<LoginAccess::UserInfoPtr> RefreshSession(Engine::CancellationToken cancellation) override
    {
        ++refreshes;
        co_await Engine::Delay(0.2, cancellation);
        throw std::runtime_error{"The refresh token was refused"};
    }
    Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken) override { co_return user; }
    Engine::Task<LoginAccess::UserInfoPtr> Logout(Engine::CancellationToken, bool) override
    {
        // The user is cleared before the event is raised, so a listener that asks for the current
        // user already finds nobody.
        auto gone = std::exchange(user, nullptr);
        changed.Raise(nullptr);
        co_return gone;
    }
    void LoadSession() override {}

    Engine::Event<const LoginAccess::UserInfoPtr&> changed;
    LoginAccess::UserInfoPtr user = std::make_shared<PupilRecord>();
    int refreshes = 0;
};

/// A session whose sign-outs fail as often as asked, slowly, and that can be signed out by force.
struct RefusingSession : LoginAccess::ILoginAccessController, ILoginAccessForceLogoutController {
    const Engine::Event<const LoginAccess::UserInfoPtr&>& OnCurrentUserChanged() const override { return changed; }
    LoginAccess::UserInfoPtr CurrentUser() const override { return user; }
    bool LoggedIn() const override { return user != nullptr; }
    bool LoggingIn() const override { return false; }
    bool SessionExpired() const override { return false; }
    Engine::Task<LoginAccess::UserInfoPtr> RefreshSession(Engine::CancellationToken) override { co_return user; }
    Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken) override { co_return user; }
    // The attempt is counted at its start, but a failure is used up only after the full second. An
    // attempt cancelled while it waits therefore adds to the logouts and leaves the failures as
    // they were.
    Engine::Task<LoginAccess::UserInfoPtr> Logout(Engine::CancellationToken cancellation, bool) override
    {
        ++logouts;
        co_await Engine::Delay(1, cancellation);
        if (failures > 0) {
            --failures;
            // The network error travels inside the login exception. The dialog's words about the
            // internet connection have to come from this inner cause, as the outer text speaks
            // only of synchronizing.
            throw LoginAccess::LoginAccessException{"Impossible to synchronize", std::make_exception_ptr(failure)};
        }
        co_return SignOut();
    }
    // Pays no heed to the remaining failures: it notes what is to become of the saves and signs
    // out at once.
    Engine::Task<LoginAccess::UserInfoPtr> ForceLogout(UnsynchronizedSaves saves) override
    {
        forced = saves;
        co_return SignOut();
    }
    void LoadSession() override {}
    // Shared by both ways of signing out. The user is gone before the listeners hear of it, and
    // the former user is returned.
    LoginAccess::UserInfoPtr SignOut()
    {
        auto gone = std::exchange(user, nullptr);
        changed.Raise(nullptr);
        return gone;
    }

    Engine::Event<const LoginAccess::UserInfoPtr&> changed;
    LoginAccess::UserInfoPtr user = std::make_shared<PupilRecord>();
    int failures = 0;
    Backend::BackendNetworkException failure{"No internet connection"};
    int logouts = 0;
    // Empty until a forced sign-out happens, so it also proves that none took place.
    std::optional<UnsynchronizedSaves> forced;
};

// Completes at once and only counts, which lets a test see both a missing reset and a repeated
// one.
struct RecordingReset : Profiles::IResetProgressionCommand {
    Engine::Task<> Execute(Engine::CancellationToken, Glimmerax::Commands::Progress) override
    {
        ++runs;
        co_return;
    }
    int runs = 0;
};

/// The main menu with its user block and status menus, the teacher code 11111.
class StatusMenus : public LoginScene {
protected:
    // Given an access controller, it binds that one and ignores signIn; the test then decides who
    // is signed in. An empty reportService leaves the settings without the report button.
    void Open(bool signIn = true, LoginAccess::ILoginAccessController* access = nullptr,
              const std::string& reportService = "")
    {
        Application::Services().BindInstance(
            std::make_shared<TeacherMode::Settings>(TeacherMode::Settings{.codes = {11111, 22222}}));
        StartHost("offline-teacher");
        // Bound by reference, so the fixture keeps the object and a test can read its count
        // afterwards.
        Application::Services().BindReference(reset).As<Profiles::IResetProgressionCommand>();
        // The reset button has to be held for two seconds, which the fill values in its test are
        // worked out from.
        Application::Services().BindInstance(std::make_shared<StatusMenu::Views::StatusMenuSettings>(
            StatusMenu::Views::StatusMenuSettings{.resetProgressionHoldSeconds = 2}));
        Diagnostics::DiagnosticsScriptableInstaller diagnostics;
        // The address has to be in place before the installer runs, and the installer before the
        // scene opens.
        diagnostics.reporterSettings.endPoint = reportService;
        diagnostics.Install(Application::Services());
        if (access)
            Application::Services().BindReference(*access).As<LoginAccess::ILoginAccessController>();
        else if (signIn)
            session.Await(Access().Login({}));
        LoginScene::Open(SceneNames::MainMenu);
    }

    LoginAccess::ILoginAccessController& Access() { return Host<LoginAccess::ILoginAccessController>(); }
    const ControlScreen& Block() const { return ScreenOf("UserBlock"); }
    // Gives the image path of the light: red with nobody signed in, green with a user, amber while
    // the sign-out question is open.
    std::string Light() const { return Block().Find("light").GetText("path"); }
    static const ControlScreen& Menu(const char* size) { return ScreenOf((std::string{"StatusMenu-"} + size).c_str()); }
    /// The size whose menu shows, or nothing.
    static std::string ShownMenu()
    {
        // Names are appended and not returned at the first hit, so two menus open together give
        // "bigsmall" and fail a comparison with either.
        std::string shown;
        for (const char* size : {"big", "medium", "small"})
            if (Menu(size).Root().Visible())
                shown += size;
        return shown;
    }
    void TapBlock()
    {
        session.Click(Block().Find("block"));
        session.RunFor(0.5);
    }
    void Tap(const char* size, const char* entry)
    {
        session.Click(Menu(size).Find(entry));
        session.RunFor(0.5);
    }
    RecordingReset reset;

    static const ControlScreen& LogoutDialog() { return ScreenOf("LogoutDialog"); }
    /// The title and message of the sign-out's question in the scene.
    static std::string Asked()
    {
        // Joined in the same "title | message" form as NewestDialog, so that the question in the
        // scene and the dialogs over it are compared alike.
        return LogoutDialog().Find<Engine::Text>("title").Value() + " | " +
               LogoutDialog().Find<Engine::Text>("message").Value();
    }
    void Answer(const char* button)
    {
        session.Click(LogoutDialog().Find(button));
        // Shorter than the one second a RefusingSession takes to sign out, so after "yes" that
        // attempt is still running when this returns.
        session.RunFor(0.6);
    }
    /// Opens the sign-out's question from the small menu, through the teacher code.
    void AskToSignOut()
    {
        // Works only outside teacher mode: in it the big menu would open, and no code would be
        // asked.
        TapBlock();
        Tap("small", "logout");
        Type("11111");
    }

    bool KeypadShown() const { return ScreenOf("TeacherCode").Find("overlay").Visible(); }
    void Type(const std::string& digits)
    {
        const auto keys = ScreenOf("TeacherCode").Find<List>("keys");
        // The keys run from 1 to 9 with 0 at the end. The digit 1 gives (1 + 9) % 10 = 0, 9 gives
        // 18 % 10 = 8 and 0 gives 9. Characters other than digits are not provided for.
        for (const char digit : digits)
            session.Click(keys.At((digit - '0' + 9) % 10).Entry().Find("key"));
        session.RunFor(0.5);
    }
};

TEST_F(StatusMenus, TheBlockShowsWhoIsSignedInAndSignedOutIsAnError)
{
    Open(false);
    EXPECT_TRUE(Block().Find("explanation").Visible());
    EXPECT_EQ(Block().Find<Engine::Text>("userName").Value(), "");
    EXPECT_EQ(Light(), "Images/Account/LightRed");

    // The sign-in happens with the scene already open, so the block has to follow the change by
    // itself.
    session.Await(Access().Login({}));
    session.RunFor(0.5);
    EXPECT_FALSE(Block().Find("explanation").Visible());
    EXPECT_NE(Block().Find<Engine::Text>("userName").Value(), "");
    EXPECT_EQ(Light(), "Images/Account/LightGreen");
}

TEST_F(StatusMenus, TheBlockJumpsWhenTappedAndSettlesBack)
{
    Open();
    const auto block = Block().Find("block");
    session.Click(block);
    session.RunFor(0.05);
    // Looked at 0.05 s after the click, in the middle of the jump; half a second later the scale
    // has to be exactly 1 again, with no remainder.
    EXPECT_GT(block.GetNumber("scale"), 1.05);
    session.RunFor(0.5);
    EXPECT_EQ(block.GetNumber("scale"), 1);
}

TEST_F(StatusMenus, TheBlockOpensTheMenuThatFitsTheUser)
{
    Open();
    auto& mode = Host<TeacherMode>();
    auto& userType = Host<IUserTypeManager>();
    struct Case {
        UserType type;
        bool teacherMode;
        const char* shown;
    };
    // The user type matters only in teacher mode, where a parent is treated like a teacher and a
    // student gets the medium menu. Outside it the menu is small for the three types.
    for (const auto& [type, teacherMode, shown] :
         {Case{UserType::Teacher, true, "big"}, Case{UserType::Parent, true, "big"},
          Case{UserType::Student, true, "medium"}, Case{UserType::Teacher, false, "small"},
          Case{UserType::Parent, false, "small"}, Case{UserType::Student, false, "small"}}) {
        userType.SetUserType(type);
        mode.SetActive(teacherMode);
        TapBlock();
        EXPECT_EQ(ShownMenu(), shown) << static_cast<int>(type) << " " << teacherMode;
        // Closed before the next round, so that its menu is chosen anew for the changed type and
        // mode.
        Tap(shown, "close");
        EXPECT_EQ(ShownMenu(), "");
    }
    // A menu that is switched off is not replaced by another size.
    userType.SetUserType(UserType::Teacher);
    mode.SetActive(true);
    Scenes().FindObject("StatusMenu-big")->GetComponent<LoginAccessStatusMenuView>()->SetEnabled(false);
    TapBlock();
    EXPECT_EQ(ShownMenu(), "");
}

TEST_F(StatusMenus, APupilCanBeChangedOnlyWhileOneIsShown)
{
    Open();
    Host<TeacherMode>().SetActive(true);
    auto& profiles = Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    ASSERT_EQ(profiles.Current(), nullptr);
    // Opens and closes the menu on each call, as the entry's visibility is wanted for a fresh
    // opening and not for a menu left open.
    const auto offered = [&] {
        TapBlock();
        const bool shown = Menu("big").Find("changeProfile").Visible();
        Tap("big", "close");
        return shown;
    };
    // A teacher with no pupil on the device, as one without a class, has nobody to change.
    EXPECT_FALSE(offered());
    // The menu offers the change once a profile is current, so the pupil is selected as well as
    // added.
    Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(
        profiles, std::make_shared<Brimlo::Profiles::Profile>("p1", "Noor"));
    session.RunFor(0.5);
    EXPECT_TRUE(offered());
}

TEST_F(StatusMenus, SigningOutGoesThroughTheTeacherCodeAndAConfirmation)
{
    Open();
    Host<TeacherMode>().SetActive(false);
    TapBlock();
    Tap("small", "logout");
    EXPECT_EQ(ShownMenu(), "");
    ASSERT_TRUE(KeypadShown());
    // The press gives the keypad alone: no sign-out dialog beside it.
    EXPECT_EQ(OpenDialogs().size(), 0U);
    // Matches neither of the two teacher codes, so the keypad stays and has to be closed by its
    // button. Closing it ends the request: the user remains signed in and the light stays green.
    Type("99999");
    session.Click(ScreenOf("TeacherCode").Find("close"));
    session.RunFor(0.5);
    EXPECT_TRUE(Access().LoggedIn());
    EXPECT_EQ(OpenDialogs().size(), 0U);
    EXPECT_EQ(Light(), "Images/Account/LightGreen");

    AskToSignOut();
    EXPECT_EQ(OpenDialogs().size(), 0U);
    ASSERT_TRUE(LogoutDialog().Root().Visible());
    EXPECT_THAT(Asked(), testing::StartsWith("Sign out | Sign "));
    EXPECT_EQ(Light(), "Images/Account/LightAmber");
    Answer("no");
    EXPECT_FALSE(LogoutDialog().Root().Visible());
    EXPECT_TRUE(Access().LoggedIn());
    EXPECT_EQ(Light(), "Images/Account/LightGreen");

    // In teacher mode the code is not asked again.
    Host<TeacherMode>().SetActive(true);
    TapBlock();
    Tap("big", "logout");
    EXPECT_FALSE(KeypadShown());
    ASSERT_TRUE(LogoutDialog().Root().Visible());
    // Teacher mode spares the code but not the question, which still has to be answered.
    Answer("yes");
    session.RunFor(2);
    EXPECT_FALSE(Access().LoggedIn());
    EXPECT_EQ(Light(), "Images/Account/LightRed");
    EXPECT_TRUE(Block().Find("explanation").Visible());
    // Nobody is left to sign out.
    TapBlock();
    // Teacher mode outlasts the sign-out, so the big menu still opens; only the entries that need
    // a user or a pupil are gone.
    ASSERT_EQ(ShownMenu(), "big");
    EXPECT_FALSE(Menu("big").Find("logout").Visible());
    EXPECT_FALSE(Menu("big").Find("changeProfile").Visible());
}

TEST_F(StatusMenus, AnExpiredSessionThatCannotBeRefreshedStillSignsOut)
{
    expectedProblems = {"The refresh token was refused"};
    ExpiredSession expired;
    Open(false, &expired);
    // Lets any refresh made at the start fail first. Its count is taken below, so that the test
    // measures the sign-out's refresh alone.
    session.RunFor(1);
    EXPECT_EQ(Block().Find<Engine::Text>("userName").Value(), "Noor");
    const int atStart = expired.refreshes;

    TapBlock();
    Tap("small", "logout");
    Type("11111");
    session.RunFor(0.5);
    // Asking to sign out tries one refresh. Its failure does not stop the flow: the question
    // follows, with the name of the expired user.
    EXPECT_EQ(expired.refreshes, atStart + 1);
    EXPECT_EQ(Asked(), "Sign out | Sign Noor out of this device?");
    Answer("yes");
    session.RunFor(1);
    EXPECT_EQ(expired.user, nullptr);
    EXPECT_EQ(Light(), "Images/Account/LightRed");
}

TEST_F(StatusMenus, AFailedSignOutIsToldAndTriedAgainOnceBeforeTheUserMaySignOutAnyway)
{
    expectedProblems = {"Impossible to synchronize"};
    RefusingSession refusing;
    Open(false, &refusing);
    const char* const noConnection = "Sign out | There is no internet connection. Check the connection and try again.";

    // Cancelled at the first error: nothing more is offered.
    refusing.failures = 1;
    AskToSignOut();
    Answer("yes");
    EXPECT_TRUE(LogoutDialog().Find("spinner").Visible());
    // The 0.6 s in Answer and this half second pass the one second after which the attempt fails,
    // so the error dialog takes the question's place.
    session.RunFor(0.5);
    EXPECT_FALSE(LogoutDialog().Root().Visible());
    EXPECT_EQ(NewestDialog(), noConnection);
    PressInNewestDialog("cancel");
    session.RunFor(1);
    EXPECT_EQ(OpenDialogs().size(), 0U);
    EXPECT_TRUE(refusing.LoggedIn());

    // Tried again under a dialog of its own; stopping it leaves only the offer to sign out anyway.
    refusing.failures = 1;
    AskToSignOut();
    Answer("yes");
    session.RunFor(0.5);
    PressInNewestDialog("ok");
    // This dialog belongs to the second attempt, and its "ok" stops that attempt. With no failures
    // left it would have succeeded after a second, so the user being still signed in shows that it
    // was cancelled.
    EXPECT_EQ(NewestDialog(), "Sign out | Signing out…");
    PressInNewestDialog("ok");
    EXPECT_THAT(NewestDialog(), testing::StartsWith("Sign out anyway? | "));
    PressInNewestDialog("cancel");
    EXPECT_EQ(OpenDialogs().size(), 0U);
    EXPECT_TRUE(refusing.LoggedIn());
    EXPECT_FALSE(refusing.forced);

    // The try again fails as well: signing out anyway loses what was not synchronised, as its warning says.
    refusing.failures = 2;
    AskToSignOut();
    Answer("yes");
    session.RunFor(0.5);
    PressInNewestDialog("ok");
    session.RunFor(1);
    EXPECT_THAT(NewestDialog(), testing::StartsWith("Sign out anyway? | "));
    PressInNewestDialog("ok");
    EXPECT_EQ(refusing.forced, UnsynchronizedSaves::Delete);
    EXPECT_FALSE(refusing.LoggedIn());
    // One attempt in the first round, then two in each of the others: 1 + 2 + 2 = 5. The stopped
    // retry is included, while the forced sign-out goes through another method and is not.
    EXPECT_EQ(refusing.logouts, 5);
}

TEST_F(StatusMenus, ClosingTheQuestionWhileTheSignOutRunsStopsIt)
{
    RefusingSession refusing;
    Open(false, &refusing);
    AskToSignOut();
    // Leaves the sign-out about 0.6 s into its one second, so the tap that follows meets it while
    // it runs.
    Answer("yes");
    // Beside the panel, on the overlay.
    session.Tap({5, 5});
    // Long enough for the attempt to have finished had it gone on; the user still being there
    // shows that the cancellation reached it.
    session.RunFor(1);
    EXPECT_FALSE(LogoutDialog().Root().Visible());
    EXPECT_TRUE(refusing.LoggedIn());
    EXPECT_EQ(refusing.logouts, 1);
    EXPECT_EQ(OpenDialogs().size(), 0U);
}

// With a hold of two seconds the fill grows by 0.5 a second and shrinks at the same pace after a
// release. One second held gives 0.5, half a second released leaves 0.25, and a further second
// brings it down to 0 without going below.
TEST_F(StatusMenus, TheProgressIsResetOnlyByHoldingTheButtonForItsWholeTimeAndOnce)
{
    Open();
    Host<TeacherMode>().SetActive(true);
    TapBlock();
    Tap("big", "settings");
    EXPECT_EQ(ShownMenu(), "");
    const auto& settings = ScreenOf("Settings");
    ASSERT_TRUE(settings.Root().Visible());
    const auto button = settings.Find("resetProgression");
    const auto fill = [&] { return settings.Find("resetFill").GetNumber("fill"); };
    const auto where = session.CenterOf(button);

    session.PressPointer(where);
    session.RunFor(1);
    EXPECT_NEAR(fill(), 0.5, 0.05);
    session.ReleasePointer(where);
    session.RunFor(0.5);
    EXPECT_NEAR(fill(), 0.25, 0.05);
    session.RunFor(1);
    EXPECT_EQ(fill(), 0);
    EXPECT_EQ(reset.runs, 0);

    session.PressPointer(where);
    // Slightly longer than the two seconds needed, so the reset runs during the hold and not at
    // the release.
    session.RunFor(2.2);
    session.ReleasePointer(where);
    session.RunFor(0.5);
    EXPECT_EQ(reset.runs, 1);
    // After a completed hold the fill stays full instead of draining, and the button takes no
    // second one.
    EXPECT_EQ(fill(), 1);
    // Without a reset at its end the button has done its work for good.
    session.PressPointer(where);
    session.RunFor(2.2);
    session.ReleasePointer(where);
    session.RunFor(0.2);
    EXPECT_EQ(reset.runs, 1);

    session.Click(settings.Find("close"));
    session.RunFor(0.5);
    EXPECT_FALSE(settings.Root().Visible());
}

TEST_F(StatusMenus, AReportGoesFromTheSettingsOnlyAfterTheTeacherCodeAndAYes)
{
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    Open(true, nullptr, services.backendUrl + Diagnostics::ReportRoute);
    session.networkPace = std::chrono::milliseconds{15};
    const auto& settings = ScreenOf("Settings");
    // Only teacher mode offers the settings; the code is asked of whoever is at the screen once it has ended.
    const auto sendReport = [&](bool teacherMode = false) {
        Host<TeacherMode>().SetActive(true);
        TapBlock();
        Tap("big", "settings");
        ASSERT_TRUE(settings.Root().Visible());
        Host<TeacherMode>().SetActive(teacherMode);
        ASSERT_TRUE(settings.Find("sendReport").Visible());
        session.Click(settings.Find("sendReport"));
        session.RunFor(0.5);
        EXPECT_FALSE(settings.Root().Visible());
    };
    sendReport();
    ASSERT_TRUE(KeypadShown());
    session.Click(ScreenOf("TeacherCode").Find("close"));
    session.RunFor(0.5);
    EXPECT_EQ(OpenDialogs().size(), 0U);

    sendReport();
    Type("11111");
    // The right code leads to a question and not yet to a report; cancelling it sends nothing.
    EXPECT_THAT(NewestDialog(), testing::StartsWith("Send a report | Send a report on how the game runs"));
    PressInNewestDialog("cancel");
    EXPECT_EQ(OpenDialogs().size(), 0U);

    sendReport(true);
    EXPECT_FALSE(KeypadShown());
    PressInNewestDialog("ok");
    // The report goes to the running local service, so the thanks are awaited for up to 20 s and
    // not after a fixed time.
    ASSERT_TRUE(session.RunUntil([] { return NewestDialog().find("Thank you") != std::string::npos; }, 20))
        << NewestDialog();
    const auto answer = session.Await(session.Network().Send({.url = services.backendUrl + "/control/diagnostics"}));
    const auto reports = Engine::ParseJson(answer.body);
    ASSERT_FALSE(reports.empty());
    // The service may hold reports from before, so the last one is examined.
    const auto& fields = reports.back()["fields"];
    // The message names the scene the report was sent from.
    EXPECT_EQ(fields["message"], "Sent from " + std::string{SceneNames::MainMenu});
    EXPECT_EQ(fields["userType"], "Teacher");
    EXPECT_TRUE(fields.contains("userId"));
}

TEST_F(StatusMenus, WithoutAReportServiceTheSettingsOfferNoReport)
{
    Open();
    Host<TeacherMode>().SetActive(true);
    TapBlock();
    Tap("big", "settings");
    ASSERT_TRUE(ScreenOf("Settings").Root().Visible());
    EXPECT_FALSE(ScreenOf("Settings").Find("sendReport").Visible());
}

TEST_F(StatusMenus, ALinkThatNamesDiagnosticsSendsAReportWithoutAsking)
{
    Open();
    session.RunFor(0.5);
    // A link that does not name diagnostics serves as the counterpart: it opens no dialog.
    com::brimlo::deeplink::DeepLinkManager::ManualDeepLinkActivation().Raise("glimmerax://classes");
    session.RunFor(1);
    EXPECT_EQ(OpenDialogs().size(), 0U);

    com::brimlo::deeplink::DeepLinkManager::ManualDeepLinkActivation().Raise("glimmerax://diagnostics");
    session.RunFor(1);
    // Exactly one dialog, and it already tells the outcome: neither the keypad nor the question
    // came before it.
    ASSERT_EQ(OpenDialogs().size(), 1U);
    EXPECT_THAT(NewestDialog(), testing::StartsWith("Send a report | There is no internet connection"));
}

TEST_F(StatusMenus, QuittingAsksFirstAndTellsAnalyticsBeforeTheProgramEnds)
{
    Open();
    const auto& dialog = ScreenOf("ApplicationQuitDialog");
    // Goes from the user block to the chosen button, so both answers take the same path. Its
    // ASSERT leaves only the lambda.
    const auto answer = [&](const char* button) {
        TapBlock();
        Tap("small", "quit");
        EXPECT_EQ(ShownMenu(), "");
        ASSERT_TRUE(dialog.Root().Visible());
        EXPECT_EQ(dialog.Find<Engine::Text>("title").Value() + " | " + dialog.Find<Engine::Text>("message").Value(),
                  "Leaving already? | Do you want to close the game?");
        session.Click(dialog.Find(button));
        session.RunFor(0.5);
    };
    answer("no");
    EXPECT_FALSE(dialog.Root().Visible());
    // Quitting only raises a flag in the headless runtime, so the test goes on and can still read
    // the events recorded before the end.
    EXPECT_FALSE(Runtime::Current().quitRequested);
    EXPECT_THAT(analytics.events, testing::Not(testing::Contains("Quit Application")));

    answer("yes");
    EXPECT_TRUE(Runtime::Current().quitRequested);
    EXPECT_THAT(analytics.events, testing::Contains("Quit Application"));
}

} // namespace
} // namespace Account::Login::Testing
namespace Account::Login::Testing {
namespace {

// Stops on purpose with the keypad open and the sign-out still waiting for its code, so that the
// teardown meets an unfinished request.
TEST_F(StatusMenus, AProgramThatQuitsWhileTheKeypadAsksForTheCodeOfASignOutLeavesNothingOfItsScene)
{
    Open();
    TapBlock();
    Tap("small", "logout");
    ASSERT_TRUE(KeypadShown());
    // The quit ends the request, and with it the keypad: the sanitizers' leak check sees what stays behind.
}

} // namespace
} // namespace Account::Login::Testing
