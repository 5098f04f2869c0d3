/*
 * Drives whole sign-ins through the login service, access controller, session and shared list file
 * of one or two apps that live side by side in a test. Each App has a store and managers of its
 * own, while the apps of a test get the same list file, so an account that one writes can be taken
 * up by the other. Two tests sign in at the local services; the rest route recorded answers and
 * add faults, conflicts or a held lock. A sign-in that meets a fault stays pending behind its
 * dialog, so tests start it, run until the dialog opens, answer it, and only then await the task.
 */
#include "family/login/access_controller.h"
#include "family/login/login_installer.h"
#include "family/login/login_menu.h"
#include "family/login/shared_login_file.h"
#include "foundation/signin/base64_url.h"
#include "foundation/signin/system_browser.h"
#include "profiles/cloudstorage/exceptions.h"
#include "tests/family/stub_environment.h"
#include "tests/support/local_services.h"
#include "tests/support/real_time.h"
#include "tests/support/recording_http.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <random>

namespace Family::Testing {
namespace {

using testing::IsEmpty;

// Takes the `sub` claim out of the token's middle part without checking the signature. A payload
// that does not decode is read as `{}`, so it gives an empty string, just as a payload without
// `sub` does.
std::string SubjectOf(const std::string& token)
{
    // For `aa.bbb.c` the start is 3 and the second dot is at 6, so the three characters `bbb` are
    // decoded.
    const auto start = token.find('.') + 1;
    const auto payload = Glimmerax::SignIn::Base64Url::Decode(token.substr(start, token.find('.', start) - start));
    return Engine::ParseJson(payload.value_or("{}")).value("sub", "");
}

/// A child's synchronisation that the cloud refuses, while `conflicts` lasts, as it refuses a write over a copy that
/// another app of the family wrote meanwhile.
class CloudConflicts : public Profiles::Synchronization::IProfileSynchronizerFactory {
public:
    explicit CloudConflicts(std::shared_ptr<int> conflicts) : m_conflicts(std::move(conflicts)) {}

    // The synchronisers share one counter, so conflicts are counted across children and repeated
    // tries, whether a retry reuses a synchroniser or makes a new one.
    Profiles::Synchronization::ProfileSynchronizerPtr Create(const Profiles::ProfilePtr& profile) override
    {
        return std::make_shared<Synchronizer>(profile, m_conflicts);
    }

private:
    struct Synchronizer : Brimlo::Sync::SynchronizerBase<Profiles::IProfile> {
        // In the initialiser the outer `conflicts` is the member and the inner one the parameter
        // that is moved into it.
        Synchronizer(Profiles::ProfilePtr profile, std::shared_ptr<int> conflicts)
            : SynchronizerBase(std::move(profile), {}), conflicts(std::move(conflicts))
        {}

        Engine::Task<Brimlo::Sync::SynchronizationState> SynchronizeState(Brimlo::Sync::SynchronizationState state, int,
                                                                          Engine::CancellationToken) override
        {
            if (*conflicts > 0) {
                // Counted down before the throw: with 3 set, the first three calls fail and the
                // fourth returns Synchronized.
                --*conflicts;
                // The 412 is not thrown itself but lies as the cause inside the synchronisation's
                // exception, so code that tells a conflict from other failures has to look at the
                // cause.
                throw Brimlo::Sync::SynchronizationException{
                    state, std::make_exception_ptr(Brimlo::CloudStorage::CloudStorageBackendException{
                               Glimmerax::Net::Http::HttpStatusCode::PreconditionFailed, "The blob has changed"})};
            }
            co_return Brimlo::Sync::SynchronizationState::Synchronized;
        }

        std::shared_ptr<int> conflicts;
    };

