/*
 * Drives sign-in, refresh, restart and sign-out through the real LoginAccessController and checks
 * what is left in memory, in the store and in the log. The OfflineSession tests mostly build a
 * whole account container through the installer, while the LoginSession tests wire the controller
 * by hand so that they can script what the user service answers and when. Sessions pass from one
 * run to the next only through the store, which therefore outlives the host or controller that
 * uses it. HeadlessSession supplies the clock, the frames and the log, and its Await carries a
 * task to its end.
 */
#include "account/app/host_storage.h"
#include "account/session/backend_installer.h"
#include "account/session/login_refresh_controller.h"
#include "account/session/user_service_adapter.h"
#include "account/signin/oauth_exceptions.h"
#include "account/signin/oauth_manager.h"
#include "account/signin/oauth_manager_stub.h"
#include "engine/io/files.h"
#include "engine/tasks/waiting.h"
#include "foundation/signin/sign_in_exception.h"
#include "foundation/storage/memory_data_storage.h"
#include "platform/headless/headless_session.h"
#include "tests/account/account_host.h"
#include "tests/support/recording_http.h"

#include <gmock/gmock.h>

namespace Account::LoginAccess {
namespace {

using Backend::OAuth::AuthorizationToken;
using Glimmerax::Platform::HeadlessSession;
using testing::HasSubstr;
using testing::Not;

/// One run of the account host in the offline mode, over a store that outlives it as the disk does.
struct OfflineHost {
    // The store is bound by reference, so the caller must declare it before the host and keep it
    // longer. Construction includes the start of the container, which already looks at a saved
    // session: one that cannot be read is gone from the store when the constructor returns.
    OfflineHost(Yarv::Persistence::IFullDataStorage& storage, const std::string& userToken,
                UserType userType = UserType::Student)
    {
        // The session saves into this store, so it has to be bound before Initialize starts the
        // services that ask for it.
        container->BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        BackendScriptableInstaller installer;
        // Everything set on the installer has to be in place before Install. The refresh token is
        // empty here, yet the offline session can still be refreshed.
        installer.oAuthManagerStubToken = AuthorizationToken{userToken, 3600, "", "public", "Bearer"};
        // The delay keeps a sign-in or refresh unfinished when its call returns. The tests that
        // cancel, sign out or start a second sign-in in between depend on that gap.
        installer.networkStub->delay = 0.1F;
        // The installer is local to this constructor, so the host keeps its own share of the
        // network stub for tests that break the connection later.
        network = installer.networkStub;
        installer.Install(*container);
        Testing::InstallAroundTheSession(*container);
        container->Initialize();
        // The type takes part in finding the user's record: a teacher's token with the Student
        // type finds none, and the sign-in fails.
        container->Resolve<IUserTypeManager>().SetUserType(userType);
    }
    // The destructor's body runs before the members go, so the container still exists when it is
    // disposed. Ending the host's scope is how a test ends one run of the program.
    ~OfflineHost() { container->Dispose(); }

