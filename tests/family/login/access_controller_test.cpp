#include "engine/io/files.h"
#include "engine/tasks/waiting.h"
#include "family/login/access_controller.h"
#include "family/login/shared_login_file.h"
#include "family/service/cloud_storage_service.h"
#include "family/service/web_failures.h"
#include "foundation/signin/base64_url.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"
#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/sync/synchronizer_base.h"
#include "tests/family/stub_environment.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <set>

namespace Family::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// An access token of the user, shaped as the authorization server makes them.
std::string AccessTokenOf(const std::string& user)
{
    using Glimmerax::SignIn::Base64Url::Encode;
    return Encode(R"({"alg":"RS256"})") + "." + Encode(R"({"sub":")" + user + R"(","iss":"here"})") + ".c2ln";
}

AuthorizationToken TokenOf(const std::string& user, std::string deviceSecret = "d3vice")
{
    AuthorizationToken token{AccessTokenOf(user), 3600, "r3fresh-" + user, "public", "Bearer"};
    token.id_token = "id-" + user;
    token.device_secret = std::move(deviceSecret);
    token.Refresh(token);
    return token;
}

SharedLoginUser Account(std::string uuid, std::string username, std::string environment = "qa")
{
    return {.username = std::move(username),
            .uuid = std::move(uuid),
            .oauth = SharedLoginOauthData{0, "id-token", "device-secret"},
            .environment = std::move(environment)};
}

/// The OAuth client as the controller sees it: a sign-in that waits until the test ends it, and refreshes and
/// revocations that answer as the test says.
struct ScriptedOAuth : OAuth::IOAuthManager {
    Engine::Task<AuthorizationToken> LoginWithOAuth(OAuth::HeaderParameters,
                                                    Engine::CancellationToken cancellation) override
    {
        login = {};
        return Engine::WithCancellation(login.GetTask(), cancellation);
    }
    Engine::Task<AuthorizationToken> RefreshToken(Engine::SecretText refreshToken, OAuth::HeaderParameters,
                                                  Engine::CancellationToken) override
    {
        refreshedWith.push_back(refreshToken.Reveal());
        if (refreshFailure)
            throw OAuth::OAuthException{"refused"};
        if (slowRefresh)
            return slowRefresh->GetTask();
        return Engine::CompletedTask(refreshed);
    }
    Engine::Task<> RevokeToken(AuthorizationToken token, OAuth::HeaderParameters, Engine::CancellationToken) override
    {
        revoked.push_back(token.refresh_token);
        if (revokeFails)
            throw OAuth::OAuthException{"The token request failed: Request timeout"};
        return Engine::CompletedTask();
    }

    Engine::TaskSource<AuthorizationToken> login;
    AuthorizationToken refreshed;
    /// A refresh whose answer comes when the test gives it.
    std::optional<Engine::TaskSource<AuthorizationToken>> slowRefresh;
    bool refreshFailure = false;
    bool revokeFails = false;
    std::vector<std::string> refreshedWith;
    std::vector<std::string> revoked;
};

/// A child's synchronisation with the family's services, which fails, as the synchronisers' own do, with the state
/// that the test names as its cause; without one it goes through. Disposing one deletes the child's save, as the
/// program's own do.
class ScriptedSynchronizers : public Brimlo::Profiles::Synchronization::IProfileSynchronizerFactory {
    class Synchronizer : public Brimlo::Synchronization::SynchronizerBase<Brimlo::Profiles::IProfile> {
    public:
        Synchronizer(Brimlo::Profiles::ProfilePtr profile, const std::exception_ptr& cause,
                     std::set<std::string>& deletedSaves)
            : SynchronizerBase(std::move(profile), {}, {}), m_cause(cause), m_deletedSaves(deletedSaves)
        {}

        void Dispose() override
        {
            m_deletedSaves.insert(Entity()->Id());
            SynchronizerBase::Dispose();
        }