    std::shared_ptr<int> m_conflicts;
};

/// One of the maker's apps on the device, with a family store of its own, signing in at the local services.
struct App {
    // Fills the manager in the order its parts need: settings first, then session, profiles and
    // dialogs, then the installers, and the stored session is loaded last, when all of these
    // stand. Without `backend` the settings of the local services are applied; a given one is
    // taken over as it is, apart from the environment. `browser` may stay null in tests that sign
    // in with a ready token.
    App(const std::string& storePrefix, const std::string& sharedLoginFile,
        Brimlo::Family::UserDialogSystem::IUserDialogManager& dialogs,
        std::shared_ptr<Brimlo::Browser::IBrowser> browser = nullptr, std::optional<BackendSettings> backend = {})
    {
        manager.Settings = std::make_shared<BrimloFamilyProductSettings>();
        manager.Settings->brimloAppName = "Algebra";
        manager.Settings->backendSettings = std::make_shared<BackendSettings>(backend.value_or(BackendSettings{}));
        if (!backend)
            ApplyServiceSettings(*manager.Settings->backendSettings, Glimmerax::Testing::LocalServices::Settings());
        // Set for both kinds of backend, because list entries are filtered by environment and the
        // tests ask the list for "qa".
        manager.Settings->backendSettings->backendEnvironment = BackendEnvironment::qa;
        // Copied from the backend settings, so it has to follow the lines that fill them in.
        manager.Settings->oauthClientIdMobile = manager.GetBackendSettings().oauthSettings.clientId;
        manager.Settings->sharedLoginFile = sharedLoginFile;
        manager.session = std::make_shared<Session>(std::make_shared<Yarv::Persistence::DataPersistence>(storePrefix));
        manager.ProfileManager = profiles;
        manager.UserDialogManager = &dialogs;
        manager.LoginAccessController = std::make_shared<Login::LoginAccessControllerProxy>();
        LoginInstaller::InstallFamilyService(manager, "tracking");
        LoginInstaller::InstallLoginAccessController(manager, "tracking", {.browser = std::move(browser)});
        manager.loginService = std::make_shared<LoginService>(manager);
        manager.LoginAccessController->LoadSession();
    }
    // The body runs while the members still exist, so the manager can be used. The shared list
    // file is left in place, since another app of the test may still read it; the fixture removes
    // it.
    ~App() { manager.session->Delete(); }

    /// The family's profile service, which can be out of reach.
    struct ProfileService : Profiles::Service::ProfileServiceStub {
        using ProfileServiceStub::ProfileServiceStub;
        // Not a coroutine, so the exception leaves the call itself, before there is a task to hold
        // it.
        Engine::Task<std::vector<Brimlo::Profiles::ProfilePtr>>
        GetProfiles(Engine::CancellationToken cancellation) override
        {
            if (outOfReach)
                throw Engine::IOException{"The profile service is out of reach"};
            return ProfileServiceStub::GetProfiles(cancellation);
        }
        // Can be switched in the middle of a test, so that one sign-in reaches the service and a
        // later one does not.
        bool outOfReach = false;
    };
    // The order of these members matters, as they are initialised from top to bottom: `profiles`
    // is built from `plainProfiles`, `profileService` and `synchronizers`, and `synchronizers`
    // from `cloudConflicts`. `manager` comes last and is therefore destroyed first.
    ProfileService profileService{{}};
    Profiles::ProfileManager plainProfiles{10};
    /// How many of the children's synchronisations from now on meet the cloud's conflict.
    std::shared_ptr<int> cloudConflicts = std::make_shared<int>(0);
    Profiles::Synchronization::ProfileSynchronizerManager synchronizers{
        std::make_shared<CloudConflicts>(cloudConflicts)};
    std::shared_ptr<Profiles::Synchronization::SyncProfileManager> profiles =
        std::make_shared<Profiles::Synchronization::SyncProfileManager>(plainProfiles, profileService, synchronizers);
    BrimloFamilyManager manager;
};

// Serves both kinds of test: a request with a recorded route gets that answer, and others go on to
// the session's network, where the local services are.
class FamilyAccounts : public StubEnvironment {
protected:
    FamilyAccounts()
    {
        // The services answer in real time.
        http.PassOthersTo(&session.Network());
        session.networkPace = std::chrono::milliseconds{5};
    }
    // Removes the whole folder, not just the list. The folder's name belongs to this fixture
    // alone, so tests running beside it keep theirs, and a folder that was never made is no error.
    ~FamilyAccounts() override { std::filesystem::remove_all(std::filesystem::path{sharedFile}.parent_path()); }

