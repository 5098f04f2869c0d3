/*
 * Tests how a failed sign-in or sign-out is put into words for the user, and how a sign-out is
 * forced. A hand-made session fails with a cause that the test picks, the dialog functions turn
 * the cause into a message, and the test reads and closes that dialog through the fixture. Tasks
 * move on as the headless session runs, so the dialog tests start a task, run the session until
 * the dialog is up, press ok and then read the result.
 */
#include "account/backend/backend_exceptions.h"
#include "account/screens/login_dialogs.h"
#include "profiles/cloudstorage/exceptions.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

namespace Dialogs = Utilities::LoginAccessControllerExtensions;
using LoginAccess::UserInfoPtr;

/// A session whose sign-in leaves somebody signed in and then fails, as a sign-in does whose user lookup fails.
class HalfSignedIn : public LoginAccess::ILoginAccessController {
public:
    const Event<const UserInfoPtr&>& OnCurrentUserChanged() const override { return m_changed; }
    UserInfoPtr CurrentUser() const override { return nullptr; }
    bool LoggedIn() const override { return signedIn; }
    bool LoggingIn() const override { return false; }
    bool SessionExpired() const override { return true; }
    Task<UserInfoPtr> RefreshSession(CancellationToken) override { co_return nullptr; }
    Task<UserInfoPtr> Login(CancellationToken) override
    {
        co_await Delay(0.1);
        // Set before the throw, so that LoggedIn() is already true when the caller handles the
        // failure and has somebody to sign out.
        signedIn = true;
        throw LoginAccess::LoginAccessException{"The sign-in failed", failure};
    }
    Task<UserInfoPtr> Logout(CancellationToken, bool) override
    {
        // Counted before the possible throw, so a failed sign-out still shows as an attempt while
        // signedIn stays true.
        ++logouts;
        if (failLogout)
            throw LoginAccess::LoginAccessException{"The sign-out failed"};
        signedIn = false;
        co_return nullptr;
    }
    void LoadSession() override {}

    std::exception_ptr failure;
    bool signedIn = false;
    bool failLogout = false;
    int logouts = 0;

private:
    Event<const UserInfoPtr&> m_changed;
};

class LoginDialog : public LoginScene {
protected:
    LoginDialog()
    {
        StartHost("offline-student");
        Scenes().Define({.name = "Dialogs", .build = [](Scene&) {}});
        session.Await(Scenes().Load({"Dialogs"}));
    }
    // Default initialisers run before the constructor's body, so this manager is made before the
    // host starts. It sits under the persistent scene's root, not in the Dialogs scene loaded
    // later.
    Glimmerax::AccountServices::UserDialog::UserDialogManager& dialogs =
        Glimmerax::AccountServices::UserDialog::UserDialogManager::Create(Scenes().Persistent().Root());
    HalfSignedIn controller;
};

TEST_F(LoginDialog, AFailedSignInSignsOutWhoItLeftAndTellsWhyEvenWhenThatSignOutFails)
{
    // TearDown rejects a logged problem that contains none of these fragments, but does not demand
    // that each fragment turns up.
    expectedProblems = {"The sign-out failed", "Something went wrong during logging"};
    const struct {
        bool failLogout;
        std::exception_ptr cause;
        const char* message;
    } cases[] = {
        {false, std::make_exception_ptr(Backend::BackendNetworkException{"down"}),
         "There is no internet connection. Check the connection and try again."},
        {true, std::make_exception_ptr(Backend::BackendNetworkException{"down"}),
         "There is no internet connection. Check the connection and try again."},
        {false, std::make_exception_ptr(InvalidOperationException{"odd"}),
         "Something went wrong. Please try again in a moment."},
    };
    for (const auto& c : cases) {
        // One controller serves all the cases, and the second leaves signedIn true because its
        // sign-out throws, so its state is set afresh here.
        controller.logouts = 0;
        controller.signedIn = false;
        controller.failLogout = c.failLogout;
        controller.failure = c.cause;
        const auto login = Dialogs::LoginWithUserDialog(controller, dialogs, false, {});
        session.RunFor(0.5);
        EXPECT_EQ(controller.logouts, 1) << c.message;
        EXPECT_EQ(NewestDialog(), std::string{"Sign in | "} + c.message);
        PressInNewestDialog("ok");
        ASSERT_TRUE(login.IsDone());
        // The dialog does not swallow the failure: the caller still gets the exception from the
        // task.
        EXPECT_THROW(login.Result(), LoginAccess::LoginAccessException);
    }
}

TEST_F(LoginDialog, ABareNetworkFailureIsNoMissingConnection)
{
    expectedProblems = {"Something went wrong during logging"};
    // The cause is passed bare here. The same exception inside a LoginAccessException gives the
    // connection message in the test above.
    const auto answer = Dialogs::DisplayLoginAccessErrorMessage(
        dialogs, "Sign in", std::make_exception_ptr(Backend::BackendNetworkException{"down"}), true, {});
    session.RunFor(0.5);
    EXPECT_EQ(NewestDialog(), "Sign in | Something went wrong. Please try again in a moment.");
    PressInNewestDialog("ok");
    EXPECT_TRUE(answer.Result().answer);
}

TEST_F(LoginDialog, ASignOutThatCouldNotSynchroniseForWantOfTheNetworkSaysSo)
{
    // The network failure lies two levels down, so the search for a cause must go past the first
    // nested exception.
    const auto unsynchronised = std::make_exception_ptr(LoginAccess::LoginAccessException{
        "Some profile could not be synchronized",
        std::make_exception_ptr(Engine::Exception{
            "A problem occurred while synchronizing",
            std::make_exception_ptr(Brimlo::CloudStorage::CloudStorageNetworkException{"Request timeout"})})});
    const auto answer = Dialogs::DisplayLoginAccessErrorMessage(dialogs, "Sign out", unsynchronised, true, {});
    session.RunFor(0.5);
    EXPECT_EQ(NewestDialog(), "Sign out | There is no internet connection. Check the connection and try again.");
    PressInNewestDialog("ok");
    EXPECT_TRUE(answer.Result().answer);
}

TEST_F(LoginDialog, SigningOutByForceTakesTheSessionsOwnWayOrRefusesASessionWithoutOne)
{
    // The host's session has a forced sign-out; the stubs' plain session is simply signed out.
    Host<IUserTypeManager>().SetUserType(UserType::Student);
    session.Await(Host<LoginAccess::ILoginAccessController>().Login({}));
    session.Await(Dialogs::ForceLogout(Host<LoginAccess::ILoginAccessController>()));
    EXPECT_FALSE(Host<LoginAccess::ILoginAccessController>().LoggedIn());
    auto& plain = Host<LoginAccess::LoginAccessController>();
    session.Await(plain.Login({}));
    session.Await(Dialogs::ForceLogout(plain));
    EXPECT_FALSE(plain.LoggedIn());

    controller.signedIn = true;
    // Settle hands the failure back as a value, so its message can be read here. The refusal must
    // come without falling back to a plain sign-out, hence the count of zero below.
    const auto refused = session.Await(Settle(Dialogs::ForceLogout(controller)));
    EXPECT_THAT(MessageOf(refused.error), testing::HasSubstr("Impossible to force logout with controller "));
    EXPECT_THAT(MessageOf(refused.error), testing::HasSubstr("HalfSignedIn"));
    EXPECT_EQ(controller.logouts, 0);
}

} // namespace
} // namespace Account::Login::Testing
