/*
 * Drives sign-up, token refresh, account deletion, stub accounts, learning paths, blob storage and
 * subtitles through the client classes against locally running services. A test starts a login,
 * reads the address that the fake browser kept, and lets a PlainBrowser act as the person on that
 * page. The redirect that follows completes the pending login task. Backend calls after that need
 * the access token put into the shared signer first. Tasks are run to their end in real time,
 * either as an outcome to inspect or as a value that rethrows the failure.
 */
#include "engine/random.h"
#include "engine/tasks/waiting.h"
#include "family/login/login_service.h"
#include "family/login/oauth_manager.h"
#include "family/service/cloud_storage_service.h"
#include "family/service/family_service_backend.h"
#include "family/service/web_failures.h"
#include "foundation/signin/base64_url.h"
#include "foundation/signin/redirect.h"
#include "tests/family/service/signers.h"
#include "tests/support/local_services.h"
#include "tests/support/plain_browser.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

using Glimmerax::Platform::HeadlessSession;
using Glimmerax::Testing::PlainBrowser;
using testing::HasSubstr;
using testing::StartsWith;

/// The subject of a JWT.
std::string SubjectOf(const std::string& token)
{
    // Takes the text between the first two dots: for "h.p.s" start is 2 and the length 1, which
    // gives "p". The signature is not checked. A payload that cannot be decoded is read as "{}",
    // so it yields an empty subject, as does a payload without "sub".
    const auto start = token.find('.') + 1;
    const auto payload = Glimmerax::SignIn::Base64Url::Decode(token.substr(start, token.find('.', start) - start));
    return Engine::ParseJson(payload.value_or("{}")).value("sub", "");
}

/// The browser that the sign-in opens: it only keeps the address, which the test's person then follows.
struct AddressKeepingBrowser : Brimlo::Browser::IBrowser {
    // Returns at once without loading anything, so the login stays pending until a test follows
    // the address itself.
    void OpenURL(const std::string& url, bool, bool fullscreen) override
    {
        opened = url;
        openedFullscreen = fullscreen;
    }
    void Dismiss() override {}
    void ClearBrowsingData() override {}
    std::string opened;
    bool openedFullscreen = false;
};

/// The family host's clients at the local services, over the real network.
class FamilyServices : public testing::Test {
protected:
    // The provider is given the signer's address, so a test changes the token of later backend
    // calls by assigning signer.token.
    FamilyServices() { provider.Tell(&signer); }

    static BackendSettings LocalSettings()
    {
        BackendSettings settings;
        ApplyServiceSettings(settings, Glimmerax::Testing::LocalServices::Settings());
        return settings;
    }

    template <class T>
    Engine::Outcome<T> Wait(const Engine::Task<T>& task)
    {
        // Settling turns a failure or a cancellation into part of the outcome, so callers can
        // examine the error instead of catching it. The only exception thrown here is for a task
        // that did not end.
        const auto settled = Engine::Settle(task);
        if (!Glimmerax::Testing::RunInRealTime(session, settled))
            throw std::runtime_error{"The task did not end"};
        return settled.Result();
    }
    template <class T>
    T Value(const Engine::Task<T>& task)
    {
        // For tests that expect success: a failed task rethrows its own error here, which fails
        // the test with the original message. A task without a result skips the dereference at
        // compile time.
        auto outcome = Wait(task);
        outcome.RethrowIfFailed();
        if constexpr (!std::is_void_v<T>)
            return *outcome.value;
    }
    std::string RedirectUriOf(const std::string& url) const
    {
        // The loopback port is not fixed, so the address the login listens on can only be learned
        // from the URL it opened.
        const auto query = Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(url));
        return Engine::FindField(query, "redirect_uri").value_or("");
    }

    HeadlessSession session;
    BackendSettings settings = LocalSettings();
    BearerSigner signer;
    SignerProvider provider;
    std::shared_ptr<AddressKeepingBrowser> browser = std::make_shared<AddressKeepingBrowser>();
    // Port 0 lets the system choose a free port, so no fixed port has to be available. The members
    // above are declared first because this initializer reads settings and browser.
    OAuth::OAuthManager oauth{settings.oauthSettings,
                              {.loopback = Glimmerax::SignIn::LoopbackRedirectSettings{.port = 0}, .browser = browser}};
    // Counts how often the backend asks for the shared login to be cleaned up. It is declared
    // before the backend, whose callback increments it through this.
    int cleared = 0;
    BrimloFamilyServiceBackend backend{
        settings, provider, "tracking", settings.oauthSettings, 20, SharedLoginCleanup{[this] { ++cleared; }, {}}};
};