    private:
        Engine::Task<Brimlo::Synchronization::SynchronizationState>
        SynchronizeState(Brimlo::Synchronization::SynchronizationState state, int, Engine::CancellationToken) override
        {
            if (m_cause)
                throw Brimlo::Synchronization::SynchronizationException{state, m_cause};
            co_return Brimlo::Synchronization::SynchronizationState::Synchronized;
        }
        const std::exception_ptr& m_cause;
        std::set<std::string>& m_deletedSaves;
    };

public:
    Brimlo::Profiles::Synchronization::ProfileSynchronizerPtr
    Create(const Brimlo::Profiles::ProfilePtr& profile) override
    {
        return std::make_shared<Synchronizer>(profile, cause, deletedSaves);
    }
    std::exception_ptr cause;
    std::set<std::string> deletedSaves;
};

/// The device's saves by profile id: each one there is a save.
struct SavedGames : Brimlo::Profiles::Synchronization::IProfileStateManagerFactory {
    class Manager : public Brimlo::Profiles::Synchronization::IProfileStateManager {
    public:
        Manager(std::set<std::string>& saved, std::string id) : m_saved(saved), m_id(std::move(id)) {}
        Brimlo::Synchronization::CommitPtr GetState() override
        {
            return m_saved.contains(m_id) ? std::make_shared<Brimlo::Synchronization::Commit>(
                                                std::optional<std::string>{"{}"}, Brimlo::CloudStorage::MetadataMap{})
                                          : nullptr;
        }
        void SetState(Brimlo::Synchronization::CommitPtr state) override
        {
            if (state)
                m_saved.insert(m_id);
            else
                m_saved.erase(m_id);
        }
        Brimlo::Profiles::Unsubscriber<Brimlo::Synchronization::CommitPtr>
        Subscribe(Brimlo::Profiles::IObserver<Brimlo::Synchronization::CommitPtr>&) override
        {
            return {};
        }
        void Dispose() override {}

    private:
        std::set<std::string>& m_saved;
        std::string m_id;
    };
    Brimlo::Profiles::Synchronization::StateManagerPtr Create(const Brimlo::Profiles::ProfilePtr& profile) override
    {
        return std::make_shared<Manager>(saved, profile->Id());
    }
    std::set<std::string> saved;
};

class RealLogin : public StubEnvironment {
protected:
    std::shared_ptr<Login::LoginAccessController>
    Controller(std::shared_ptr<ISharedLoginStorage> storage,
               std::shared_ptr<Brimlo::Profiles::Synchronization::ISyncProfileManager> children = nullptr,
               std::shared_ptr<SavedGames> saves = nullptr)
    {
        return std::make_shared<Login::LoginAccessController>(OAuthSettings{}, oauth, std::move(storage),
                                                              children ? children : profiles, familySession,
                                                              std::move(saves), false, browser);
    }

    std::shared_ptr<ScriptedOAuth> oauth = std::make_shared<ScriptedOAuth>();
    struct QuietBrowser : Brimlo::Browser::IBrowser {
        void OpenURL(const std::string& url, bool, bool) override { opened.push_back(url); }
        void Dismiss() override {}
        void ClearBrowsingData() override {}
        std::vector<std::string> opened;
    };
    std::shared_ptr<QuietBrowser> browser = std::make_shared<QuietBrowser>();
    ~RealLogin() override { std::filesystem::remove_all(sharedFile.parent_path()); }

