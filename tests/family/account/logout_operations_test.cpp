/*
 * Walks the logout dialogs of a headless session from the first confirmation to the offer of a
 * forced logout, and checks the texts told, the controller calls made and whether the family is
 * still signed in. The tests start a logout without awaiting it, answer its dialogs one after
 * another, and only then await the task, because the task cannot end while a dialog waits. Three
 * tests use a stub controller with a set number of failures; the last runs LoginAccessController
 * against a recorded revocation endpoint. The fixture collects each dialog's text before the
 * click, so a test can compare the whole conversation at its end.
 */
#include "engine/tasks/waiting.h"
#include "family/account/logout_operations.h"
#include "family/login/access_controller.h"
#include "family/login/oauth_manager.h"
#include "foundation/net/web_request.h"
#include "foundation/signin/base64_url.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "tests/family/stub_environment.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

namespace Extensions = Runtime::LoginAccessControllerExtensions;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A signed-in family whose unforced logouts fail as the test says, a connection lost or something else.
struct FailingLogout : Login::LoginAccessControllerStub {
    using LoginAccessControllerStub::LoginAccessControllerStub;

    // This is no coroutine, so the exception leaves the call itself and not a returned task. A
    // forced call skips the failure branch whatever the counter holds, which is how a forced
    // logout succeeds where the tries before it failed.
    Engine::Task<std::optional<std::string>> Logout(Engine::CancellationToken, bool forceLogout, bool) override
    {
        // The call is noted before it can fail, so failed tries are counted as well.
        calls.push_back(forceLogout ? "forced" : "logout");
        if (!forceLogout && failures > 0) {
            // Counts down the tries still to fail: with failures = 2 the first two unforced calls
            // throw and a third would sign out.
            --failures;
            auto cause = connectionLost ? std::make_exception_ptr(Glimmerax::Net::Http::HttpConnectionException{
                                              Engine::HttpFailure::Dropped})
                                        : std::make_exception_ptr(Engine::InvalidOperationException{"conflict"});
            // As the controller's synchronisation gives it: the request's failure inside the synchroniser's, inside
            // the profile's.
            const auto synchronizer = std::make_exception_ptr(Brimlo::Synchronization::SynchronizationException{
                Brimlo::Synchronization::SynchronizationState::Faulted, cause});
            // loggedIn is left untouched on this path, so a failed try keeps the family signed in.
            throw Login::LoginAccessException{
                "Some profile could not be synchronized",
                std::make_exception_ptr(Brimlo::Profiles::Synchronization::ProfileSynchronizationException{
                    std::make_shared<Brimlo::Profiles::Profile>("p-1", "Ann"), synchronizer})};
        }
        loggedIn = false;
        return Engine::CompletedTask(std::optional<std::string>{"u-1"});
    }

    // Tests that loop over several cases set this anew for each, because the throwing branch uses
    // it up.
    int failures = 0;
    bool connectionLost = true;
    std::vector<std::string> calls;
};

class Logouts : public StubEnvironment {
protected:
    Logouts() { family->loggedIn = true; }

    Engine::Task<> LogoutWithUserDialog(int retries, bool force)
    {
        return LogoutWithUserDialog(*family, retries, force);
    }
    Engine::Task<> LogoutWithUserDialog(Login::ILoginAccessController& controller, int retries, bool force)
    {
        const Extensions::LogoutTexts texts{[](const std::string& key, const std::vector<std::string>& arguments) {
            return arguments.empty() ? key : key + ":" + arguments.front();
        }};
        return Extensions::LogoutWithUserDialog(controller, dialogs, "ann@family.test", retries, force, texts, spinner,
                                                {});
    }
    // Takes the control's name, "ok" or "cancel", and not its label; the label goes into seen in
    // brackets. The time run before the click lets the dialog open, and the time after it lets the
    // logout go on to its next step. A failed assertion here ends this helper only, not the test
    // that called it.
    void Answer(const char* button)
    {
        session.RunFor(0.5);
        ASSERT_FALSE(OpenDialogs().empty());
        seen.push_back(DialogText("message") + " [" + DialogText("ok") + "]");
        session.Click(OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find(button));
        session.RunFor(0.5);
    }

    std::shared_ptr<FailingLogout> family =
        std::make_shared<FailingLogout>(sharedLogins, *familySession, stubSettings.token);
    // Sources() must be empty after a logout, whichever way it ended; an entry left behind would
    // mean that a wait was begun and not ended.
    Glimmerax::Views::Spinners::SpinnerView* spinner = &Glimmerax::Views::Spinners::SpinnerView::Create(Root());
    std::vector<std::string> seen;
};

TEST_F(Logouts, AFailureWithoutRetriesIsToldOnceAndTheFamilyStaysSignedIn)
{
    family->failures = 1;
    family->connectionLost = false;
    // With no retries the failure's dialog offers "ok" instead of "retry", and without force no
    // further offer follows, so two answers bring the task to its end.
    const auto logout = LogoutWithUserDialog(0, false);
    Answer("ok");
    Answer("ok");
    session.Await(logout);
    EXPECT_THAT(seen,
                ElementsAre("logout_dialog_message:ann@family.test [logout]", "generic_error_unexpected_message [ok]"));
    EXPECT_TRUE(family->loggedIn);
    EXPECT_THAT(spinner->Sources(), IsEmpty());
}

