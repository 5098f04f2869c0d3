/*
 * Drives the family's web clients against a recording HTTP client inside a headless session, so no
 * real server is needed. The fixture points the endpoints at the recorder; a test sets standing
 * answers with Route, puts single answers before them with FailNext, and awaits the call through
 * Settled. It then compares the recorded requests, the outcome and the log. Several tests plant
 * recognisable tokens and secrets and search the log or the error text to show that they do not
 * appear there.
 */
#include "engine/tasks/waiting.h"
#include "family/login/login_service.h"
#include "family/login/oauth_manager.h"
#include "family/service/cloud_storage_service.h"
#include "family/service/family_service_backend.h"
#include "family/service/url_parts.h"
#include "family/service/web_failures.h"
#include "platform/headless/headless_session.h"
#include "tests/family/service/signers.h"
#include "tests/support/recording_http.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

using Glimmerax::Platform::HeadlessSession;
using Glimmerax::Testing::RecordingHttp;
using Glimmerax::Testing::Reply;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

constexpr const char* TokenAnswer =
    R"({"access_token":"a.b.c","expires_in":3600,"token_type":"Bearer","scope":"public","id_token":"i.d.t"})";

/// The family clients against the recording client.
class FamilyClients : public testing::Test {
protected:
    FamilyClients()
    {
        // The token exchange test changes the token endpoint again and calls Backend() only
        // afterwards, because a backend is given the settings when it is built.
        settings.userDataEndPoint = RecordingHttp::Url("/family/users");
        settings.familyServiceRoute = RecordingHttp::Url("/family/users");
        settings.usernameAvailableEndPoint = RecordingHttp::Url("/family/username-available");
        settings.oauthSettings.tokenEndpoint = RecordingHttp::Url("/token");
        settings.oauthSettings.revokeTokenEndpoint = RecordingHttp::Url("/token/revocation");
        settings.oauthSettings.clientId = "family";
        settings.oauthSettings.redirectUri = "http://127.0.0.1/oauth/callback";
    }

    template <class T>
    Engine::Outcome<T> Settled(const Engine::Task<T>& task)
    {
        // Settle turns a thrown error into an outcome, so a test can examine the failure instead
        // of having Await throw it.
        return session.Await(Engine::Settle(task));
    }
    std::string LogText() const
    {
        std::string text;
        for (const auto& message : session.log)
            text += message.text + '\n';
        return text;
    }
    // The two cleanup callbacks only count their calls. They capture this, so a backend must not
    // outlive the fixture.
    BrimloFamilyServiceBackend Backend()
    {
        return {settings, provider,
                "track",  settings.oauthSettings,
                20,       SharedLoginCleanup{[this] { ++clearedLists; }, [this] { ++deletedSessions; }}};
    }

    RecordingHttp http;
    // The session holds a pointer to http, so http has to be declared before it and is thereby
    // destroyed after it.
    HeadlessSession session{{.http = &http}};
    BackendSettings settings;
    BearerSigner signer;
    SignerProvider provider;
    int clearedLists = 0;
    int deletedSessions = 0;
};