    // Resolves the concrete controller but hands it out as the interface. The reference belongs to
    // the container and must not be kept past the host.
    ILoginAccessController& Session() { return container->Resolve<LoginAccessController>(); }

    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
    std::shared_ptr<Backend::Testing::NetworkStub> network;
};

// Gets the text by throwing the stored exception again and catching it. The pointer must not be
// null, and an error that does not derive from std::exception passes through to the caller.
std::string MessageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

// Each user gets two hosts over one store. The first signs in and ends, and the second has to find
// the user from the saved text alone, then signs out and in again.
TEST(OfflineSession, AStudentAndATeacherEachSignInRestartSignedInAndSignOut)
{
    // The token goes in and the id must come out: with the Student type, "offline-student" has to
    // give "offline-student-sam". The type tag is the class name expected in the saved text.
    const struct {
        UserType type;
        const char* token;
        const char* id;
        const char* typeTag;
    } users[] = {
        {UserType::Student, "offline-student", "offline-student-sam", "UserStudentInfo"},
        {UserType::Teacher, "offline-teacher", "offline-teacher-robin", "UserTeacherInfo"},
    };
    for (const auto& user : users) {
        HeadlessSession session;
        Yarv::Persistence::MemoryDataStorage storage;
        {
            // The inner scope ends this host before the second one is built, so the two never
            // share the store at the same time.
            OfflineHost host{storage, user.token, user.type};
            // The subscription writes into this list by reference. Declared before the
            // subscription, the list is destroyed after it.
            std::vector<UserInfoPtr> told;
            const auto listening = host.Session().OnCurrentUserChanged().Subscribe(
                [&](const UserInfoPtr& current) { told.push_back(current); });
            const auto signedIn = session.Await(host.Session().Login({}));
            ASSERT_TRUE(signedIn) << user.id;
            EXPECT_EQ(signedIn->Id(), user.id);
            EXPECT_TRUE(host.Session().LoggedIn());
            EXPECT_FALSE(host.Session().SessionExpired());
            ASSERT_EQ(told.size(), 1U);
            // The saved text names the concrete class of the user, which is what lets a later run
            // read a teacher back as a teacher and not as a student.
            EXPECT_THAT(storage.GetString(LoginAccessController::SaveKey),
                        HasSubstr(std::string{"\"userInfo\":{\"$type\":\"Yarv.Backend.UserBackend."} + user.typeTag +
                                  ", Glimmerax.UserBackend\""));
        }
        OfflineHost restarted{storage, user.token, user.type};
        restarted.Session().LoadSession();
        ASSERT_TRUE(restarted.Session().LoggedIn()) << user.id;
        EXPECT_EQ(restarted.Session().CurrentUser()->Id(), user.id);
        EXPECT_FALSE(restarted.Session().SessionExpired());
        // The stubs know the restored user by the restored token.
        EXPECT_EQ(session.Await(restarted.Session().RefreshSession({}))->Id(), user.id);

        auto& students = restarted.container->Resolve<Backend::UserStudentServiceStub>();
        // The second argument tells whether the sign-out is forced; false is one that the user
        // asks for. The task's result is the user who has just been signed out.
        const auto signedOut = session.Await(restarted.Session().Logout({}, false));
        EXPECT_EQ(signedOut->Id(), user.id);
        EXPECT_FALSE(restarted.Session().LoggedIn());
        EXPECT_TRUE(restarted.Session().SessionExpired());
        // The key itself must be gone, not merely emptied, so that the next start finds no session
        // to load.
        EXPECT_FALSE(storage.HasKey(LoginAccessController::SaveKey));
        // Nothing signs a request in the old user's name any more.
        EXPECT_TRUE(session.Await(Engine::Settle(students.GetUserInfo({}))).error) << user.id;
        // The offline sign-in keeps its configured token for the next one.
        EXPECT_EQ(session.Await(restarted.Session().Login({}))->Id(), user.id);
    }
}

// Pins the exact text of a saved session, since sessions already in a store must stay readable:
// the token comes first, then the user with its type tag. Reading the text and writing it again
// must give the same characters.
TEST(OfflineSession, KeepsTheSavedSessionInItsStoredForm)
{
    HeadlessSession session;
    AuthorizationToken token{"access-1", 3600, "refresh-1", "public", "Bearer"};
    // A fixed issue time makes the whole text predictable, so it can be compared without regard to
    // the clock.
    token.SetIssuedAt(638712345678901234);
    const LoginAccessState state{token, std::make_shared<Backend::UserStudentInfo>("student-7", "Lio")};
    const auto text = Engine::ToJsonText(ToJson(state));
    // If "access_token" were missing, find would return npos and substr the whole text, so the
    // comparison would fail instead of passing by accident.
    EXPECT_EQ(text.substr(0, text.find("\"access_token\"")), "{\"token\":{");
    // The issue time must stay an integer all the way. At this size neighbouring doubles lie 128
    // apart and the number is no multiple of 128, so a detour through floating point would change
    // its last digits.
    EXPECT_THAT(text, HasSubstr("\"issued_at\":638712345678901234"));
    EXPECT_THAT(text, HasSubstr("},\"userInfo\":{\"$type\":\"Yarv.Backend.UserBackend.UserStudentInfo, "
                                "Glimmerax.UserBackend\",\"id\":\"student-7\",\"identifier\":\"Lio\"}}"));

    const auto read = LoginAccessStateFromJson(Engine::ParseJson(text));
    EXPECT_EQ(read.token, token);
    // The cast gives null for any other class, so this proves that the type tag brought back the
    // concrete student and not just some user with the same id.
    const auto* student = dynamic_cast<const Backend::UserStudentInfo*>(read.userInfo.get());
    ASSERT_TRUE(student);
    EXPECT_EQ(student->identifier, "Lio");
    EXPECT_EQ(Engine::ToJsonText(ToJson(read)), text);

    EXPECT_THROW(LoginAccessStateFromJson(Engine::ParseJson(R"({"token":null,"userInfo":{"id":"x"}})")),
                 Engine::FormatException);
    // A document that is only null is a format error too, not an empty session.
    EXPECT_THROW(LoginAccessStateFromJson(Engine::ParseJson("null")), Engine::FormatException);
}

// Covers both ways of meeting a broken session: the start of the host swallows the error and
// removes the key, while a direct LoadSession throws. In neither case may the log repeat the
// token.
TEST(OfflineSession, AnUnreadableSavedSessionIsDroppedAtStartWithoutItsTextInTheLog)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    // The text breaks off with both of its objects still open, so parsing fails after the token
    // has been read. An error message that quoted its input would give the token away.
    storage.SetString(LoginAccessController::SaveKey, R"({"token":{"access_token":"saved-secret-token")");
    OfflineHost host{storage, "offline-student"};
    EXPECT_FALSE(storage.HasKey(LoginAccessController::SaveKey));
    EXPECT_FALSE(host.Session().LoggedIn());
    // The start removed the first text, so it is stored again for the direct call to meet.
    storage.SetString(LoginAccessController::SaveKey, R"({"token":{"access_token":"saved-secret-token")");
    EXPECT_ANY_THROW(host.Session().LoadSession());
    // The log is searched only now, so that it holds the lines of both attempts.
    for (const auto& message : session.log)
        EXPECT_THAT(message.text, Not(HasSubstr("saved-secret-token")));
}

// The refusal must concern the second call alone: the first task still ends with its user, and its
// session is saved.
TEST(OfflineSession, ASecondSignInWhileOneWaitsFailsAndTheFirstGoesOn)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    OfflineHost host{storage, "offline-student"};
    // Started but not awaited. The stub's delay of 0.1 keeps it pending while the second sign-in
    // is tried.
    const auto first = host.Session().Login({});
    EXPECT_TRUE(host.Session().LoggingIn());
    // Settle turns a failure or a cancellation into a value with an error to look at, so Await
    // does not throw here and the test goes on.
    const auto second = session.Await(Engine::Settle(host.Session().Login({})));
    ASSERT_TRUE(second.error);
    EXPECT_TRUE(Engine::ErrorAs<LoginAccessException>(second.error));
    EXPECT_EQ(MessageOf(second.error), "An Authentication Attempt is already running !");
    EXPECT_TRUE(std::ranges::any_of(session.log, [](const auto& line) {
        return line.text == "===> A sign-in was refused: another one is waiting for the browser";
    }));
    EXPECT_EQ(session.Await(first)->Id(), "offline-student-sam");
    EXPECT_FALSE(host.Session().LoggingIn());
    EXPECT_TRUE(storage.HasKey(LoginAccessController::SaveKey));
}