    // The process id and the random number keep test processes that run at once from sharing a
    // list. The path is fixed when the fixture is built, so apps made at different moments of a
    // test still meet in one file.
    const std::string sharedFile =
        (std::filesystem::temp_directory_path() /
         ("family-accounts-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}())) /
         "shared-login.json")
            .string();
};

// The stub's user id is the thread through the test: the first app's token, the entry in the list
// and the second app's signed-in user must all name it.
TEST_F(FamilyAccounts, AFirstStartPlaysOnAStubAccountThatAnotherAppOfTheDeviceContinuesAs)
{
    App algebra{"AlgebraFamily", sharedFile, dialogs};
    session.Await(algebra.manager.loginService->CreateStubUser({}, false));
    auto& first = *algebra.manager.LoginAccessController;
    ASSERT_TRUE(first.LoggedIn());
    EXPECT_TRUE(first.CurrentUserIsStubUser());
    const auto stub = first.LastLoggedInUserId().value_or("");
    EXPECT_EQ(SubjectOf(first.CurrentToken()->access_token), stub);
    EXPECT_FALSE(algebra.manager.session->Data.deviceSecret.empty());

    // The second app has a store of its own, and finds the account in the device's list.
    App reading{"ReadingFamily", sharedFile, dialogs};
    auto& second = *reading.manager.LoginAccessController;
    EXPECT_FALSE(second.LoggedIn());
    const auto shared = second.GetUsersFromSharedKeystore(true, true, "qa");
    ASSERT_EQ(shared.stubUsers.size(), 1u);
    EXPECT_EQ(shared.stubUsers[0].uuid, stub);
    // The first argument, false, allows the list read just before to be used again. The
    // environment filter must hold for that copy too, so an entry made for "qa" is not offered to
    // "production".
    EXPECT_TRUE(second.GetUsersFromSharedKeystore(false, true, "production").stubUsers.empty());

    session.Await(reading.manager.loginService->LoginWithSharedLoginUser(shared.stubUsers[0], {}));
    EXPECT_TRUE(second.LoggedIn());
    EXPECT_EQ(second.LastLoggedInUserId(), stub);
    // Same user, but a token of its own: the second app gets one in exchange for the list's entry
    // and does not take over the first app's.
    EXPECT_NE(second.CurrentToken()->access_token, first.CurrentToken()->access_token);
    EXPECT_THAT(OpenDialogs(), IsEmpty());

    // A refresh of the first app leaves the second signed in.
    session.Await(first.RefreshSession({}));
    EXPECT_FALSE(first.SessionExpired());
    // Read anew through the other app; a refresh that added an entry instead of updating the
    // account's own would give 2, and one that dropped it 0.
    EXPECT_EQ(second.GetUsersFromSharedKeystore(true, true, "qa").stubUsers.size(), 1u);
}

// Goes through the real sign-up page, with a script that steers Chromium in the place of the
// person. The sign-up must turn the anonymous account into the parent's under the same user id,
// since progress is bound to that id.
TEST_F(FamilyAccounts, AParentSignsUpInChromiumAndTheAnonymousAccountWithItsProgressBecomesTheirs)
{
    // A new name for each run, as the service may still hold the one from the run before.
    const std::string parent = "parent-" + std::to_string(std::random_device{}());
    const std::string signIn = GLIMMERAX_SOURCE_DIR "/tools/services/sign_in_with_chromium.js";
    const auto chromium = std::make_shared<Glimmerax::SignIn::SystemBrowser>(
        Glimmerax::SignIn::SystemBrowserSettings{.command = {"node", signIn, "--sign-up", parent, "kitchen-garden"}});
    App algebra{"AlgebraFamily", sharedFile, dialogs, chromium};
    session.Await(algebra.manager.loginService->CreateStubUser({}, false));
    auto& login = *algebra.manager.LoginAccessController;
    const auto stub = login.LastLoggedInUserId().value_or("");
    // The rest of the test only means something if it starts from an anonymous account.
    ASSERT_TRUE(login.CurrentUserIsStubUser());

    // The web login's sign-up page, told of the anonymous account, as the login menu opens it.
    algebra.manager.GetBackendSettings().oauthSettings.authorizationEndpoint =
        LoginScreenViewController::WebLoginUrl(algebra.manager, true, true);
    // A person takes real time in the browser, while the game's clock would run far ahead of it.
    const auto signingUp = login.Login({});
    ASSERT_TRUE(Glimmerax::Testing::RunInRealTime(session, signingUp, 60));
    const auto token = signingUp.Result();
    ASSERT_TRUE(token) << "the sign-up in Chromium did not come back";
    // Login only brings back the browser's token. This second step signs the account in with it,
    // reads the user's data and updates the device's list.
    session.Await(algebra.manager.loginService->LoginWithBrowserToken(*token, {}));
    EXPECT_EQ(login.LastLoggedInUserId(), stub);
    EXPECT_FALSE(login.CurrentUserIsStubUser());
    ASSERT_TRUE(algebra.manager.session->Data.userData);
    EXPECT_EQ(algebra.manager.session->Data.userData->user->username, parent);
    EXPECT_THAT(OpenDialogs(), IsEmpty());

    // The device's list now offers the parent's account to the maker's other apps.
    const auto shared = login.GetUsersFromSharedKeystore(true, true, "qa");
    ASSERT_EQ(shared.users.size(), 1u);
    // The entry has moved from the anonymous accounts to the parents' under the same id, so other
    // apps are not offered the account twice.
    EXPECT_EQ(shared.users[0].uuid, stub);
    EXPECT_TRUE(shared.stubUsers.empty());
}

/// The family service of the recording client, whose three requests make a stub account.
BackendSettings RecordedBackend()
{
    BackendSettings settings;
    // The family service's requests extend this path, with `/stub` to make an account and
    // `/s-1/data` to read one, so the recorded routes begin with it.
    settings.userDataEndPoint = RecordingHttp::Url("/family/users");
    settings.oauthSettings.tokenEndpoint = RecordingHttp::Url("/token");
    settings.oauthSettings.clientId = "family";
    settings.oauthSettings.redirectUri = "http://127.0.0.1/oauth/callback";
    settings.backendEnvironment = BackendEnvironment::qa;
    return settings;
}

/// The token endpoint's answer for the account, to a code and to a shared login's exchange alike.
std::string RecordedTokenAnswer(const std::string& user = "s-1")
{
    // Only the middle part varies, as the user id is read from there. `user` is put into the JSON
    // unescaped, so it must hold no quotes or backslashes.
    const std::string token = Glimmerax::SignIn::Base64Url::Encode(R"({"alg":"RS256"})") + "." +
                              Glimmerax::SignIn::Base64Url::Encode(R"({"sub":")" + user + R"("})") + ".c2ln";
    return R"({"access_token":")" + token +
           R"(","expires_in":3600,"refresh_token":"r","id_token":"i.d.t","device_secret":"d"})";
}

