/*
 * Tests the controller that checks an expired session after a resume or a scene change, then
 * refreshes it or signs the user out. A scripted session stands behind it: its refresh takes half
 * a second and then succeeds or fails as the test chose, and it records the refreshes asked for
 * and whether a sign-out was forced. Tests start a check, let simulated time pass the refresh and
 * the sign-out delay, and then read what was recorded.
 */
#include "account/session/login_refresh_controller.h"
#include "account/signin/oauth_exceptions.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Account::LoginAccess {
namespace {

using Backend::OAuth::TokenFailure;
using Backend::OAuth::TokenRequestException;
using Glimmerax::ApplicationEvents::TimeSpan;

struct StudentRecord : Backend::UserBackend::IUserInfo {
    std::string Id() const override { return "noor"; }
    std::string UserName() const override { return "Noor"; }
};

/// A session whose refresh ends as the test says, and which counts what is asked of it.
struct SessionDouble : ILoginAccessController {
    const Engine::Event<const UserInfoPtr&>& OnCurrentUserChanged() const override { return changed; }
    UserInfoPtr CurrentUser() const override { return user; }
    bool LoggedIn() const override { return user != nullptr; }
    bool LoggingIn() const override { return false; }
    bool SessionExpired() const override { return expired; }
    Engine::Task<UserInfoPtr> RefreshSession(Engine::CancellationToken cancellation) override
    {
        // Counted on entry, so a refresh that is cancelled or fails counts too.
        ++refreshes;
        // Cancelling the token ends the refresh here, before the session is marked valid.
        co_await Engine::Delay(0.5, cancellation);
        if (refreshFailure)
            throw LoginAccessException{"Something went wrong when refreshing", refreshFailure};
        expired = false;
        co_return user;
    }
    Engine::Task<UserInfoPtr> Login(Engine::CancellationToken) override { co_return user; }
    Engine::Task<UserInfoPtr> Logout(Engine::CancellationToken, bool forceLogout) override
    {
        forced = forceLogout;
        // Hands back the user who leaves and clears the field, which makes LoggedIn false at once.
        co_return std::exchange(user, nullptr);
    }
    void LoadSession() override {}

    Engine::Event<const UserInfoPtr&> changed;
    UserInfoPtr user = std::make_shared<StudentRecord>();
    // Starts expired, so that a first check has something to do.
    bool expired = true;
    std::exception_ptr refreshFailure;
    int refreshes = 0;
    bool forced = false;
};

struct LoginRefresh : testing::Test {
    LoginRefreshController& Controller(LoginRefreshController::Settings settings = {})
    {
        // Replaces whatever scene list the caller passed; the tests rely on MainMenu being listed
        // and Level not.
        settings.refreshLoginScenes = {{"MainMenu"}};
        // Emplace destroys the controller of an earlier call first, so the table test gets a new
        // one for each case and references from before go stale.
        controller.emplace([this]() -> ILoginAccessController& { return sessionDouble; }, nullptr, settings);
        controller->Initialize();
        return *controller;
    }
    // Longer than the 0.5 s refresh and the 2 s wait before a sign-out put together.
    void Settle() { session.RunFor(5); }