// Both halves let an answer arrive after the user has given up on it. Neither may sign anybody in
// or write to the store.
TEST(OfflineSession, WhatACancelledSignInOrARefreshAfterASignOutBringsIsDropped)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    OfflineHost host{storage, "offline-student"};
    Engine::CancellationTokenSource cancel;
    const auto cancelled = Engine::Settle(host.Session().Login(cancel.Token()));
    cancel.Cancel();
    // Checked before any frame has passed: the cancel must free the controller at once, or a new
    // sign-in would be refused as a second one.
    EXPECT_FALSE(host.Session().LoggingIn());
    EXPECT_TRUE(session.Await(cancelled).Canceled());
    // Moves the session on past the cancel, so that a late answer would have arrived and shown
    // itself in the two checks below.
    session.Step(1);
    EXPECT_FALSE(host.Session().LoggedIn());
    EXPECT_FALSE(storage.HasKey(LoginAccessController::SaveKey));

    session.Await(host.Session().Login({}));
    // Left pending on purpose. The sign-out below overtakes it, and the refresh must then end as
    // cancelled rather than as failed.
    const auto refresh = Engine::Settle(host.Session().RefreshSession({}));
    session.Await(host.Session().Logout({}, false));
    EXPECT_TRUE(session.Await(refresh).Canceled());
    session.Step(1);
    EXPECT_FALSE(host.Session().LoggedIn());
    EXPECT_FALSE(storage.HasKey(LoginAccessController::SaveKey));
}