/// The recording client's family service, on which the anonymous account "s-1" can be made.
void RouteTheAnonymousAccount(RecordingHttp& http)
{
    // The three answers build on each other: the first gives a code, the token endpoint takes it
    // for a token, and the data is read for that token's user. Calling this again puts the
    // anonymous account's data back after a test has routed a parent's.
    http.Route("POST", "/family/users/stub", Reply{.body = R"({"access_token":"c0de","user":{"uuid":"s-1"}})"});
    http.Route("POST", "/token", Reply{.body = RecordedTokenAnswer()});
    // The username makes this an anonymous account: the tests answer with the same id and the name
    // "ann" when it is to count as a parent's.
    http.Route("GET", "/family/users/s-1/data", Reply{.body = R"({"user":{"uuid":"s-1","username":"stub_user_1"}})"});
}

// Breaks each of the three requests in turn, once by an error status, once by a dropped connection
// and once by an error page that is not JSON.
TEST_F(FamilyAccounts, AFaultAtEachRequestOfTheFirstSignInIsToldRetriedAndLeavesOneWholeAccount)
{
    RouteTheAnonymousAccount(http);
    const struct {
        const char* method;
        const char* path;
        Reply fault;
    } cases[] = {
        {"POST", "/family/users/stub", Reply{.status = 503}},
        {"POST", "/token", Reply{.delivery = Reply::Delivery::Dropped}},
        {"GET", "/family/users/s-1/data", Reply{.status = 500, .body = "<html>proxy</html>"}},
    };
    for (const auto& c : cases) {
        // A new store prefix for each case, so the app starts without the account that the case
        // before it made.
        App algebra{std::string{"Faults"} + std::to_string(std::random_device{}() % 100000), sharedFile, dialogs,
                    nullptr, RecordedBackend()};
        http.FailNext(c.method, c.path, c.fault);
        // Not awaited yet: the task cannot end before the dialog is answered.
        const auto creating = algebra.manager.loginService->CreateStubUser({}, false);
        session.RunFor(0.5);
        ASSERT_EQ(OpenDialogs().size(), 1u) << c.path;
        EXPECT_EQ(DialogText("ok"), "retry") << c.path;
        // Holds for the third request too, when a token has already been issued: an account counts
        // as signed in only once its data is there.
        EXPECT_FALSE(algebra.manager.LoginAccessController->LoggedIn()) << c.path;
        // A first start has no account to fall back on, so Escape leads to another try as well,
        // and the task below ends without an error. In the later sign-ins Escape gives up.
        session.TapKey(Engine::Key::Escape);
        session.Await(creating);
        EXPECT_TRUE(algebra.manager.LoginAccessController->CurrentUserIsStubUser()) << c.path;
        EXPECT_EQ(algebra.manager.session->Data.UserId(), "s-1") << c.path;
        const auto shared = algebra.manager.LoginAccessController->GetUsersFromSharedKeystore(true, false, "qa");
        // The list file outlives the cases, so from the second one on this also shows that the
        // same account replaces its entry and is not added again.
        EXPECT_EQ(shared.stubUsers.size(), 1u) << c.path;
        session.RunFor(0.5);
        EXPECT_TRUE(OpenDialogs().empty()) << c.path;
    }
}