TEST(UrlParts, EscapeOnlyWhatWouldChangeTheAddress)
{
    // A path segment must not contain "/", "?", "#" or a backslash, and a bare ".." would name the
    // parent, so these are escaped there. A query value may keep them except "#", but needs "&"
    // and "+" escaped, which would otherwise split the value or be read as a space. Both escape
    // "%", or the value's own percent signs would be taken for escapes.
    const struct {
        const char* value;
        const char* segment;
        const char* query;
    } cases[] = {
        {"3f2c-u_1.A~b", "3f2c-u_1.A~b", "3f2c-u_1.A~b"},
        {"http://127.0.0.1:5/cb", "http:%2F%2F127.0.0.1:5%2Fcb", "http://127.0.0.1:5/cb"},
        {"..", "%2E%2E", ".."},
        {"a b&c=d#e+f%", "a%20b&c=d%23e+f%25", "a%20b%26c=d%23e%2Bf%25"},
        {"p?q\\r", "p%3Fq%5Cr", "p?q\\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlParts::PathSegment(c.value), c.segment) << c.value;
        EXPECT_EQ(UrlParts::QueryValue(c.value), c.query) << c.value;
    }
}

TEST(LogSplitUtility, WritesALongTextInPiecesOfAThousand)
{
    const struct {
        std::size_t length;
        // A length that is an exact multiple, such as 2000, must not leave an empty last piece;
        // 2500 leaves one of 500.
        std::vector<std::size_t> pieces;
    } cases[] = {{1000, {1000}}, {1001, {1000, 1}}, {2000, {1000, 1000}}, {2500, {1000, 1000, 500}}};
    for (const auto& c : cases) {
        std::vector<std::size_t> pieces;
        LogSplitUtility::Log(std::string(c.length, 'x'), [&](std::string piece) { pieces.push_back(piece.size()); });
        EXPECT_EQ(pieces, c.pieces) << c.length;
    }
}

// Loading takes four requests: the video's address redirects to the master playlist, which names
// the subtitle playlist for the language, whose line texttrack/fr.vtt is resolved against /subs/
// and gives the text. The scheme is checked both where the redirect leads and where the playlist
// points, and anything but HTTP ends in a FormatException.
TEST_F(FamilyClients, SubtitlesAreFetchedOnlyFromHttpAddressesThatTheStreamNames)
{
    const std::string master = RecordingHttp::Url("/master.m3u8");
    const auto playlistNaming = [](const std::string& subtitles) {
        return Reply{.body = "#EXTM3U\n#EXT-X-MEDIA:TYPE=SUBTITLES,LANGUAGE=\"fr\",URI=\"" + subtitles + "\"\n"};
    };
    http.Route("GET", "/subs/fr.m3u8", Reply{.body = "#EXTM3U\ntexttrack/fr.vtt\n"});
    http.Route("GET", "/subs/texttrack/fr.vtt", Reply{.body = "WEBVTT\n\n00:00.000 --> 00:01.000\nhibou\n"});
    const struct {
        std::string location;
        std::string subtitles;
        bool fetched;
    } cases[] = {
        {master, RecordingHttp::Url("/subs/fr.m3u8"), true},
        {"file:///etc/passwd", RecordingHttp::Url("/subs/fr.m3u8"), false},
        {master, "file:///etc/passwd", false},
        {master, "ftp://service.test/subs/fr.m3u8", false},
    };
    for (const auto& c : cases) {
        // Both routes are set anew in each round, so that the later answer takes the place of the
        // one from the row before.
        http.Route("GET", "/videos/owl", Reply{.status = 302, .headers = {{"Location", c.location}}});
        http.Route("GET", "/master.m3u8", playlistNaming(c.subtitles));
        const auto loaded = Settled(Backend().LoadSubtitles(RecordingHttp::Url("/videos/owl"), "fr"));
        EXPECT_EQ(loaded.Succeeded(), c.fetched) << c.location << " " << c.subtitles;
        if (c.fetched)
            EXPECT_THAT(*loaded.value, HasSubstr("hibou"));
        else
            EXPECT_TRUE(Engine::ErrorAs<Engine::FormatException>(loaded.error)) << c.location << " " << c.subtitles;
    }
}

TEST_F(FamilyClients, APlaylistLineOfAnyLengthNamesItsSubtitles)
{
    http.Route("GET", "/videos/owl",
               Reply{.status = 302, .headers = {{"Location", RecordingHttp::Url("/master.m3u8")}}});
    // The address stands after a name of 100,000 characters, so a reader that cut long lines at a
    // fixed size would lose it.
    http.Route("GET", "/master.m3u8",
               Reply{.body = "#EXTM3U\n#EXT-X-MEDIA:TYPE=SUBTITLES,LANGUAGE=\"fr\",NAME=\"" +
                             std::string(100'000, 'x') + "\",URI=\"" + RecordingHttp::Url("/subs/fr.m3u8") + "\"\n"});
    http.Route("GET", "/subs/fr.m3u8", Reply{.body = "#EXTM3U\ntexttrack/fr.vtt\n"});
    http.Route("GET", "/subs/texttrack/fr.vtt", Reply{.body = "WEBVTT\n\n00:00.000 --> 00:01.000\nhibou\n"});
    const auto loaded = Settled(Backend().LoadSubtitles(RecordingHttp::Url("/videos/owl"), "fr"));
    ASSERT_TRUE(loaded.Succeeded());
    EXPECT_THAT(*loaded.value, HasSubstr("hibou"));
}

TEST_F(FamilyClients, SignedRequestsNeedASignerAndCarryEachIdAsOneSegment)
{
    auto backend = Backend();
    // These errors come straight from the call and not from its task, which is why nothing is
    // awaited; the empty request list shows that the checks run before any sending.
    EXPECT_THROW(backend.GetUserData("u-1"), Glimmerax::CannotAuthenticateException);
    EXPECT_THROW(backend.GetLearningPath("u-1", "p", "app"), Glimmerax::CannotAuthenticateException);
    EXPECT_THROW(backend.UsernameAvailable(" \t", {}), Engine::ArgumentException);
    EXPECT_TRUE(http.Requests().empty());

    // The backend already exists, so the signer reaches it through the provider's event. The token
    // is set after that and still counts, since the signer reads it when it signs.
    provider.Tell(&signer);
    signer.token = "t0ken";
    // One body serves all four calls, each of which picks out the fields it knows.
    http.Route("*", "/*", Reply{.status = 200, .body = R"({"user":{"uuid":"u/1"},"isUsernameAvailable":false})"});
    EXPECT_EQ(Settled(backend.GetUserData("u/1")).value->user->uuid, "u/1");
    EXPECT_FALSE(*Settled(backend.UsernameAvailable("ann", {})).value);
    Settled(backend.GetLearningPath("u-1", "..", "com.app"));
    Settled(backend.PostLearningPath("u-1", "p 1", "com.app", {}));
    const auto requests = http.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // The slash in "u/1" becomes %2F; unescaped, it would add a level to the path and address
    // something else.
    EXPECT_EQ(requests[0].target, "/family/users/u%2F1/data");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer t0ken");
    EXPECT_EQ(requests[0].Header("X-Brimlo-Tracking"), "track");
    EXPECT_EQ(requests[1].Header("X-Brimlo-User-Identifier"), "ann");
    // The question about a free username goes out without a signature, although a signer is set by
    // now.
    EXPECT_EQ(requests[1].Header("Authorization"), "");
    EXPECT_EQ(requests[2].target, "/family/users/u-1/family/%2E%2E/storage/com.app/LEARNING_PATH");
    EXPECT_EQ(requests[3].method, "PUT");
    EXPECT_EQ(requests[3].target, "/family/users/u-1/family/p%201/storage/com.app");
    EXPECT_THAT(requests[3].body, HasSubstr(R"("type":"LEARNING_PATH","version":1)"));
    EXPECT_THAT(LogText(), Not(HasSubstr("t0ken")));

    // A null signer withdraws the earlier one, and signed calls throw again as they did at the
    // start.
    provider.Tell(nullptr);
    EXPECT_THROW(backend.GetEmail(), Glimmerax::CannotAuthenticateException);
}

TEST_F(FamilyClients, TheTokenExchangeRetriesWhatMayPassAndStopsAtARefusalOfTheCredentials)
{
    // Each row lists the server's answers in order, the number of requests they should cause and
    // what is cleaned up. Dropped connections and 5xx answers are tried up to three times, a 400
    // only once. Both rows with errorCode 91 differ in the error's name alone, and only
    // invalid_grant clears the list, so the name decides there. A device secret of one blank
    // counts as none.
    const struct {
        const char* name;
        std::vector<Reply> answers;
        const char* deviceSecret;
        std::size_t requests;
        const char* failure;
        int cleared;
        int deleted;
        /// What the log tells of the refusal, besides what every case tells.
        const char* told = nullptr;
    } cases[] = {
        {"dropped, then 500, then a token",
         {Reply{.delivery = Reply::Delivery::Dropped}, Reply{.status = 500}, Reply{.status = 200, .body = TokenAnswer}},
         "s3cret-device",
         3,
         nullptr,
         0,
         0},
        {"an outage that the server names, then a token",
         {Reply{.status = 503, .body = R"({"error":"temporarily_unavailable"})"},
          Reply{.status = 200, .body = TokenAnswer}},
         "s3cret-device",
         2,
         nullptr,
         0,
         0,
         "SharedLoginTokenExchange answered 503: temporarily_unavailable"},
        {"a proxy's page, three times",
         {Reply{.status = 502, .body = "<html>Bad gateway</html>"}},
         "s3cret-device",
         3,
         "SharedLoginTokenExchange failed",
         0,
         0},
        {"an invalid grant",
         {Reply{.status = 400, .body = R"({"error":"invalid_grant","errorCode":91})"}},
         "s3cret-device",
         1,
         "corrupt or invalid",
         1,
         0},
        {"another OAuth error",
         {Reply{.status = 400, .body = R"({"error":"invalid_client","errorCode":91})"}},
         "s3cret-device",
         1,
         "unknown OAuth error: invalid_client",
         0,
         0},
        {"a refused device secret",
         {Reply{.status = 400, .body = R"({"error":"invalid_device_secret","errorCode":214})"}},
         "s3cret-device",
         1,
         "corrupt or invalid",
         1,
         0},
        {"no device secret", {Reply{.status = 400, .body = R"({"errorCode":214})"}}, " ", 1, "is corrupted", 0, 1},
    };
    int run = 0;
    for (const auto& c : cases) {
        // The recorder keeps the requests of all rows, so each row gets a path of its own and the
        // count below takes only that path.
        const auto path = "/token/" + std::to_string(++run);
        settings.oauthSettings.tokenEndpoint = RecordingHttp::Url(path);
        clearedLists = deletedSessions = 0;
        session.log.clear();
        // The last answer stands for good and the earlier ones are queued before it. The single
        // 502 of the proxy row therefore answers all three attempts.
        http.Route("POST", path, c.answers.back());
        for (std::size_t index = 0; index + 1 < c.answers.size(); ++index)
            http.FailNext("POST", path, c.answers[index]);
        auto backend = Backend();
        const auto started = Engine::Time::RealtimeSinceStartup();
        const auto outcome = session.Await(
            Engine::Settle(backend.SharedLoginTokenExchange("id.token.secret", c.deviceSecret, "family")));
        std::vector<Glimmerax::Testing::ReceivedRequest> requests;
        std::ranges::copy_if(http.Requests(), std::back_inserter(requests),
                             [&](const auto& request) { return request.Path() == path; });
        ASSERT_EQ(requests.size(), c.requests) << c.name;
        EXPECT_THAT(requests.front().body, HasSubstr("actor_token_type=urn%3Ax-oath")) << c.name;
        if (!c.failure) {
            EXPECT_EQ(outcome.value->access_token, "a.b.c") << c.name;
            EXPECT_FALSE(outcome.value->Expired()) << c.name;
            // At least a second passes before each repeat, so three requests take two seconds or
            // more.
            EXPECT_GE(Engine::Time::RealtimeSinceStartup() - started, static_cast<double>(c.requests - 1)) << c.name;
        } else {
            const auto* login = Engine::ErrorAs<LoginException>(outcome.error);
            ASSERT_TRUE(login) << c.name;
            EXPECT_THAT(login->Message(), HasSubstr(c.failure)) << c.name;
            EXPECT_TRUE(login->ExposeMessageToUser);
            EXPECT_FALSE(login->Retryable);
        }
        // An outage must touch neither counter: logins that are still valid would otherwise be
        // lost with it.
        EXPECT_EQ(clearedLists, c.cleared) << c.name;
        EXPECT_EQ(deletedSessions, c.deleted) << c.name;
        const auto log = LogText();
        EXPECT_THAT(log, AllOf(Not(HasSubstr("id.token.secret")), Not(HasSubstr("s3cret-device")))) << c.name;
        // The count is logged after each failure that is followed by another attempt: 2 after the
        // first, 1 after the second.
        if (c.requests == 3)
            EXPECT_THAT(log, AllOf(HasSubstr("Remaining attempts: 2"), HasSubstr("Remaining attempts: 1")));
        if (c.told)
            EXPECT_THAT(log, HasSubstr(c.told)) << c.name;
    }
}

TEST_F(FamilyClients, ARefreshIsStampedKeepsTheRefreshTokenAndTellsARefusalFromAnOutage)
{
    OAuth::OAuthManager oauth{settings.oauthSettings};
    http.Route("POST", "/token", Reply{.status = 200, .body = TokenAnswer});
    // TokenAnswer brings no refresh token, so the one that was sent is carried over; without that
    // the next refresh would have nothing to send. The new token is also stamped on arrival, as
    // one without a stamp counts as expired.
    const auto refreshed = Settled(oauth.RefreshToken(Engine::SecretText{"r3fresh"}, {{"X-Brimlo-Tracking", "t"}}, {}));
    ASSERT_TRUE(refreshed.Succeeded());
    EXPECT_EQ(refreshed.value->refresh_token, "r3fresh");
    EXPECT_FALSE(refreshed.value->Expired());
    EXPECT_THAT(http.Requests().back().body, HasSubstr("grant_type=refresh_token&refresh_token=r3fresh&client_id"));
    EXPECT_EQ(http.Requests().back().Header("X-Brimlo-Tracking"), "t");

    // Only 400 and 401 mean that the credentials were refused. A 503, no answer at all and an
    // unreadable 200 are failures too, but say nothing against the credentials.
    const struct {
        Reply answer;
        bool refused;
    } cases[] = {
        {Reply{.status = 401, .body = R"({"error":"invalid_grant"})"}, true},
        {Reply{.status = 400}, true},
        {Reply{.status = 503}, false},
        {Reply{.delivery = Reply::Delivery::Never}, false},
        {Reply{.status = 200, .body = R"({"access_token":"leaked.sec.ret",)"}, false},
    };
    for (const auto& c : cases) {
        // FailNext covers one request and the standing route would answer a second one with a
        // token, so each failure also shows that a refresh is not repeated.
        http.FailNext("POST", "/token", c.answer);
        const auto failed = Settled(oauth.RefreshToken(Engine::SecretText{"r3fresh"}, {}, {}));
        ASSERT_TRUE(Engine::ErrorAs<OAuth::OAuthException>(failed.error)) << c.answer.status;
        EXPECT_EQ(CredentialsRefused(failed.error), c.refused) << c.answer.status;
        EXPECT_THAT(Engine::Describe(failed.error), Not(HasSubstr("leaked")));
    }
    EXPECT_THAT(LogText(), Not(HasSubstr("r3fresh")));
}

TEST_F(FamilyClients, StubAccountsShareOneStateAndChallengeAndEachGetsItsOwnPassword)
{
    http.Route("POST", "/family/users/stub",
               Reply{.status = 200, .body = R"({"access_token":"c0de","expires":1,"user":{"uuid":"s"}})"});
    http.Route("POST", "/token", Reply{.status = 200, .body = TokenAnswer});
    auto backend = Backend();
    for (int account = 0; account < 2; ++account)
        EXPECT_EQ(Settled(backend.CreateStubUser({})).value->access_token, "a.b.c");
    // Each account makes two requests, the creation and then the exchange of its code, so 0 and 2
    // are creations and 1 and 3 exchanges.
    const auto requests = http.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].target, requests[2].target);
    EXPECT_THAT(requests[0].target, HasSubstr("&scope=openid+device_sso&state="));
    EXPECT_EQ(requests[1].body, requests[3].body);
    EXPECT_THAT(requests[1].body, HasSubstr("grant_type=authorization_code&code=c0de&redirect_uri="));
    EXPECT_NE(requests[0].body, requests[2].body);
    for (const auto& request : {requests[0], requests[2]}) {
        // The password stands in single quotes after a colon in the body; adding 2 skips the colon
        // and the opening quote.
        const auto start = request.body.find(":'") + 2;
        const auto password = request.body.substr(start, request.body.find('\'', start) - start);
        EXPECT_EQ(password.size(), 12u);
        EXPECT_EQ(password.find_first_not_of(PasswordGenerator::Alphabet), std::string::npos);
    }
    EXPECT_THAT(LogText(), Not(HasSubstr("c0de")));

    // An array where an object is expected makes the answer unreadable. The error must say so
    // without quoting the body, as that holds the code.
    http.FailNext("POST", "/family/users/stub", Reply{.status = 200, .body = R"(["c0de"])"});
    const auto unreadable = Settled(backend.CreateStubUser({}));
    EXPECT_TRUE(Engine::ErrorAs<Engine::ArgumentException>(unreadable.error));
    EXPECT_THAT(Engine::Describe(unreadable.error), Not(HasSubstr("c0de")));
}

/// A session whose token the test changes, as a refresh does.
struct TokenHolder : IAuthorizationTokenProvider {
    // Hands out a reference to the field, so a token changed in place is seen at the next call
    // without telling the service.
    const std::optional<AuthorizationToken>& GetAuthorizationToken() const override { return token; }
    std::optional<AuthorizationToken> token;
};

TEST_F(FamilyClients, TheCloudStorageAsksEachSignedAddressWithTheTokenOfThatMoment)
{
    const auto holder = std::make_shared<TokenHolder>();
    // This token is never stamped with a time of issue and so counts as expired, yet the storage
    // sends it all the same.
    holder->token = AuthorizationToken{"old.to.ken", 3600, "", "", ""};
    // A read has two steps: the storage answers with a signed address in its token field, and the
    // content is then fetched from that address.
    http.Route("GET", "/storage/v2/storage/*",
               Reply{.status = 200, .body = R"({"token":")" + RecordingHttp::Url("/blob") + R"("})"});
    http.Route("GET", "/blob", Reply{.status = 200, .body = "save", .headers = {{"Content-MD5", "x"}}});
    // The outcome of the reads is dropped, as only the requests they cause are compared.
    const auto read = [&](CloudStorageService& cloud) { return Settled(cloud.Read("profiles/p1/state")); };
    CloudStorageService first{nullptr, holder, RecordingHttp::Url("/storage")};
    CloudStorageService second{nullptr, holder, RecordingHttp::Url("/storage")};
    read(first);
    holder->token->access_token = "new.to.ken";
    read(first);
    read(second);
    std::vector<Glimmerax::Testing::ReceivedRequest> asked;
    std::ranges::copy_if(http.Requests(), std::back_inserter(asked),
                         [](const auto& request) { return request.Path().starts_with("/storage/"); });
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].target, "/storage/v2/storage/profiles/p1/state");
    EXPECT_EQ(asked[0].Header("Authorization"), "bearer old.to.ken");
    EXPECT_EQ(asked[1].Header("Authorization"), "bearer new.to.ken");
    // The client id belongs to the service object: both reads of first share it, while second has
    // another.
    EXPECT_EQ(asked[0].Header("X-ClientId"), asked[1].Header("X-ClientId"));
    EXPECT_NE(asked[1].Header("X-ClientId"), asked[2].Header("X-ClientId"));
    // Request 1 is the fetch of the blob in the first read. Comparing with nullopt shows that the
    // header is absent and not just empty.
    EXPECT_EQ(Engine::FindField(http.Requests()[1].headers, "Authorization"), std::nullopt)
        << "the blob itself is reached by its signed address alone";
}

} // namespace
} // namespace Family::Testing