// Goes from having no session to having one. Failures without a session must not create one, and a
// network failure during a refresh must not end the one there is.
TEST(OfflineSession, FailuresLeaveTheSessionAsItWas)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    {
        // A teacher's token signs in as a student: there is no such record, and so no sign-in.
        OfflineHost host{storage, "offline-teacher", UserType::Student};
        const auto noRecord = session.Await(Engine::Settle(host.Session().Login({})));
        ASSERT_TRUE(Engine::ErrorAs<LoginAccessException>(noRecord.error));
        EXPECT_EQ(MessageOf(noRecord.error), "Something went wrong when logging in");
        EXPECT_FALSE(host.Session().LoggedIn());
        EXPECT_FALSE(storage.HasKey(LoginAccessController::SaveKey));

        const auto nobody = session.Await(Engine::Settle(host.Session().Logout({}, false)));
        EXPECT_EQ(MessageOf(nobody.error), "No user to sign out");
        // With nobody signed in there is nothing to refresh, and the caller gets a LoginException,
        // a different type from the LoginAccessException of a failed sign-in.
        const auto noSession =
            session.Await(Engine::Settle(LoginAccessControllerExtensions::CheckOrRefreshSession(host.Session(), {})));
        EXPECT_TRUE(Engine::ErrorAs<Backend::OAuth::LoginException>(noSession.error));
    }
    // Uses the same store, which is still empty because the failed sign-in above saved nothing.
    OfflineHost host{storage, "offline-student"};
    session.Await(host.Session().Login({}));
    const auto saved = storage.GetString(LoginAccessController::SaveKey);
    // Right after the sign-in the token is still valid, so the call must give back the very user
    // object that the controller holds.
    EXPECT_EQ(session.Await(LoginAccessControllerExtensions::CheckOrRefreshSession(host.Session(), {})),
              host.Session().CurrentUser());

    // A network failure during a refresh is no refusal: the session stays, to be refreshed later. The refreshed
    // token is saved as it arrives, before the user request that then fails.
    session.clock.elapsed += 60;
    host.network->SetNetworkError(true);
    const auto refresh = session.Await(Engine::Settle(host.Session().RefreshSession({})));
    ASSERT_TRUE(Engine::ErrorAs<LoginAccessException>(refresh.error));
    EXPECT_EQ(MessageOf(refresh.error), "Something went wrong when refreshing");
    // The question is put to the inner exception, because the outer one only says that refreshing
    // went wrong and the cause decides whether the session ends.
    EXPECT_FALSE(Backend::OAuth::EndsTheSession(Engine::ErrorAs<LoginAccessException>(refresh.error)->Inner()));
    EXPECT_TRUE(host.Session().LoggedIn());
    const auto kept = LoginAccessStateFromJson(Engine::ParseJson(storage.GetString(LoginAccessController::SaveKey)));
    // The stored token must be the new one although the refresh as a whole failed. Together with
    // the next check it shows that the store and the manager hold the same token.
    EXPECT_NE(kept.token, LoginAccessStateFromJson(Engine::ParseJson(saved)).token);
    EXPECT_EQ(kept.token, host.container->Resolve<Backend::OAuth::IOAuthManager>().CurrentToken());
    EXPECT_EQ(kept.userInfo->Id(), host.Session().CurrentUser()->Id());
}

// Moves only the clock, never the network, to show that a session can go through one token after
// another without a new sign-in.
TEST(OfflineSession, ARunLongerThanItsTokenStaysSignedInThroughRefreshes)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    // Without a token of its own, as the program runs, the sign-in hands out the fixture user's.
    OfflineHost host{storage, ""};
    EXPECT_EQ(session.Await(host.Session().Login({}))->Id(), "offline-student-sam");
    // The fixture user's token lives long: a day's play needs no refresh.
    session.clock.elapsed += 24 * 3600;
    EXPECT_FALSE(host.Session().SessionExpired());
    // Three rounds, so that a token which itself came from a refresh is refreshed again.
    for (int life = 1; life <= 3; ++life) {
        // A full lifetime has passed since the last token was issued, whatever was left of it, so
        // the token must count as expired.
        session.clock.elapsed += OfflineSignInByUserType::TokenLifetime;
        // Without an expired session the call below would have nothing to refresh, and the round
        // would prove nothing.
        ASSERT_TRUE(host.Session().SessionExpired()) << life;
        session.Await(LoginAccessControllerExtensions::CheckOrRefreshSession(host.Session(), {}));
        EXPECT_TRUE(LoginAccessControllerExtensions::LoggedInAndSessionValid(host.Session())) << life;
    }
}

