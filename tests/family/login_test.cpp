/*
 * Checks the login flow without a server: the stub controller, its proxy, the shared list of
 * accounts, and the login service with its dialogs and analytics. The stub environment supplies a
 * manager whose service and controller the tests swap or set directly before they act. Login tasks
 * that fail may open a dialog and stay pending until a key press answers it, so tests advance the
 * session's time, read the dialog, press the key and only then await the task. The outcome is read
 * from the controller, the family session and the recorded events.
 */
#include "engine/tasks/waiting.h"
#include "foundation/net/web_request.h"
#include "tests/family/stub_environment.h"

#include <limits>

namespace Family::Testing {
namespace {

using Glimmerax::Net::Http::WebRequestException;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Builds an account that passes validation as it stands. The 0 is the expiry and means that there
// is none, so a test spoils or extends just the field it is about.
SharedLoginUser Account(std::string uuid, std::string username, std::string environment = "stub")
{
    return {.username = std::move(username),
            .uuid = std::move(uuid),
            .oauth = SharedLoginOauthData{0, "id-token", "device-secret"},
            .environment = std::move(environment)};
}

using StubLogin = StubEnvironment;

// True only if the task had already failed when it was returned, without a frame being run, and
// with the error for a login that is not allowed in the present state.
bool FailedAtOnce(const Engine::Task<>& task)
{
    return task.IsDone() && Engine::ErrorAs<InvalidLoginOperationException>(task.Error());
}

TEST_F(StubLogin, TheControllerSignsInAndOutWithoutAServer)
{
    auto& stub = *controller;
    EXPECT_EQ(stub.CurrentUserID(), "UserStub");
    stub.userId = "Other";
    EXPECT_EQ(stub.LastLoggedInUserId(), "Other");

    // Both calls need a signed-in user, and they throw directly instead of returning a failed
    // task.
    EXPECT_THROW(stub.RefreshSession({}), Engine::InvalidOperationException);
    EXPECT_THROW(stub.Logout({}, false, false), Engine::InvalidOperationException);
    // Collects one entry per successful authentication. Login and RefreshSession each add one,
    // while the second Login throws and adds none, which makes two.
    std::vector<std::string> tokens;
    const auto listening =
        stub.OnSuccessfulAuthentication().Subscribe([&](const auto& token) { tokens.push_back(token.refresh_token); });
    EXPECT_TRUE(session.Await(stub.Login({})));
    EXPECT_THAT([&] { stub.Login({}); }, ThrowsMessage<Engine::InvalidOperationException>("Already logged in"));
    const auto refreshed = session.Await(stub.RefreshSession({}));
    EXPECT_EQ(refreshed.expires_in, 1234);
    // Two dots separate the three parts of a JWT, so the stub's token has the shape that code
    // reading tokens expects.
    EXPECT_EQ(std::ranges::count(refreshed.access_token, '.'), 2);
    EXPECT_EQ(refreshed.access_token, stubSettings.token.access_token) << "the token is the setting's";
    EXPECT_THAT(tokens, ElementsAre("spareRenewCookieZ", "spareRenewCookieZ"));

    // Gives the logout something to remove, since the check after it would otherwise pass without
    // any effect.
    familySession->Data.userData = UserData{User{.uuid = "u-1"}};
    session.Await(stub.Logout({}, true, true));
    EXPECT_FALSE(familySession->Data.userData);
    // Loading the session after a logout must not bring the login back.
    stub.LoadSession();
    EXPECT_FALSE(stub.LoggedIn());
}

TEST_F(StubLogin, TheProxyNeedsItsControllerAndHandsOnEverySigner)
{
    Login::LoginAccessControllerProxy proxy;
    EXPECT_THROW(proxy.LoggedIn(), Engine::InvalidOperationException);
    EXPECT_THROW(proxy.SetAuthenticatorProvider(nullptr), Engine::ArgumentNullException);

    // One subscription is made before the proxy has its controller and one after. A single signer
    // raised by the controller must reach both, so two entries are expected.
    std::vector<Glimmerax::IAuthenticator*> signers;
    const auto early = proxy.OnAuthenticatorSet().Subscribe([&](auto* signer) { signers.push_back(signer); });
    proxy.SetImplementation(controller);
    const auto late = proxy.OnAuthenticatorSet().Subscribe([&](auto* signer) { signers.push_back(signer); });
    controller->OnAuthenticatorSet().Raise(nullptr);
    EXPECT_EQ(signers.size(), 2u);

    // The proxy keeps no login state of its own: the flag set on the controller shows through it,
    // and its logout changes the controller's flag.
    controller->loggedIn = true;
    EXPECT_TRUE(proxy.LoggedIn());
    EXPECT_EQ(session.Await(proxy.Logout({}, false, false)), "UserStub");
    EXPECT_FALSE(controller->loggedIn);
}

TEST_F(StubLogin, TheDeviceListKeepsItsWrittenFormAndReadsWhatOthersWrite)
{
    auto user = Account("u-1", "stub_user_1");
    user.avatar = UserAvatar{.id = "7", .width = 2};
    // The first list holds full accounts, the second stub accounts. The text is compared literally
    // because other apps read it: absent strings are written as null, and the stub flag as the
    // string "True".
    const auto text = Engine::ToJsonText(SharedLoginUsersList{{Account("u-2", "ann", "qa")}, {user}});
    EXPECT_THAT(text, testing::StartsWith(
                          R"({"users":[{"username":"ann","uuid":"u-2","name":null,"avatar":null,"oauth":{"expires":0,)"
                          R"("id_token":"id-token","device_secret":"device-secret"},"environment":"qa",)"));
    EXPECT_THAT(text, HasSubstr(R"("avatar":{"type":null,"id":"7","bitmojiAvatarId":null,"url":null,)"
                                R"("contentType":null,"width":2,"height":0})"));
    EXPECT_THAT(text, HasSubstr(R"("environment":"stub","is_stub_user":"True"}]})"));
    EXPECT_EQ(Engine::ToJsonText(SharedLoginUsersList{}), R"({"users":[],"stubUsers":[]})");

    sharedLogins->SetUsersListJson(text);
    // Neither account belongs to "production", yet both are returned: the environment is narrowed
    // down separately by FilterByEnvironment below.
    const auto read = controller->GetUsersFromSharedKeystore(true, true, "production");
    ASSERT_EQ(read.Count(), 2u);
    EXPECT_EQ(read.stubUsers[0].avatar->id, "7");
    EXPECT_TRUE(read.stubUsers[0].IsStubUser());
    using namespace SharedLoginUserExtensions;
    // The filter applies to both lists: "qa" keeps ann and drops the stub account, whose
    // environment is "stub".
    EXPECT_THAT(FilterByEnvironment(read, "qa").users, testing::SizeIs(1));
    EXPECT_THAT(FilterByEnvironment(read, "qa").stubUsers, IsEmpty());
    EXPECT_EQ(FilterByEnvironment(read, "").Count(), 2u);

    // A text cut off in the middle counts as an empty list instead of an error. The log reports
    // the failure but must not quote the text, since the list carries sign-in material.
    sharedLogins->SetUsersListJson(R"({"users":[{"username":"s3cret)");
    EXPECT_EQ(controller->GetUsersFromSharedKeystore(true, true, "stub").Count(), 0u);
    EXPECT_TRUE(session.Logged("unable to parse TestSettings usersListJson:"));
    EXPECT_FALSE(session.Logged("s3cret"));
}

TEST_F(StubLogin, OnlyWholeUnexpiredAccountsOfTheListCount)
{
    // Expiry times are milliseconds since the epoch, so adding or subtracting 60'000 moves them by
    // one minute.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(Engine::Time::UtcNow()).time_since_epoch().count();
    const struct {
        const char* what;
        // Applied to a fresh valid account, so each case differs from a valid one in a single
        // respect.
        std::function<void(SharedLoginUser&)> change;
        // The largest expiry must still count as valid: converting it to a finer clock unit would
        // overflow and could make it look expired. A device secret of only a space counts as
        // missing.
        bool valid;
    } cases[] = {
        {"whole, no expiry", [](auto&) {}, true},
        {"expires in a minute", [&](auto& user) { user.oauth->expires = now + 60'000; }, true},
        {"expired a minute ago", [&](auto& user) { user.oauth->expires = now - 60'000; }, false},
        {"expires further off than the clock holds",
         [](auto& user) { user.oauth->expires = std::numeric_limits<std::int64_t>::max(); }, true},
        {"no device secret", [](auto& user) { user.oauth->device_secret = " "; }, false},
        {"no sign-in material", [](auto& user) { user.oauth.reset(); }, false},
        {"no uuid", [](auto& user) { user.uuid.clear(); }, false},
    };
    for (const auto& c : cases) {
        auto user = Account("u-1", "ann");
        c.change(user);
        EXPECT_EQ(SharedLoginUserExtensions::IsValid(user), c.valid) << c.what;
    }
    // The expired account is skipped with a log entry that names it.
    EXPECT_TRUE(session.Logged("Skipping shared account ann with expiration"));
}

TEST_F(StubLogin, TheStubServiceCanFailOrTakeItsTime)
{
    // The second argument makes the stub fail and the third is its delay in seconds. With a delay
    // of 0 the failure is there as soon as the call returns.
    BrimloFamilyServiceStub failing{stubSettings.token, true, 0};
    const auto data = failing.GetUserData("u-1");
    ASSERT_TRUE(data.IsDone());
    const auto* error = Engine::ErrorAs<WebRequestException>(data.Error());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ResponseCode(), 500);
    // The failure setting does not affect this call, which still gives an answer.
    EXPECT_TRUE(failing.UsernameAvailable("x", {}).Result());

    // With a delay of 2 seconds the answer is missing after 1.9 and present after 2.1. Subtitles
    // ignore the delay.
    BrimloFamilyServiceStub slow{stubSettings.token, false, 2};
    const auto email = slow.GetEmail();
    EXPECT_TRUE(slow.LoadSubtitles("", "en").IsDone());
    session.RunFor(1.9);
    EXPECT_FALSE(email.IsDone());
    session.RunFor(0.2);
    EXPECT_EQ(email.Result(), BrimloFamilyServiceStub::SampleEmail);
    EXPECT_EQ(session.Await(slow.GetUserData("u-3")).user->username, "JohnDoe");
}

TEST_F(StubLogin, ANewStubAccountIsSavedReportedAndCannotReplaceAnother)
{
    session.Await(manager.loginService->CreateStubUser({}, false));
    EXPECT_TRUE(manager.LoginAccessController->LoggedIn());
    // A new Session is read from the store, which shows that the account was saved and is not just
    // held in memory.
    EXPECT_EQ(Session{OpenFamilyStore()}.Data.UserId(), "UserStub");
    EXPECT_FALSE(familySession->Data.token->IssuedAtIsNull());
    EXPECT_THAT(analytics->events, ElementsAre("Authenticate authentication_action=Create Account "
                                               "authentication_source=Create Stub User"));

    // An existing login must not be overwritten by a new stub account. This is reported by the
    // task alone, with no dialog, as the last check shows.
    EXPECT_TRUE(FailedAtOnce(manager.loginService->CreateStubUser({}, false)));
    manager.internetReachable = [] { return false; };
    EXPECT_TRUE(FailedAtOnce(manager.loginService->CreateStubUser({}, true)));
    EXPECT_THAT(OpenDialogs(), IsEmpty());
}

TEST_F(StubLogin, ALaunchRefreshesTheLoginWithTheSavedToken)
{
    session.Await(manager.loginService->CreateStubUser({}, false));
    // The controller holds no token at this point, so the refresh has to start from the one saved
    // in the session.
    EXPECT_FALSE(controller->CurrentToken());
    // Drops the events of the account's creation, so that the comparison below sees only those of
    // the refresh.
    analytics->events.clear();

    session.Await(manager.loginService->RefreshLogin());
    EXPECT_THAT(analytics->events,
                ElementsAre("Authenticate authentication_action=Log In authentication_source=Browser"));
    EXPECT_THAT(OpenDialogs(), IsEmpty());
}

TEST_F(StubLogin, ARetryThatSucceedsSignsInAndEndsWell)
{
    manager.Service = std::make_shared<BrimloFamilyServiceStub>(stubSettings.token, true, 0);
    const auto creating = manager.loginService->CreateStubUser({}, false);
    // Gives the error dialog time to open; the task itself stays pending until the dialog is
    // answered.
    session.RunFor(0.3);
    ASSERT_THAT(OpenDialogs(), testing::SizeIs(1));
    EXPECT_EQ(DialogText("ok"), "retry");
    EXPECT_THAT(DialogText("message"), HasSubstr("[CreateStubUser]"));

    // The service must be replaced before the key press, because the retry asks the manager's
    // current service.
    manager.Service = std::make_shared<BrimloFamilyServiceStub>(stubSettings.token);
    // Escape triggers the dialog's only button, here "retry". The same task then goes on and ends
    // without an error.
    session.TapKey(Engine::Key::Escape);
    session.Await(creating);
    EXPECT_TRUE(manager.LoginAccessController->LoggedIn());
    // The first attempt is still reported as an error, although the retry succeeded. The prefix
    // compared is 18 characters long.
    EXPECT_EQ(analytics->events.front().substr(0, 18), "Authenticate Error");
}

/// A family service whose token exchange is refused with the status given.
struct RefusingService : BrimloFamilyServiceStub {
    // Passes only the token on, so the other calls behave as in a stub that neither fails nor
    // waits.
    RefusingService(AuthorizationToken token, int status) : BrimloFamilyServiceStub(std::move(token)), status(status) {}
    Engine::Task<AuthorizationToken> SharedLoginTokenExchange(std::string, std::string, std::string) override
    {
        // This is no coroutine, so the exception leaves the call itself and no task is ever
        // returned. Callers have to cope with that as with a failed task.
        Engine::HttpResponse response;
        response.status = status;
        throw Glimmerax::Net::Http::HttpStatusException{response};
    }
    int status;
};

/// A family service that exchanges the shared login's token, and then cannot read the account's data.
struct UnreadableAccountService : BrimloFamilyServiceStub {
    using BrimloFamilyServiceStub::BrimloFamilyServiceStub;
    Engine::Task<UserData> GetUserData(std::string) override
    {
        // The exchange is inherited and succeeds, so the login fails halfway, after the new token
        // was already obtained.
        Engine::HttpResponse response;
        response.status = 503;
        throw Glimmerax::Net::Http::HttpStatusException{response};
    }
};

TEST_F(StubLogin, AFailureThatARetryCannotMendIsShownOnceAndThrownAndOnlyARefusalSignsOut)
{
    const struct {
        std::shared_ptr<IBrimloFamilyService> service;
        /// The account whose data the session holds; another than the controller's, or none, is one half installed.
        const char* storedUser;
        // The login survives a failure only if the service did not refuse the credentials and the
        // session's data belongs to the controller's "UserStub". So 500 and 503 keep it and 400
        // ends it, while 503 with "u-other" ends it too, since the two halves do not match.
        bool staysSignedIn;
    } cases[] = {
        {std::make_shared<BrimloFamilyServiceStub>(stubSettings.token, true, 0), "UserStub", true},
        {std::make_shared<RefusingService>(stubSettings.token, 503), "UserStub", true},
        {std::make_shared<RefusingService>(stubSettings.token, 400), "UserStub", false},
        {std::make_shared<RefusingService>(stubSettings.token, 503), "u-other", false},
        {std::make_shared<UnreadableAccountService>(stubSettings.token), nullptr, false},
    };
    for (const auto& c : cases) {
        // The passes share one session and controller, so the state that the previous one left is
        // set anew here.
        familySession->Data.userData.reset();
        if (c.storedUser)
            familySession->Data.userData = UserData{User{.uuid = c.storedUser, .username = "stub_user_1"}};
        controller->loggedIn = true;
        controller->currentUserIsStubUser = true;
        manager.Service = c.service;
        const auto signingIn = manager.loginService->LoginWithSharedLoginUser(Account("u-5", "ann"), {});
        session.RunFor(0.3);
        // The button says "ok" instead of "retry", because trying the same exchange again would
        // not help.
        EXPECT_EQ(DialogText("ok"), "ok");
        EXPECT_THAT(DialogText("message"), HasSubstr("[LoginWithSharedLoginUser]\nAlgebra v"));
        // Checked while the dialog is still open: the decision to sign out does not wait for the
        // answer.
        EXPECT_EQ(controller->loggedIn, c.staysSignedIn);

        session.TapKey(Engine::Key::Escape);
        // The task ends only after the dialog is closed, and it hands the original error to the
        // caller as well.
        EXPECT_THROW(session.Await(signingIn), WebRequestException);
        // The account's device secret was part of the failed request and must not end up in
        // analytics.
        EXPECT_THAT(analytics->events.back(), Not(HasSubstr("device-secret")));
        // Lets time pass so that the closed dialog does not get mixed up with the one of the next
        // pass.
        session.RunFor(0.5);
    }
}

} // namespace
} // namespace Family::Testing