    Glimmerax::Platform::HeadlessSession session;
    SessionDouble sessionDouble;
    // Declared last and so destroyed first, while the session it reaches through the lambda still
    // exists.
    std::optional<LoginRefreshController> controller;
};

TEST_F(LoginRefresh, OnlyARefusedRefreshSignsOutAndAFailureForWantOfNetworkKeepsTheSession)
{
    const struct {
        const char* what;
        std::exception_ptr failure;
        bool signsOut;
        bool simulateExpired = false;
    } cases[] = {
        {"refused refresh token",
         std::make_exception_ptr(TokenRequestException{TokenFailure::Refused, 400, "invalid_grant"}), true},
        {"no refresh token", std::make_exception_ptr(Backend::OAuth::LoginException{"No refresh token"}), true},
        {"token server unreachable",
         std::make_exception_ptr(TokenRequestException{TokenFailure::Unreachable, 0, "no answer"}), false},
        {"user record without network", std::make_exception_ptr(Backend::BackendNetworkException{"no connection"}),
         false},
        {"user record refused by the backend",
         std::make_exception_ptr(Backend::BackendException{Backend::HttpStatusCode::InternalServerError, "500"}),
         false},
        // The developer's switch signs out at every check, asking nothing of the server.
        {"a session that the developer's switch has expire", nullptr, true, true},
    };
    for (const auto& c : cases) {
        // An earlier case may have signed the user out and left its counts behind, so the starting
        // state is set again.
        sessionDouble.user = std::make_shared<StudentRecord>();
        sessionDouble.expired = true;
        sessionDouble.refreshes = 0;
        sessionDouble.forced = false;
        sessionDouble.refreshFailure = c.failure;
        Controller({.simulateExpired = c.simulateExpired}).OnApplicationResume(TimeSpan{60});
        Settle();
        EXPECT_EQ(sessionDouble.refreshes, c.simulateExpired ? 0 : 1) << c.what;
        EXPECT_EQ(!sessionDouble.LoggedIn(), c.signsOut) << c.what;
        EXPECT_EQ(sessionDouble.forced, c.signsOut) << c.what;
        EXPECT_FALSE(controller->IsChecking()) << c.what;
    }
}

TEST_F(LoginRefresh, AResumeChecksOnlyAfterMoreThanTheIntervalAndOnlyOneCheckRunsAtATime)
{
    auto& refresh = Controller();
    // Exactly the interval is not enough: 10 is not more than 10, while 10.5 below is.
    refresh.OnApplicationResume(TimeSpan{10});
    Settle();
    EXPECT_EQ(sessionDouble.refreshes, 0);

    refresh.OnApplicationResume(TimeSpan{10.5});
    // Comes while the first check still awaits its refresh, so it returns with a log line and the
    // count stays 1.
    refresh.OnApplicationResume(TimeSpan{10.5});
    Settle();
    EXPECT_EQ(sessionDouble.refreshes, 1);
    EXPECT_TRUE(session.Logged("===> CheckLogoutRefresh returns because already checking"));

    refresh.OnApplicationResume(TimeSpan{60});
    Settle();
    EXPECT_EQ(sessionDouble.refreshes, 1) << "a valid session needs no request";

    sessionDouble.user = nullptr;
    refresh.OnApplicationResume(TimeSpan{60});
    Settle();
    EXPECT_TRUE(session.Logged("===> CheckLogoutRefresh returns because not logged in"));
}

TEST_F(LoginRefresh, AListedSceneChecksAndSignsARefusedSessionOutAfterItsDelay)
{
    sessionDouble.refreshFailure =
        std::make_exception_ptr(TokenRequestException{TokenFailure::Refused, 401, "invalid_grant"});
    auto& refresh = Controller();
    Engine::Scenes().Define({.name = "Level"});
    Engine::Scenes().Define({.name = "MainMenu"});
    session.Await(Engine::Scenes().Load({.name = "Level"}));
    Settle();
    EXPECT_EQ(sessionDouble.refreshes, 0) << "an unlisted scene";

    session.Await(Engine::Scenes().Load({.name = "MainMenu"}));
    // Refresh and delay end at 0.5 + 2 = 2.5 s: at 2.2 s the user is still there, at 2.7 s gone.
    session.RunFor(2.2);
    EXPECT_TRUE(sessionDouble.LoggedIn()) << "the refresh took 0.5 s, and the sign-out waits 2 s";
    session.RunFor(0.5);
    EXPECT_FALSE(sessionDouble.LoggedIn());
    refresh.Dispose();
}

TEST_F(LoginRefresh, ACheckThatNeverEndsGivesUpAtItsTimeLimitAndKeepsTheSession)
{
    // The refresh takes half a second; a time limit below that cancels it.
    auto& quick = Controller({.checkTimeLimit = 0.2});
    quick.OnApplicationResume(TimeSpan{60});
    Settle();
    EXPECT_FALSE(quick.IsChecking());
    EXPECT_TRUE(sessionDouble.LoggedIn());
    // Still expired, as the refresh was cancelled at 0.2 s of its 0.5 s.
    EXPECT_TRUE(sessionDouble.expired);
}

} // namespace
} // namespace Account::LoginAccess