TEST_F(FamilyAccounts, AFaultAtEachRequestOfALaterSignInIsToldOnceAndLeavesTheAccountAsItWas)
{
    RouteTheAnonymousAccount(http);
    // Parsed straight from the recorded answer, which stands for what the browser's sign-in would
    // have brought back.
    const auto token = Engine::ParseJson(RecordedTokenAnswer()).get<AuthorizationToken>();
    const Reply parentData{.body = R"({"user":{"uuid":"s-1","username":"ann"}})"};
    // The browser's sign-in after a sign-up (the anonymous account becomes the parent's), and another app's login
    // through the device's list. The exchange is tried three times before it fails.
    const struct {
        const char* step;
        bool sharedLogin;
        const char* method;
        const char* path;
        Reply fault;
        int count;
    } cases[] = {
        {"user data answers 503", false, "GET", "/family/users/s-1/data", Reply{.status = 503}, 1},
        {"user data dropped", false, "GET", "/family/users/s-1/data", Reply{.delivery = Reply::Delivery::Dropped}, 1},
        {"exchange answers 503", true, "POST", "/token", Reply{.status = 503}, 3},
        {"exchange dropped", true, "POST", "/token", Reply{.delivery = Reply::Delivery::Dropped}, 3},
        {"user data of a proxy", true, "GET", "/family/users/s-1/data",
         Reply{.status = 502, .body = "<html>proxy</html>"}, 1},
    };
    for (const auto& c : cases) {
        // Starts the case with an empty list, so that the entry at 0 and the count of 1 further
        // down belong to the account made in this case.
        std::filesystem::remove(sharedFile);
        // The case before ended with the parent's data on this route; with it, the account made
        // next would not be anonymous.
        RouteTheAnonymousAccount(http);
        const auto suffix = std::to_string(std::random_device{}() % 100000);
        App algebra{"Algebra" + suffix, sharedFile, dialogs, nullptr, RecordedBackend()};
        // Needed by both kinds of case: the browser's sign-in converts this account, and the
        // shared login finds it in the list.
        session.Await(algebra.manager.loginService->CreateStubUser({}, false));
        App reading{"Reading" + suffix, sharedFile, dialogs, nullptr, RecordedBackend()};
        auto& app = c.sharedLogin ? reading : algebra;
        auto& login = *app.manager.LoginAccessController;
        // Called twice, first into the fault and then without it. The shared login reads the list
        // anew each time, so the second call also needs the entry to have survived the failure;
        // `at(0)` throws if it has not.
        const auto signIn = [&] {
            return c.sharedLogin ? app.manager.loginService->LoginWithSharedLoginUser(
                                       login.GetUsersFromSharedKeystore(true, true, "qa").stubUsers.at(0), {})
                                 : app.manager.loginService->LoginWithBrowserToken(token, {});
        };
        // Only after the anonymous account is made, which needs its own data on this route, and
        // before the sign-in that reads the parent's.
        if (!c.sharedLogin)
            http.Route("GET", "/family/users/s-1/data", parentData);
        http.FailNext(c.method, c.path, c.fault, c.count);
        const auto failing = signIn();
        // Waits for the dialog and not for a fixed time, since three tries of the exchange take
        // longer than a single failed request.
        ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 10)) << c.step;
        // Time for a second dialog to appear, if the same failure were told twice.
        session.RunFor(0.5);
        EXPECT_EQ(OpenDialogs().size(), 1u) << c.step;
        session.TapKey(Engine::Key::Escape);
        // Settle hands the failure over as a value; awaiting the task directly would throw it into
        // the test.
        EXPECT_TRUE(session.Await(Engine::Settle(failing)).error) << c.step;
        // What the account was before differs: the second app had none and must be left with none,
        // while the first goes on with its anonymous one.
        if (c.sharedLogin) {
            EXPECT_FALSE(login.LoggedIn()) << c.step;
            EXPECT_FALSE(login.CurrentToken()) << c.step << ": no token stands beside no account";
            EXPECT_FALSE(app.manager.session->Data.token) << c.step;
        } else {
            EXPECT_TRUE(login.LoggedIn()) << c.step;
            EXPECT_TRUE(app.manager.session->Data.IsStubUser()) << c.step << ": the account is as it was";
        }
        EXPECT_EQ(login.GetUsersFromSharedKeystore(true, true, "qa").stubUsers.size(), 1u) << c.step;

        // With the fault gone, the same sign-in goes through.
        http.Route("GET", "/family/users/s-1/data", parentData);
        session.Await(signIn());
        EXPECT_EQ(app.manager.session->Data.UserId(), "s-1") << c.step;
        EXPECT_FALSE(app.manager.session->Data.IsStubUser()) << c.step;
        session.RunFor(0.5);
        EXPECT_TRUE(OpenDialogs().empty()) << c.step;
    }
}