TEST_F(FamilyServices, AParentSignsUpInTheBrowserAndRefreshesUntilTheTokensAreRevoked)
{
    // The login is not awaited yet: it can only finish after the person has signed up. The next
    // lines rely on the page having been opened before this call returns.
    const auto login = oauth.LoginWithOAuth({{"X-Brimlo-Tracking", "tracking"}}, {});
    ASSERT_THAT(browser->opened, StartsWith(settings.oauthSettings.authorizationEndpoint + "?response_type=code"));
    EXPECT_TRUE(browser->openedFullscreen);
    // Eight characters of a new GUID keep the name from clashing with accounts that earlier runs
    // left at the services.
    const auto username = "parent-" + Engine::Random::NewGuid().substr(0, 8);
    PlainBrowser person{session};
    // Signing up only yields the redirect address. Requesting it below is what delivers the answer
    // to the loopback listener, and Value(login) would not end without it.
    const auto redirect = person.SignUp(browser->opened, RedirectUriOf(browser->opened), username, "kitchen-garden");
    EXPECT_EQ(person.Send({.url = redirect}).status, 200);

    const auto token = Value(login);
    EXPECT_FALSE(token.Expired());
    EXPECT_FALSE(token.id_token.empty());
    EXPECT_FALSE(token.device_secret.empty());
    const auto user = SubjectOf(token.access_token);
    EXPECT_EQ(SubjectOf(token.id_token), user);
    // The signer must hold the new access token before the backend is asked for this user's data.
    signer.token = token.access_token;
    const auto data = Value(backend.GetUserData(user));
    ASSERT_TRUE(data.user);
    EXPECT_EQ(data.user->username, username);
    EXPECT_FALSE(data.user->IsStub());
    // The same name that was free before the sign-up now counts as taken.
    EXPECT_FALSE(Value(backend.UsernameAvailable(username, {})));

    const auto refreshed = Value(oauth.RefreshToken(Engine::SecretText{token.refresh_token}, {}, {}));
    EXPECT_FALSE(refreshed.Expired());
    EXPECT_EQ(refreshed.refresh_token, token.refresh_token);
    EXPECT_EQ(SubjectOf(refreshed.access_token), user);

    // The refreshed token carries the same refresh token as the first one, as checked above, so
    // revoking it must also make token.refresh_token useless.
    Value(oauth.RevokeToken(refreshed, {}, {}));
    // Wait instead of Value, because the refusal is the expected result and both its type and its
    // classification are checked.
    const auto refused = Wait(oauth.RefreshToken(Engine::SecretText{token.refresh_token}, {}, {}));
    EXPECT_TRUE(Engine::ErrorAs<OAuth::OAuthException>(refused.error));
    EXPECT_TRUE(CredentialsRefused(refused.error));
}

TEST_F(FamilyServices, AParentDeletesTheAccountOnItsPageAfterWhichItsTokensAreRefused)
{
    const auto login = oauth.LoginWithOAuth({{"X-Brimlo-Tracking", "tracking"}}, {});
    const auto username = "leaving-" + Engine::Random::NewGuid().substr(0, 8);
    PlainBrowser person{session};
    person.Send({.url = person.SignUp(browser->opened, RedirectUriOf(browser->opened), username, "kitchen-garden")});
    const auto token = Value(login);
    const auto user = SubjectOf(token.access_token);
    signer.token = token.access_token;

    // The page that the game opens is the services' own.
    ASSERT_THAT(settings.deleteAccountEndpoint,
                StartsWith(Glimmerax::Testing::LocalServices::Settings().authorizationServer.issuer));
    const auto page = person.Send({.url = settings.deleteAccountEndpoint});
    EXPECT_EQ(page.status, 200);
    EXPECT_THAT(page.body, HasSubstr("id=\"delete-account\""));
    // Submits the page's form as a browser would, with the user's name and the given password, and
    // returns the answer so that its status can be compared.
    const auto remove = [&](const std::string& password) {
        Engine::HttpRequest post{.method = "POST", .url = settings.deleteAccountEndpoint};
        post.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        post.body = Engine::EncodeForm({{"username", username}, {"password", password}});
        return person.Send(std::move(post));
    };
    // A wrong password must change nothing: the deletion is answered with 401 and the account's
    // data can still be read with the same access token.
    EXPECT_EQ(remove("garden-kitchen").status, 401);
    EXPECT_TRUE(Value(backend.GetUserData(user)).user);

    EXPECT_EQ(remove("kitchen-garden").status, 200);
    // Deleting the account invalidates both tokens at once: the access token gets 401 although it
    // was accepted a moment ago, and the refresh token is refused.
    EXPECT_EQ(ResponseCodeOf(Wait(backend.GetUserData(user)).error), 401);
    EXPECT_TRUE(CredentialsRefused(Wait(oauth.RefreshToken(Engine::SecretText{token.refresh_token}, {}, {})).error));
}