/// Tells the session who holds the token with what the test has set: a record, none, or a failure.
struct ScriptedUserService : Backend::IUserService<Backend::UserBackend::IUserInfo>, Glimmerax::IAuthenticable {
    // The fields are asked in a fixed order: holding first, then failing, then user. A test can
    // therefore leave failing set and still hold the answer back by setting holding.
    Engine::Task<UserInfoPtr> GetUserInfo(Engine::CancellationToken) override
    {
        // Each caller gets a task from the same source, so ending that source once answers all
        // requests that wait on it.
        if (holding)
            return holding->GetTask();
        const Engine::TaskSource<UserInfoPtr> answer;
        if (failing)
            answer.SetException(std::make_exception_ptr(Backend::BackendNetworkException{"No connection"}));
        else
            answer.SetResult(user);
        return answer.GetTask();
    }
    Glimmerax::IAuthenticator* Authenticator() const override { return signer; }
    void SetAuthenticator(Glimmerax::IAuthenticator* authenticator) override { signer = authenticator; }

    // Null is an answer too: the request succeeds, but the backend has no record for the token.
    UserInfoPtr user;
    bool failing = false;
    /// Answers only when the test ends this, when set.
    const Engine::TaskSource<UserInfoPtr>* holding = nullptr;
    // Not owned. Tests read it to see whether requests would still be signed after a sign-out.
    Glimmerax::IAuthenticator* signer = nullptr;
};

// Separates two cases: a failed sign-in with nobody signed in leaves nothing behind, while one
// over an existing session must put the old token back in the manager and leave the saved text
// untouched.
TEST(LoginSession, AMissingRecordIsNoSignInAndAFailedSignInOverASessionKeepsItsToken)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    // The controller keeps using the manager, the user service and the store, so all three are
    // declared before it and destroyed after it.
    Backend::OAuthManagerStub oAuth{AuthorizationToken{"lio-token", 3600, "lio-refresh", "public", "Bearer"}, {}};
    ScriptedUserService users;
    LoginAccessController controller{oAuth, users, storage};

    // The scripted user is still null, so the token arrives but no record does. The error must
    // carry a BackendException as its cause.
    const auto missing = session.Await(Engine::Settle(controller.Login({})));
    ASSERT_TRUE(Engine::ErrorAs<LoginAccessException>(missing.error));
    EXPECT_TRUE(
        Engine::ErrorAs<Backend::BackendException>(Engine::ErrorAs<LoginAccessException>(missing.error)->Inner()));
    EXPECT_FALSE(controller.LoggedIn());
    EXPECT_FALSE(storage.HasKey(LoginAccessController::SaveKey));

    users.user = std::make_shared<Backend::UserStudentInfo>("student-lio", "Lio");
    session.Await(controller.Login({}));
    const auto saved = storage.GetString(LoginAccessController::SaveKey);

    // Another sign-in gets its token, and then neither a record nor an answer: Lio keeps his session whole.
    oAuth.SetToken(AuthorizationToken{"noor-token", 3600, "noor-refresh", "public", "Bearer"});
    // The first round answers without a record and the second with a network error. Both have to
    // end with Lio's token, user and saved text as they were.
    for (const bool failing : {false, true}) {
        users.user = nullptr;
        users.failing = failing;
        EXPECT_TRUE(session.Await(Engine::Settle(controller.Login({}))).error) << failing;
        EXPECT_EQ(controller.CurrentUser()->Id(), "student-lio");
        ASSERT_TRUE(oAuth.CurrentToken()) << failing;
        EXPECT_EQ(oAuth.CurrentToken()->AccessToken().Reveal(), "lio-token") << failing;
        EXPECT_EQ(storage.GetString(LoginAccessController::SaveKey), saved);
    }

    // A refresh while the other sign-in's token waits for its user neither saves Lio with that token nor gives it to
    // him when the sign-in then fails.
    const Engine::TaskSource<UserInfoPtr> answer;
    // The loop has left failing set, but a held answer comes before it, so the next sign-in waits
    // instead of failing at once.
    users.holding = &answer;
    const auto signIn = Engine::Settle(controller.Login({}));
    // Without a single frame in between, the manager already holds the new token. It is replaced
    // before its user is known, which is why a failure has to restore the old one.
    EXPECT_EQ(oAuth.CurrentToken()->AccessToken().Reveal(), "noor-token");
    const auto refresh = Engine::Settle(controller.RefreshSession({}));
    EXPECT_EQ(storage.GetString(LoginAccessController::SaveKey), saved);
    // One failure ends the wait for both: the sign-in reports an error, while the refresh ends as
    // cancelled because the token it ran with was never Lio's.
    answer.SetException(std::make_exception_ptr(Backend::BackendNetworkException{"No connection"}));
    EXPECT_TRUE(session.Await(refresh).Canceled());
    EXPECT_TRUE(session.Await(signIn).error);
    EXPECT_EQ(controller.CurrentUser()->Id(), "student-lio");
    EXPECT_EQ(oAuth.CurrentToken()->AccessToken().Reveal(), "lio-token");
    EXPECT_EQ(storage.GetString(LoginAccessController::SaveKey), saved);
}