TEST_F(Logouts, ALostConnectionIsToldRetriedAndThenAForcedLogoutOffered)
{
    family->failures = 2;
    // One retry means two unforced tries, and both failures are used up by them. The three answers
    // confirm the logout, ask for the retry and accept the forced logout.
    const auto logout = LogoutWithUserDialog(1, true);
    Answer("ok");
    Answer("ok");
    Answer("ok");
    session.Await(logout);
    EXPECT_THAT(seen, ElementsAre(HasSubstr("logout_dialog_message"), "not_connected_to_internet [retry]",
                                  "force_logout_warning [logout_anyways]"));
    EXPECT_THAT(family->calls, ElementsAre("logout", "logout", "forced"));
    EXPECT_FALSE(family->loggedIn);
    EXPECT_THAT(spinner->Sources(), IsEmpty());
}

TEST_F(Logouts, DecliningAtAnyStepKeepsTheFamilySignedIn)
{
    // declineAt counts the dialogs from 1. No failure leaves only the confirmation to decline; one
    // failure brings the retry as dialog 2; two failures use up the single retry and bring the
    // forced offer as dialog 3. The message tells at which of them the logout was given up.
    const struct {
        int failures;
        int declineAt;
        const char* message;
    } cases[] = {{0, 1, "process 1"}, {1, 2, "process 2"}, {2, 3, "process 3"}};
    for (const auto& c : cases) {
        family->failures = c.failures;
        // The dialog of a lost connection has no cancel button; the other one has.
        family->connectionLost = false;
        // The stub lives through all three cases, so its state and its call list are set back
        // before each.
        family->loggedIn = true;
        family->calls.clear();
        const auto logout = LogoutWithUserDialog(1, true);
        for (int step = 1; step < c.declineAt; ++step)
            Answer("ok");
        Answer("cancel");
        // Settle hands the failure over as a value, so the error of a declined logout can be read
        // here instead of being thrown by Await.
        const auto outcome = session.Await(Engine::Settle(logout));
        EXPECT_THAT(Engine::MessageOf(outcome.error), HasSubstr(c.message));
        EXPECT_TRUE(family->loggedIn) << c.message;
        EXPECT_EQ(std::ranges::count(family->calls, "forced"), 0);
    }
    EXPECT_THAT(OpenDialogs(), IsEmpty());
}

TEST_F(Logouts, ARevocationThatTheServerDoesNotTakeIsRetriedAndThenForced)
{
    const struct {
        Reply fault;
        const char* told;
    } cases[] = {
        {Reply{.status = 503}, "generic_error_unexpected_message [retry]"},
        {Reply{.delivery = Reply::Delivery::Dropped}, "not_connected_to_internet [retry]"},
    };
    OAuthSettings settings;
    settings.revokeTokenEndpoint = RecordingHttp::Url("/revoke");
    // This plain reply is what the endpoint gives when no queued fault applies.
    http.Route("POST", "/revoke", Reply{});
    for (const auto& c : cases) {
        // Each case gets its own manager and controller, so no sign-in state of theirs is carried
        // from the first fault to the second.
        const auto oauth = std::make_shared<OAuth::OAuthManager>(settings);
        const auto controller = std::make_shared<Login::LoginAccessController>(settings, oauth, sharedLogins, profiles,
                                                                               familySession, nullptr, false);
        using Glimmerax::SignIn::Base64Url::Encode;
        // The payload's sub is the same "u-1" as the user's uuid set below, so token and user data
        // belong together.
        AuthorizationToken token{Encode(R"({"alg":"RS256"})") + "." + Encode(R"({"sub":"u-1"})") + ".c2ln", 3600,
                                 "r3fresh", "public", "Bearer"};
        token.Refresh(token);
        controller->SetTokenAndUser(token);
        familySession->Data.userData = UserData{User{.uuid = "u-1", .username = "ann"}};
        // Both tries of the unforced logout, each revoking two tokens, meet the fault.
        http.FailNext("POST", "/revoke", c.fault, 4);
        seen.clear();
        const auto logout = LogoutWithUserDialog(*controller, 1, true);
        Answer("ok");
        Answer("ok");
        EXPECT_TRUE(controller->LoggedIn()) << "nothing is cleared before the parent chooses";
        Answer("ok");
        session.Await(logout);
        // The profiles were saved before the revocation failed: the offer says that only the server is behind.
        EXPECT_THAT(seen, ElementsAre(HasSubstr("logout_dialog_message"), c.told,
                                      "force_logout_server_warning [logout_anyways]"));
        EXPECT_FALSE(controller->LoggedIn());
        EXPECT_FALSE(familySession->Data.token);
        EXPECT_THAT(spinner->Sources(), IsEmpty());
        EXPECT_THAT(OpenDialogs(), IsEmpty());
    }
}

} // namespace
} // namespace Family::Testing