TEST_F(FamilyServices, ASignInEndsOnCancelOrOnTheServersErrorAndStopsListening)
{
    // Each pass starts its own login and ends it differently, first by cancelling, then by the
    // error redirect. The checks after that are shared.
    for (const bool cancel : {true, false}) {
        const Engine::CancellationTokenSource cancellation;
        const auto login = oauth.LoginWithOAuth({}, cancellation.Token());
        // The error redirect has to repeat the state of this login's own request, so it is read
        // from the opened address.
        const auto query = Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(browser->opened));
        const auto loopback = RedirectUriOf(browser->opened);
        PlainBrowser person{session};
        if (cancel)
            cancellation.Cancel();
        else
            person.Send(
                {.url = loopback + "?error=access_denied&state=" + Engine::FindField(query, "state").value_or("")});
        const auto ended = Wait(login);
        if (cancel)
            EXPECT_TRUE(ended.Canceled());
        else
            EXPECT_TRUE(Engine::ErrorAs<OAuth::OAuthException>(ended.error));
        // The listener gets two frames to close. Status 0 then means that no HTTP answer came at
        // all, whereas a listener still open would have answered the late code.
        session.StepFrames(2);
        EXPECT_EQ(person.Send({.url = loopback + "?code=late&state=1"}).status, 0) << "listening after it ended";
    }
}

TEST_F(FamilyServices, AStubAccountIsMadeWithoutABrowserAndSignsInAgainThroughTheSharedLogin)
{
    // Two accounts are needed: to show that each gets its own subject, and to have a device secret
    // that does not belong to the first one's id token.
    const auto first = Value(backend.CreateStubUser({}));
    const auto second = Value(backend.CreateStubUser({}));
    const auto stub = SubjectOf(first.access_token);
    EXPECT_NE(stub, SubjectOf(second.access_token));
    EXPECT_FALSE(first.Expired());
    EXPECT_FALSE(first.device_secret.empty());
    signer.token = first.access_token;
    const auto data = Value(backend.GetUserData(stub));
    ASSERT_TRUE(data.user);
    EXPECT_TRUE(data.user->IsStub());

    // The id token and device secret together stand for the login, so the exchange returns a token
    // for the same subject without a browser.
    const auto exchanged =
        Value(backend.SharedLoginTokenExchange(first.id_token, first.device_secret, settings.oauthSettings.clientId));
    EXPECT_EQ(SubjectOf(exchanged.access_token), stub);
    EXPECT_FALSE(exchanged.Expired());

    // Mixes the first account's id token with the second's device secret. Such a pair can never
    // become valid, hence the error is not retryable and the shared login is cleaned up.
    const auto refused =
        Wait(backend.SharedLoginTokenExchange(first.id_token, second.device_secret, settings.oauthSettings.clientId));
    const auto* login = Engine::ErrorAs<LoginException>(refused.error);
    ASSERT_TRUE(login);
    EXPECT_THAT(login->Message(), HasSubstr("corrupt or invalid"));
    EXPECT_FALSE(login->Retryable);
    // Exactly one cleanup: the refused exchange caused it, and the successful one before it did
    // not.
    EXPECT_EQ(cleared, 1);

    // A stub account's data moves to a real account, and only a stub account's.
    Value(backend.MigrateStubUser(stub, first.access_token, "27a9c3e1-parent-mo", {}));
    EXPECT_EQ(
        ResponseCodeOf(
            Wait(backend.MigrateStubUser("27a9c3e1-parent-mo", first.access_token, "27a9c3e1-parent-mo", {})).error),
        403);
}