/// The session that a program killed now would find at its next start: the host's file as it lies on the disk, read
/// by a fresh store and controller, with no save of the running store in between.
LoginAccessState SessionAfterAKill(const std::filesystem::path& file)
{
    // A missing file leaves the store empty, which reads the same as having no saved session.
    AccountDataStorage store{file};
    if (Engine::Files().Exists(file))
        store.Load();
    // Starts with an empty token, so that any token in the returned state can only have come from
    // LoadSession.
    Backend::OAuthManagerStub oAuth{AuthorizationToken{}, {}};
    ScriptedUserService users;
    LoginAccessController controller{oAuth, users, store};
    controller.LoadSession();
    return {oAuth.CurrentToken(), controller.CurrentUser()};
}

// A spent refresh token on the disk would leave the next start unable to renew the session, so the
// new one has to be written before the refresh is finished.
TEST(LoginSession, ARefreshThatReplacesTheRefreshTokenAndASignOutEachReachTheDiskAtOnce)
{
    HeadlessSession session;
    const Glimmerax::Platform::TemporaryFolder data;
    const auto file = data.Path() / "account.json";
    AccountDataStorage storage{file};
    Backend::OAuthManagerStub oAuth{AuthorizationToken{"lio-token", 3600, "lio-refresh-1", "public", "Bearer"}, {}};
    ScriptedUserService users;
    users.user = std::make_shared<Backend::UserStudentInfo>("student-lio", "Lio");
    LoginAccessController controller{oAuth, users, storage};

    session.Await(controller.Login({}));
    // The host's next save, such as the first win's, writes the sign-in's session with the pupil's profile.
    storage.Save();
    auto saved = SessionAfterAKill(file);
    ASSERT_TRUE(saved.userInfo);
    EXPECT_EQ(saved.userInfo->Id(), "student-lio");
    ASSERT_TRUE(saved.token);
    EXPECT_EQ(saved.token->RefreshToken().Reveal(), "lio-refresh-1");

    // The server answers the refresh with a new refresh token and spends the old one; the kill comes while the
    // backend is still asked who holds the new token.
    oAuth.SetToken(AuthorizationToken{"lio-token-2", 3600, "lio-refresh-2", "public", "Bearer"});
    const Engine::TaskSource<UserInfoPtr> answer;
    users.holding = &answer;
    const auto refreshed = controller.RefreshSession({});
    // Gives the write two frames while the user request is still held. The test does not call Save
    // here, so what reaches the file was put there by the refresh itself.
    session.StepFrames(2);
    saved = SessionAfterAKill(file);
    ASSERT_TRUE(saved.token);
    EXPECT_EQ(saved.token->RefreshToken().Reveal(), "lio-refresh-2");
    ASSERT_TRUE(saved.userInfo);
    EXPECT_EQ(saved.userInfo->Id(), "student-lio");
    answer.SetResult(users.user);
    session.Await(refreshed);

    session.Await(controller.Logout({}, false));
    // Again without a Save from the test: the sign-out must clear the file on its own, or a kill
    // right after it would bring the user back at the next start.
    session.StepFrames(2);
    saved = SessionAfterAKill(file);
    EXPECT_FALSE(saved.userInfo);
    EXPECT_FALSE(saved.token);
    EXPECT_THAT(session.Problems(), testing::IsEmpty());
}