// The children are read after the account itself, so this failure must not undo the sign-in: the
// task ends with an error, yet the account stays and the list is brought up to date.
TEST_F(FamilyAccounts, AParentWhoseChildrenCannotBeReadAtSignInIsSignedInWholeAndToldOnce)
{
    RouteTheAnonymousAccount(http);
    App algebra{"AlgebraParent", sharedFile, dialogs, nullptr, RecordedBackend()};
    session.Await(algebra.manager.loginService->CreateStubUser({}, false));
    auto& login = *algebra.manager.LoginAccessController;

    // The browser signs in another account than the device's anonymous one.
    http.Route("GET", "/family/users/p-2/data", Reply{.body = R"({"user":{"uuid":"p-2","username":"ann"}})"});
    // Switched on only after the anonymous account is made, so that only the sign-in below meets
    // it.
    algebra.profileService.outOfReach = true;
    const auto token = Engine::ParseJson(RecordedTokenAnswer("p-2")).get<AuthorizationToken>();
    const auto signingIn = algebra.manager.loginService->LoginWithBrowserToken(token, {});
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 10));
    session.RunFor(0.5);
    EXPECT_EQ(OpenDialogs().size(), 1u);
    session.TapKey(Engine::Key::Escape);
    EXPECT_TRUE(session.Await(Engine::Settle(signingIn)).error);

    // The account is signed in, and the device's list says so: the parent's account is offered to the maker's
    // other apps, and the anonymous account that it replaced is not.
    EXPECT_TRUE(login.LoggedIn());
    EXPECT_EQ(login.LastLoggedInUserId(), "p-2");
    EXPECT_EQ(algebra.manager.session->Data.UserId(), "p-2");
    const auto shared = login.GetUsersFromSharedKeystore(true, true, "qa");
    ASSERT_EQ(shared.users.size(), 1u);
    EXPECT_EQ(shared.users[0].uuid, "p-2");
    EXPECT_TRUE(shared.stubUsers.empty());
}