    /// Outside the program's data folder, as the list is, and new for each run of the tests.
    std::filesystem::path sharedFile =
        std::filesystem::temp_directory_path() /
        ("family-shared-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}())) /
        "shared-login.json";
};

TEST_F(RealLogin, TwoAppsShareOneListFileThatOnlyItsUserCanRead)
{
    const auto first = Controller(std::make_shared<SharedLoginFileStorage>(sharedFile));
    const auto second = Controller(std::make_shared<SharedLoginFileStorage>(sharedFile));
    EXPECT_EQ(first->GetUsersFromSharedKeystore(true, false, "").Count(), 0u);
    session.Await(first->AddUserToSharedKeystore(Account("u-1", "ann"), false));
    session.Await(second->AddUserToSharedKeystore(Account("u-2", "stub_user_2"), false));
    // Each change is made on what the other app wrote meanwhile, not on a list read before.
    session.Await(first->AddUserToSharedKeystore(Account("u-3", "bo"), false));
    const auto list = second->GetUsersFromSharedKeystore(true, true, "qa");
    ASSERT_EQ(list.users.size(), 2u);
    EXPECT_EQ(list.users[0].uuid, "u-3");
    EXPECT_EQ(list.stubUsers.size(), 1u);
    struct stat status{};
    ASSERT_EQ(::stat(sharedFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // While another app holds the list, a change tries again on later frames, which go on meanwhile; it is made on
    // what that app wrote before it let go.
    const auto other = std::make_shared<SharedLoginFileStorage>(sharedFile);
    auto held = other->TryLock();
    ASSERT_TRUE(held && *held);
    EXPECT_FALSE(std::make_shared<SharedLoginFileStorage>(sharedFile)->TryLock()) << "one holder at a time";
    const auto removal = first->RemoveUserFromSharedKeystore("u-1");
    session.StepFrames(10);
    EXPECT_FALSE(removal.IsDone());
    other->SetUsersListJson(
        Engine::ToJsonText(SharedLoginUsersList{{Account("u-4", "cy"), Account("u-1", "ann")}, {}}));
    // The list is free again once the change is made, for whatever its end sets going in this app or another.
    std::optional<bool> freeOnceMade;
    removal.OnDone([&] { freeOnceMade = other->TryLock().has_value(); });
    held.reset();
    session.StepFrames(1);
    EXPECT_EQ(freeOnceMade, true);
    ASSERT_TRUE(removal.IsDone());
    removal.Result();
    const auto after = second->GetUsersFromSharedKeystore(true, false, "");
    ASSERT_EQ(after.users.size(), 1u);
    EXPECT_EQ(after.users[0].uuid, "u-4");

    // One that holds it too long: the change fails rather than write over it.
    held = other->TryLock();
    const auto addition = first->AddUserToSharedKeystore(Account("u-5", "dee"), false);
    session.RunFor(Login::LoginAccessController::SharedListWaitLimit + 0.1);
    ASSERT_TRUE(addition.IsDone());
    EXPECT_THROW(addition.Result(), Engine::IOException);
    EXPECT_EQ(second->GetUsersFromSharedKeystore(true, false, "").Count(), 1u);
}

TEST_F(RealLogin, ASignOutWhileAnotherAppHoldsTheListEndsWholeAndTheAccountLeavesTheListOnceItIsFree)
{
    const auto login = Controller(std::make_shared<SharedLoginFileStorage>(sharedFile));
    session.Await(login->AddUserToSharedKeystore(Account("u-1", "ann"), false));
    session.Await(login->AddUserToSharedKeystore(Account("u-2", "bo"), false));
    login->SetTokenAndUser(TokenOf("u-1"));
    familySession->Data.userData = UserData{User{.uuid = "u-1", .username = "ann"}};
    const auto other = std::make_shared<SharedLoginFileStorage>(sharedFile);
    const auto storedUuids = [&] {
        std::vector<std::string> uuids;
        for (const auto& user : Engine::ParseJson(other->GetUsersListJson()).get<SharedLoginUsersList>().users)
            uuids.push_back(user.uuid);
        return uuids;
    };

    // The other app stopped in the middle of a change, and holds the list past the wait.
    auto held = other->TryLock();
    session.log.clear();
    EXPECT_EQ(session.Await(login->Logout({}, true, false)), "u-1");
    EXPECT_FALSE(login->LoggedIn());
    EXPECT_FALSE(login->CurrentToken());
    EXPECT_FALSE(familySession->Data.token);
    EXPECT_TRUE(familySession->Data.deviceSecret.empty());
    for (const auto& message : session.log)
        EXPECT_TRUE(message.type != Engine::LogType::Exception && message.type != Engine::LogType::Error)
            << message.text;
    for (const bool fresh : {false, true}) {
        const auto offered = login->GetUsersFromSharedKeystore(fresh, false, "");
        ASSERT_EQ(offered.users.size(), 1u) << "the signed-out account is not offered here";
        EXPECT_EQ(offered.users[0].uuid, "u-2");
    }
    EXPECT_THAT(storedUuids(), ElementsAre("u-2", "u-1"));

    // It goes on, and lets go; the account leaves the list then, beside what the other app wrote.
    other->SetUsersListJson(Engine::ToJsonText(
        SharedLoginUsersList{{Account("u-3", "cy"), Account("u-2", "bo"), Account("u-1", "ann")}, {}}));
    session.RunFor(Login::LoginAccessController::SharedListRetryPause * 3);
    EXPECT_THAT(storedUuids(), ElementsAre("u-3", "u-2", "u-1"));
    held.reset();
    session.RunFor(Login::LoginAccessController::SharedListRetryPause * 2);
    EXPECT_THAT(storedUuids(), ElementsAre("u-3", "u-2"));

    // An account put back while its removal waits stays, though the other app held the list for that change too.
    held = other->TryLock();
    session.Await(login->RemoveUserFromSharedKeystore("u-2"));
    const auto putBack = session.Await(Engine::Settle(login->AddUserToSharedKeystore(Account("u-2", "bo"), false)));
    EXPECT_TRUE(Engine::ErrorAs<Engine::IOException>(putBack.error));
    held.reset();
    session.RunFor(Login::LoginAccessController::SharedListRetryPause * 3);
    EXPECT_THAT(storedUuids(), ElementsAre("u-3", "u-2"));
    EXPECT_EQ(login->GetUsersFromSharedKeystore(true, false, "").users.size(), 2u);
}

TEST_F(RealLogin, EveryReadKeepsToTheEnvironmentAskedForAndADamagedListIsReplaced)
{
    const auto storage = std::make_shared<SharedLoginStorageStub>(
        Engine::ToJsonText(SharedLoginUsersList{{Account("u-1", "ann", "stage")}, {}}));
    const auto login = Controller(storage);
    EXPECT_EQ(login->GetUsersFromSharedKeystore(true, false, "stage").Count(), 1u);
    EXPECT_EQ(login->GetUsersFromSharedKeystore(false, false, "production").Count(), 0u);
    EXPECT_EQ(login->GetUsersFromSharedKeystore(false, false, "").Count(), 1u);
    session.Await(login->ClearSharedKeystore());
    EXPECT_EQ(login->GetUsersFromSharedKeystore(false, false, "").Count(), 0u);

    storage->SetUsersListJson("{\"users\":[");
    EXPECT_EQ(login->GetUsersFromSharedKeystore(true, false, "").Count(), 0u);
    EXPECT_EQ(storage->GetUsersListJson(), R"({"users":[],"stubUsers":[]})");

    // Another app that writes the list whole while this one found it damaged keeps what it wrote.
    struct RewrittenMeanwhile : SharedLoginStorageStub {
        using SharedLoginStorageStub::SharedLoginStorageStub;
        std::optional<Hold> TryLock() override
        {
            SetUsersListJson(Engine::ToJsonText(SharedLoginUsersList{{Account("u-2", "bo")}, {}}));
            return Hold{};
        }
    };
    const auto meanwhile = std::make_shared<RewrittenMeanwhile>("{\"users\":[");
    EXPECT_EQ(Controller(meanwhile)->GetUsersFromSharedKeystore(true, false, "").Count(), 0u);
    EXPECT_EQ(Controller(meanwhile)->GetUsersFromSharedKeystore(true, false, "").Count(), 1u);
}

TEST_F(RealLogin, CancellingTheAttemptEndsTheSignInWithoutAFailure)
{
    const auto login = Controller(sharedLogins);
    std::vector<std::string> failures;
    const auto failed = login->OnFailedAuthentication().Subscribe([&](const auto& text) { failures.push_back(text); });
    login->AttemptAuthenticate();
    EXPECT_TRUE(login->LoggingIn());
    EXPECT_THROW(login->AttemptAuthenticate(), InvalidLoginOperationException);
    login->CancelAttempt();
    session.StepFrames(2);
    EXPECT_TRUE(oauth->login.GetTask().IsDone() == false);
    EXPECT_FALSE(login->LoggingIn());
    EXPECT_TRUE(failures.empty());

    // The next attempt is its own, and its token signs the user in.
    login->AttemptAuthenticate();
    oauth->login.SetResult(TokenOf("u-7"));
    session.StepFrames(2);
    EXPECT_EQ(login->LastLoggedInUserId(), "u-7");
    EXPECT_FALSE(login->LoggingIn());
    EXPECT_EQ(familySession->Data.deviceSecret, "d3vice");

    // A failed one is told to both kinds of listener, and waits for its cancel.
    std::vector<std::string> userInfoFailures;
    const auto failedInfo =
        login->OnFailedGetUserInfo().Subscribe([&](const auto& text) { userInfoFailures.push_back(text); });
    login->AttemptAuthenticate();
    oauth->login.SetException(std::make_exception_ptr(OAuth::OAuthException{"refused"}));
    session.StepFrames(2);
    EXPECT_THAT(failures, ElementsAre("refused"));
    EXPECT_THAT(userInfoFailures, ElementsAre("refused"));
    EXPECT_TRUE(login->LoggingIn());
}

TEST_F(RealLogin, ARefreshIsSavedAndASignOutClearsOnlyWhatItMay)
{
    const auto login = Controller(sharedLogins);
    EXPECT_THROW(login->Logout({}, false, false), LoginException);
    login->SetTokenAndUser(TokenOf("u-1"));
    familySession->Data.userData = UserData{User{.uuid = "u-1", .username = "ann"}};
    EXPECT_FALSE(login->SessionExpired());

    oauth->refreshed = TokenOf("u-1", "");
    oauth->refreshed.access_token = AccessTokenOf("u-1") + "x";
    session.Await(login->RefreshSession({}));
    EXPECT_THAT(oauth->refreshedWith, ElementsAre("r3fresh-u-1"));
    const Session stored{OpenFamilyStore()};
    ASSERT_TRUE(stored.Data.token);
    EXPECT_EQ(stored.Data.token->access_token, oauth->refreshed.access_token);
    EXPECT_EQ(stored.Data.deviceSecret, "d3vice") << "a token without a device secret keeps the one held";

    oauth->revokeFails = true;
    const auto kept = session.Await(Engine::Settle(login->Logout({}, false, false)));
    EXPECT_TRUE(Engine::ErrorAs<Login::LoginAccessException>(kept.error)) << "a logout failure, which may be retried";
    EXPECT_TRUE(FindCause<OAuth::OAuthException>(kept.error));
    EXPECT_TRUE(login->LoggedIn());
    EXPECT_TRUE(login->CurrentToken());

    EXPECT_EQ(session.Await(login->Logout({}, true, false)), "u-1");
    EXPECT_FALSE(login->LoggedIn());
    EXPECT_FALSE(login->CurrentToken());
    EXPECT_FALSE(familySession->Data.token);
    EXPECT_TRUE(familySession->Data.deviceSecret.empty());
}

TEST_F(RealLogin, ALogoutWaitsForEveryChildsSaveAndDestroysTheDevicesSavesOnlyWhenAsked)
{
    using Brimlo::Profiles::Synchronization::ProfileStateSynchronizationException;
    const auto synchronizers = std::make_shared<ScriptedSynchronizers>();
    Profiles::Synchronization::ProfileSynchronizerManager scripted{synchronizers};
    const auto children =
        std::make_shared<Profiles::Synchronization::SyncProfileManager>(plainProfiles, profileService, scripted);
    const auto saves = std::make_shared<SavedGames>();
    const auto login = Controller(sharedLogins, children, saves);
    const auto ann = std::make_shared<Brimlo::Profiles::Profile>("p-ann", "Ann");
    const auto signIn = [&] {
        login->SetTokenAndUser(TokenOf("u-1"));
        familySession->Data.userData = UserData{User{.uuid = "u-1", .username = "ann"}};
        if (!children->Contains(*ann))
            children->Add(ann);
        saves->saved = {"auto", "default_b_family_user", "p-ann"};
    };

    // A child whose progress cannot reach the services keeps the family signed in, with everything as it was.
    signIn();
    synchronizers->cause = std::make_exception_ptr(Engine::IOException{"offline"});
    const auto refused = session.Await(Engine::Settle(login->Logout({}, false, true)));
    ASSERT_TRUE(Engine::ErrorAs<Login::LoginAccessException>(refused.error));
    EXPECT_THAT(Engine::MessageOf(refused.error), HasSubstr("Some profile could not be synchronized"));
    EXPECT_TRUE(login->LoggedIn());
    EXPECT_TRUE(oauth->revoked.empty());
    EXPECT_TRUE(children->Contains(*ann));
    EXPECT_EQ(saves->saved.size(), 3u);

    // A save that the device refuses to overwrite does not hold the logout up, however deep it lies; the device's
    // saves stay unless the caller asks for them to go.
    for (const bool destroy : {false, true}) {
        signIn();
        synchronizers->cause = std::make_exception_ptr(Engine::Exception{
            "the cloud's save",
            std::make_exception_ptr(ProfileStateSynchronizationException{ann, "the device's save is newer"})});
        EXPECT_EQ(session.Await(login->Logout({}, false, destroy)), "u-1") << destroy;
        EXPECT_FALSE(login->LoggedIn()) << destroy;
        EXPECT_EQ(children->Contains(*ann), !destroy);
        // The anonymous and the default profile are no profiles of the list, so their saves are reset by name.
        EXPECT_EQ(saves->saved.contains("auto"), !destroy);
        EXPECT_EQ(saves->saved.contains("default_b_family_user"), !destroy);
    }
}

TEST_F(RealLogin, AnotherAccountsSignInTakesTheChildrenOffTheDeviceButKeepsTheirSavesForTheirOwnAccount)
{
    const auto synchronizers = std::make_shared<ScriptedSynchronizers>();
    Profiles::Synchronization::ProfileSynchronizerManager scripted{synchronizers};
    const auto children =
        std::make_shared<Profiles::Synchronization::SyncProfileManager>(plainProfiles, profileService, scripted);
    const auto login = Controller(sharedLogins, children);
    login->SetTokenAndUser(TokenOf("u-1"));
    familySession->Data.userData = UserData{User{.uuid = "u-1", .username = "ann"}};
    const auto ann = std::make_shared<Brimlo::Profiles::Profile>("p-ann", "Ann");
    session.Await(children->SynchronizedAddAndSelect(ann));

    // The family was signed out without reaching its services, as after a refused sign-in, and another account signs
    // in: Ann's last game may never have reached the cloud, and is there again when her family signs in here.
    login->SetTokenAndUser(TokenOf("u-2"));
    EXPECT_TRUE(session.Logged("User change detected. Profiles cleared."));
    EXPECT_EQ(children->Count(), 0);
    EXPECT_FALSE(children->Current());
    EXPECT_THAT(synchronizers->deletedSaves, testing::IsEmpty());
}

/// The program's errors and exceptions in the log.
std::vector<std::string> Complaints(const Glimmerax::Platform::HeadlessSession& session)
{
    std::vector<std::string> complaints;
    for (const auto& line : session.log)
        if (line.type == Engine::LogType::Error || line.type == Engine::LogType::Exception)
            complaints.push_back(line.text);
    return complaints;
}

TEST_F(RealLogin, AStorageRequestRefusedAfterItsSessionSignedOutStaysRefusedAndBringsNoTokenBack)
{
    using Brimlo::Synchronization::SynchronizationState;
    const auto login = Controller(sharedLogins);
    const auto cloud = std::make_shared<CloudStorageService>(login, familySession, RecordingHttp::Url("/storage"));
    const auto saves = std::make_shared<SavedGames>();
    const auto signIn = [&](const std::string& user) {
        login->SetTokenAndUser(TokenOf(user));
        familySession->Data.userData = UserData{User{.uuid = user, .username = user}};
    };
    // A child's save is on its way when the family is signed out, as a failed sign-in does without waiting for the
    // children's saves; the storage refuses the request's token. `before` and `after` run around the sign-out.
    const auto signedOutWhileSaving = [&](const std::string& child, const std::function<void()>& before,
                                          const std::function<void()>& after) {
        saves->saved.insert(child);
        const auto profile = std::make_shared<Brimlo::Profiles::Profile>(child, child);
        Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer synchronizer{
            profile, saves->Create(profile), cloud, {}, {}};
        const auto saving = Brimlo::Synchronization::SynchronizerExtensions::Synchronize(synchronizer);
        before();
        session.Await(login->Logout({}, true, false));
        after();
        return session.Await(saving);
    };

    // The refusal comes after the sign-out: nothing is left to refresh.
    signIn("u-1");
    http.Route("GET", "/storage/v2/storage/*", Reply{.status = 401, .delay = std::chrono::seconds{2}});
    EXPECT_EQ(signedOutWhileSaving("p-ann", [&] { session.RunFor(0.5); }, [] {}), SynchronizationState::Faulted);
    EXPECT_THAT(oauth->refreshedWith, testing::IsEmpty());

    // The refusal came before it and asked for a refresh, whose answer comes after it: its token stays out.
    signIn("u-2");
    http.Route("GET", "/storage/v2/storage/*", Reply{.status = 401});
    oauth->slowRefresh.emplace();
    const auto refreshAsked = [&] { return oauth->refreshedWith.size() == 1; };
    EXPECT_EQ(signedOutWhileSaving(
                  "p-ben", [&] { EXPECT_TRUE(session.RunUntil(refreshAsked, 5)); },
                  [&] { oauth->slowRefresh->SetResult(TokenOf("u-2")); }),
              SynchronizationState::Faulted);
    EXPECT_FALSE(login->CurrentToken());
    EXPECT_FALSE(login->LoggedIn());
    EXPECT_FALSE(familySession->Data.token);
    EXPECT_FALSE(Session{OpenFamilyStore()}.Data.token);

    EXPECT_THAT(Complaints(session), testing::IsEmpty());
    // Asked for by a caller that takes a session for granted, a refresh without one is still refused.
    EXPECT_THROW(login->RefreshSession({}), InvalidLoginOperationException);
}

TEST_F(RealLogin, TheTokensSubjectIsReadAndWhatIsNoTokenIsRefused)
{
    EXPECT_EQ(Login::JWTTokenDecoder::ExtractUserIDFromToken(AccessTokenOf("u-9")), "u-9");
    EXPECT_THAT([] { Login::JWTTokenDecoder::Decode("a.b"); },
                ThrowsMessage<Engine::ArgumentException>("Token must consist from 3 delimited by dot parts"));
    EXPECT_THAT([] { Login::JWTTokenDecoder::Decode("abcde.abcd.x"); },
                ThrowsMessage<Engine::ArgumentException>("Illegal base64url string!"));

    // A token that is none leaves the session that stands as it was.
    const auto login = Controller(sharedLogins);
    login->SetTokenAndUser(TokenOf("u-1"));
    auto broken = TokenOf("u-2");
    broken.access_token = "a.b";
    EXPECT_THROW(login->SetTokenAndUser(broken), Engine::ArgumentException);
    EXPECT_EQ(login->CurrentToken()->access_token, AccessTokenOf("u-1"));
    EXPECT_EQ(login->LastLoggedInUserId(), "u-1");
    EXPECT_EQ(familySession->Data.token->access_token, AccessTokenOf("u-1"));
}

} // namespace
} // namespace Family::Testing