/// A browser whose command cannot start.
struct UnstartableBrowser : Brimlo::Browser::IBrowser {
    // Counts before it throws, so the test can tell a page that was tried and failed from one that
    // was never asked for.
    void OpenURL(const std::string&, bool, bool) override
    {
        ++tried;
        throw Glimmerax::SignIn::SignInException{Glimmerax::SignIn::SignInFailure::BrowserUnavailable,
                                                 "The browser command could not start"};
    }
    void Dismiss() override {}
    void ClearBrowsingData() override {}
    int tried = 0;
};

// The browser's page is an extra: its failure goes to the log, while the sign-out still returns
// the user and clears the session and the store.
TEST(LoginSession, ASignOutWhoseEndOfSessionPageCannotOpenStillSucceeds)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Backend::OAuth::OAuthSettings settings;
    // With an end-of-session address set, the sign-out tries to open that page in the browser.
    settings.sessionDestructionEndpoint = "http://127.0.0.1:4000/session/end";
    Backend::OAuthManagerStub oAuth{AuthorizationToken{"lio-token", 3600, "", "public", "Bearer"}, settings};
    ScriptedUserService users;
    users.user = std::make_shared<Backend::UserStudentInfo>("student-lio", "Lio");
    UnstartableBrowser browser;
    LoginAccessController controller{oAuth, users, storage, {}, &browser};
    session.Await(controller.Login({}));

    EXPECT_EQ(session.Await(controller.Logout({}, false))->Id(), "student-lio");
    EXPECT_EQ(browser.tried, 1);
    EXPECT_FALSE(controller.LoggedIn());
    EXPECT_FALSE(storage.HasKey(LoginAccessController::SaveKey));
    EXPECT_TRUE(std::ranges::any_of(session.log, [](const auto& line) {
        return line.text.find("The page that ends the browser's session did not open") != std::string::npos;
    }));
}