// Pins the number of tries at four. With 3 conflicts the fourth try goes through; with 4 all of
// them are used up, and a fifth, which would succeed, must not come.
TEST_F(FamilyAccounts, AChildWhoseCloudCopyAnotherAppWritesMeanwhileIsSynchronisedAgainAndOnlyEndlessConflictsFail)
{
    http.Route("GET", "/family/users/p-2/data", Reply{.body = R"({"user":{"uuid":"p-2","username":"ann"}})"});
    const auto token = Engine::ParseJson(RecordedTokenAnswer("p-2")).get<AuthorizationToken>();
    const struct {
        int conflicts;
        // Tells whether the sign-in ends without an error. The account itself is signed in either
        // way, as the checks at the end of the loop show.
        bool signedIn;
    } cases[] = {{1, true}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        App algebra{"AlgebraConflicts" + std::to_string(c.conflicts), sharedFile, dialogs, nullptr, RecordedBackend()};
        // Mia is made at the profile service before the conflicts are set, so they are left for
        // the synchronisation that the sign-in starts.
        session.Await(algebra.profileService.Create("Mia", {}));
        *algebra.cloudConflicts = c.conflicts;
        const auto signingIn = algebra.manager.loginService->LoginWithBrowserToken(token, {});
        // Stops at either end: a sign-in that goes through opens no dialog, and one that fails is
        // not done until its dialog is answered.
        ASSERT_TRUE(session.RunUntil([&] { return signingIn.IsDone() || !OpenDialogs().empty(); }, 10));
        session.RunFor(0.5);
        if (c.signedIn) {
            EXPECT_THAT(OpenDialogs(), IsEmpty()) << c.conflicts;
            EXPECT_FALSE(session.Await(Engine::Settle(signingIn)).error) << c.conflicts;
        } else {
            ASSERT_EQ(OpenDialogs().size(), 1u) << c.conflicts;
            session.TapKey(Engine::Key::Escape);
            EXPECT_TRUE(session.Await(Engine::Settle(signingIn)).error) << c.conflicts;
        }
        // Zero in the failing case as well, which shows that it gave up after four tries and not
        // before.
        EXPECT_EQ(*algebra.cloudConflicts, 0) << c.conflicts;
        EXPECT_EQ(algebra.manager.ProfileManager->Count(), 1) << c.conflicts << ": Mia stays on the device";
        EXPECT_TRUE(algebra.manager.LoginAccessController->LoggedIn()) << c.conflicts;
        session.RunFor(0.5);
        EXPECT_THAT(OpenDialogs(), IsEmpty()) << c.conflicts;
    }
}