TEST_F(FamilyServices, TheServiceKeepsEachProfilesLearningPathAndReportsOfTheSignedInAccountOnly)
{
    const auto token = Value(backend.CreateStubUser({}));
    const auto user = SubjectOf(token.access_token);
    signer.token = token.access_token;
    LearningPathPayload payload;
    // The value does not fit into 32 bits, so a narrower type anywhere on the way would change it
    // and fail the comparison below.
    payload.lastPlayTime = 1'650'888'243'953;
    payload.lastPlayDuration = 90'000;
    // The slash in the profile id must survive as part of the id instead of splitting the
    // request's path.
    Value(backend.PostLearningPath(user, "p/1", "algebra", payload));
    const auto stored = Value(backend.GetLearningPath(user, "p/1", "algebra"));
    EXPECT_EQ(stored.lastPlayTime, payload.lastPlayTime);
    EXPECT_EQ(stored.lastPlayDuration, 90'000);
    // Profile "p" has nothing stored, which shows that "p/1" was not cut short at its slash.
    EXPECT_EQ(ResponseCodeOf(Wait(backend.GetLearningPath(user, "p", "algebra")).error), 404);
    EXPECT_THAT(Value(backend.UploadAppReport(user, "p/1", R"({"levels":3})")), HasSubstr("lastUpdated"));
    // Another account's id, even one dressed up as a path, reaches no other account.
    EXPECT_EQ(ResponseCodeOf(Wait(backend.GetLearningPath("27a9c3e1-parent-mo", "p/1", "algebra")).error), 403);
    EXPECT_EQ(ResponseCodeOf(Wait(backend.GetUserData("../27a9c3e1-parent-mo")).error), 403);
}

/// The session of the account that signed in, for the cloud storage.
struct SignedInSession : IAuthorizationTokenProvider {
    // Hands out a reference to the member, so a token assigned later is seen by services that
    // already hold this session.
    const std::optional<AuthorizationToken>& GetAuthorizationToken() const override { return token; }
    std::optional<AuthorizationToken> token;
};

TEST_F(FamilyServices, AProfilesSaveGoesToTheBlobStoreThroughAddressesSignedForTheFamilysAccount)
{
    if (Glimmerax::Testing::LocalServices::Settings().blobStore.url.empty())
        GTEST_SKIP() << "The services run without Azurite: ./check starts it";
    session.networkPace = std::chrono::milliseconds{15};
    const auto signedIn = std::make_shared<SignedInSession>();
    signedIn->token = Value(backend.CreateStubUser({}));
    const auto backendUrl = settings.userDataEndPoint.substr(0, settings.userDataEndPoint.find("/family/"));
    const auto cloud = std::make_shared<CloudStorageService>(nullptr, signedIn, backendUrl);
    // A fresh name makes sure that the content read back was written by this run.
    const std::string blob = "profiles/" + Engine::Random::NewGuid() + "/state.json";
    Value(Brimlo::CloudStorage::CloudStorageServiceExtensions::CreateOrUpdate(cloud, {.file = R"({"level":4})"}, blob));
    EXPECT_EQ(Value(cloud->Read(blob)).file, R"({"level":4})");

    // Another account reaches its own blobs only.
    signedIn->token = Value(backend.CreateStubUser({}));
    // The cloud service object is the same as before; only the session's token changed, so the
    // failure comes from the account and not from the path.
    EXPECT_FALSE(Wait(cloud->Read(blob)).Succeeded());
}

TEST_F(FamilyServices, SubtitlesAreFoundThroughTheStreamsPlaylistsForTheLanguageAsWritten)
{
    // Replaces the last path segment: an endpoint ending in "/family/data" would give
    // "/family/videos/owl".
    const auto link = settings.userDataEndPoint.substr(0, settings.userDataEndPoint.rfind('/')) + "/videos/owl";
    EXPECT_THAT(Value(backend.LoadSubtitles(link, "fr")), HasSubstr("[fr] owl, first line"));
    // The language is compared with its case, and the error repeats it exactly as the caller wrote
    // it.
    const auto upper = Wait(backend.LoadSubtitles(link, "EN"));
    EXPECT_THAT(Engine::MessageOf(upper.error), HasSubstr("no subtitle for language:EN"));
}

} // namespace
} // namespace Family::Testing