// Runs four cases, two places to wait times two kinds of sign-out. In the "record" cases the token
// endpoint has already answered when the sign-out comes, so the new token must be dropped as well
// as the old one.
TEST(LoginSession, ARenewalWhoseAnswerComesAfterASignOutBringsNothingBackAndIsNoFailure)
{
    // The renewal that a resume asks for, held at the token endpoint or at the user's record, and a sign-out, by the
    // pupil or forced, that comes while it waits.
    const struct {
        const char* held;
        bool forced;
    } cases[] = {{"token", false}, {"token", true}, {"record", false}, {"record", true}};
    for (const auto& [held, forced] : cases) {
        SCOPED_TRACE(std::string{held} + (forced ? ", forced" : ""));
        // Declared before the session, which is given its address and so must not outlive it.
        Glimmerax::Testing::RecordingHttp http;
        http.Route("POST", "/token", [](const auto&) {
            return Glimmerax::Testing::Reply{.body = R"({"access_token": "lio-token-2", "expires_in": 3600,
                "token_type": "Bearer", "scope": "public", "refresh_token": "lio-refresh-2"})"};
        });
        HeadlessSession session{{.http = &http}};
        const Glimmerax::Platform::TemporaryFolder data;
        const auto file = data.Path() / "account.json";
        AccountDataStorage storage{file};
        const auto lio = std::make_shared<Backend::UserStudentInfo>("student-lio", "Lio");
        // The token is good for 60 seconds and the clock moves on by 120 below, so it has expired
        // when the application resumes.
        storage.SetString(
            LoginAccessController::SaveKey,
            ToJson({AuthorizationToken{"lio-token", 60, "lio-refresh-1", "public", "Bearer"}, lio}).dump());
        // Puts a session on the disk first. Its absence at the end is then the work of the
        // sign-out and not of a file that never had one.
        storage.Save();
        Backend::OAuth::OAuthSettings settings;
        settings.tokenEndpoint = Glimmerax::Testing::RecordingHttp::Url("/token");
        Backend::OAuth::OAuthManager oAuth{settings};
        ScriptedUserService users;
        users.user = lio;
        const Engine::TaskSource<UserInfoPtr> record;
        LoginAccessController controller{oAuth, users, storage};
        controller.LoadSession();
        LoginRefreshController checks{[&controller]() -> ILoginAccessController& { return controller; }, nullptr, {}};
        checks.Initialize();

        session.clock.elapsed += 120;
        // Wrapped in a string_view to compare the characters; two plain char pointers would
        // compare by address.
        if (std::string_view{held} == "token")
            http.Hold();
        else
            users.holding = &record;
        checks.OnApplicationResume(Glimmerax::ApplicationEvents::TimeSpan{60});
        session.StepFrames(3);
        // Makes sure the renewal is really on its way before the sign-out; otherwise there would
        // be no late answer to test.
        ASSERT_EQ(http.Requests().size(), 1U);
        session.Await(controller.Logout({}, forced));
        // Both waits are released in every case. Only one of them was in use, so the other release
        // changes nothing.
        http.Release();
        record.SetResult(lio);
        // Leaves time for the late answer to work its way through the controller before the
        // checks.
        session.RunFor(2);

        EXPECT_FALSE(controller.LoggedIn());
        EXPECT_FALSE(oAuth.CurrentToken());
        EXPECT_FALSE(users.signer);
        const auto saved = SessionAfterAKill(file);
        EXPECT_FALSE(saved.token);
        EXPECT_FALSE(saved.userInfo);
        // The dropped renewal must not be reported as a problem either, since a sign-out during a
        // refresh is ordinary use.
        EXPECT_THAT(session.Problems(), testing::IsEmpty());
        checks.Dispose();
    }
}

// The choice of mode is read from the container's bindings: the offline mode must bind the stub
// manager and not the real one, and the online mode the other way round.
TEST(OfflineSession, TheInstallerBindsTheStubsOnlyInTheOfflineModeAndDemandsASession)
{
    // Three spellings of one word, because letter case must not matter in the mode.
    for (const auto* mode : {"Offline", "offline", "OFFLINE"}) {
        HeadlessSession session;
        Engine::Container container;
        Yarv::Persistence::MemoryDataStorage storage;
        container.BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        BackendScriptableInstaller installer;
        installer.loginAccessMode = mode;
        installer.Install(container);
        Testing::InstallAroundTheSession(container);
        EXPECT_TRUE(installer.installerSettings.useStubs) << mode;
        EXPECT_TRUE(container.Has<Backend::OAuthManagerStub>()) << mode;
        EXPECT_FALSE(container.Has<Backend::OAuth::OAuthManager>()) << mode;
        EXPECT_TRUE(container.Has<ILoginAccessController>()) << mode;
        container.Initialize();
        auto& groups = container.Resolve<Backend::GroupServiceStub>();
        EXPECT_EQ(groups.Network(), installer.networkStub.get());
        container.Dispose();
        // The reference is used after Dispose, so the service object must still stand then.
        // Dispose only has to cut it off from the network; the container itself goes at the end of
        // the round.
        EXPECT_EQ(groups.Network(), nullptr);
    }
    HeadlessSession session;
    Engine::Container container;
    BackendScriptableInstaller online;
    online.loginAccessMode = "Online";
    // A value that Install must overwrite. The last two checks look for the replacement both in
    // the bound settings and in the installer's own copy, so the two cannot drift apart.
    online.settings.oauthSettings.redirectUri = "http://elsewhere.invalid/callback";
    online.Install(container);
    EXPECT_FALSE(online.installerSettings.useStubs);
    EXPECT_FALSE(container.Has<Backend::OAuthManagerStub>());
    EXPECT_TRUE(container.Has<Backend::OAuth::OAuthManager>());
    EXPECT_EQ(container.Resolve<BackendSettings>().oauthSettings.redirectUri, "http://127.0.0.1:12345/oauth/callback");
    EXPECT_EQ(online.settings.oauthSettings.redirectUri, "http://127.0.0.1:12345/oauth/callback");
}

} // namespace
} // namespace Account::LoginAccess