TEST_F(FamilyAccounts, AnAccountThatFailsHalfWayOverAnotherOneStaysOfferedToTheDevicesOtherApps)
{
    RouteTheAnonymousAccount(http);
    const auto suffix = std::to_string(std::random_device{}() % 100000);
    App algebra{"Algebra" + suffix, sharedFile, dialogs, nullptr, RecordedBackend()};
    session.Await(algebra.manager.loginService->CreateStubUser({}, false));
    // The other app plays on an anonymous account of its own, and takes the first one's from the device's list.
    App reading{"Reading" + suffix, sharedFile, dialogs, nullptr, RecordedBackend()};
    auto& login = *reading.manager.LoginAccessController;
    auto own = Engine::ParseJson(RecordedTokenAnswer()).get<AuthorizationToken>();
    own.access_token = Glimmerax::SignIn::Base64Url::Encode(R"({"alg":"RS256"})") + "." +
                       Glimmerax::SignIn::Base64Url::Encode(R"({"sub":"s-2"})") + ".c2ln";
    // Sets only the token and its user, so the data is put beside it by hand on the next line.
    // Neither goes through the login service, which is why "s-2" is not in the device's list.
    login.SetTokenAndUser(own);
    reading.manager.session->Data.userData = UserData{User{.uuid = "s-2", .username = "stub_user_2"}};
    const auto first = login.GetUsersFromSharedKeystore(true, true, "qa").stubUsers.at(0);
    // The exchange before this request succeeds, so the failure comes when the new account's token
    // is already there but its data is not.
    http.FailNext("GET", "/family/users/s-1/data", Reply{.status = 503});
    const auto signingIn = reading.manager.loginService->LoginWithSharedLoginUser(first, {});
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 10));
    session.RunFor(0.5);
    session.TapKey(Engine::Key::Escape);
    EXPECT_TRUE(session.Await(Engine::Settle(signingIn)).error);
    // No token of one account over the data of another: the app's own anonymous account is back, whole.
    EXPECT_EQ(login.LastLoggedInUserId(), "s-2");
    EXPECT_EQ(reading.manager.session->Data.UserId(), "s-2");
    const auto shared = login.GetUsersFromSharedKeystore(true, true, "qa");
    // One entry, and it is the account that could not be signed in: the failed attempt must not
    // take it from the list, or no app could continue with it.
    ASSERT_EQ(shared.stubUsers.size(), 1u);
    EXPECT_EQ(shared.stubUsers[0].uuid, "s-1");
}

// The list is written as part of the sign-in, so a lock held by another app stops it near its end.
// The dialog must offer a retry that completes the sign-in once the lock is gone.
TEST_F(FamilyAccounts, ASignInWhileAnotherAppHoldsTheDevicesListAsksAndThenWritesIt)
{
    RouteTheAnonymousAccount(http);
    App algebra{"Locked" + std::to_string(std::random_device{}() % 100000), sharedFile, dialogs, nullptr,
                RecordedBackend()};
    session.Await(algebra.manager.loginService->CreateStubUser({}, false));
    http.Route("GET", "/family/users/s-1/data", Reply{.body = R"({"user":{"uuid":"s-1","username":"ann"}})"});
    // The storage object is gone after this line; the hold alone keeps the list locked until it is
    // reset.
    auto held = std::make_shared<SharedLoginFileStorage>(sharedFile)->TryLock();
    ASSERT_TRUE(held);
    const auto signingIn = algebra.manager.loginService->LoginWithBrowserToken(
        Engine::ParseJson(RecordedTokenAnswer()).get<AuthorizationToken>(), {});
    // The dialog opens only after the controller has waited in vain for the list, so the run must
    // be allowed longer than that wait.
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 10));
    session.RunFor(0.5);
    EXPECT_EQ(DialogText("ok"), "retry");
    EXPECT_FALSE(signingIn.IsDone());
    // The other app lets go, and the parent tries again.
    held.reset();
    // Pressed after the hold is let go, as the retry would otherwise meet the same lock. Escape
    // would end this sign-in, so the button itself is clicked.
    session.Click(OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find("ok"));
    session.Await(signingIn);
    const auto shared = algebra.manager.LoginAccessController->GetUsersFromSharedKeystore(true, true, "qa");
    ASSERT_EQ(shared.users.size(), 1u);
    EXPECT_EQ(shared.users[0].username, "ann");
    // The retry writes the whole change: the parent's entry is added and the anonymous one with
    // the same id is taken out.
    EXPECT_TRUE(shared.stubUsers.empty());
}

} // namespace
} // namespace Family::Testing
