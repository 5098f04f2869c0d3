/*
 * Checks how a profile's cloud service gets its own token, signs its requests with it, and behaves
 * when that token is refused, late or missing. The first fixture answers from scripted routes and
 * reads the recorded requests back, so headers and their order can be compared. The second runs
 * the same service against the local services, once through signed URLs and once through the
 * proxy. In both, the user's authenticator signs the token request, and the token that comes back
 * signs the profile's cloud requests.
 */
#include "account/profiles/profile_cloud_storage.h"
#include "account/signin/oauth_manager.h"
#include "account/signin/oauthenticator.h"
#include "foundation/storage/serializors.h"
#include "platform/headless/headless_session.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"
#include "tests/account/profiles/play_state.h"
#include "tests/support/local_services.h"
#include "tests/support/recording_http.h"

#include <gmock/gmock.h>

#include <random>

namespace Account::Profiles {
namespace {

using Brimlo::Profiles::Profile;
using Glimmerax::Testing::RecordingHttp;
using Glimmerax::Testing::Reply;
using testing::ElementsAre;

/// The signed-in teacher or parent, who asks for the profiles' tokens.
struct UserAuthenticator : Glimmerax::IAuthenticator {
    explicit UserAuthenticator(std::string token) : token(std::move(token)) {}
    // It claims to be ready even with an empty token, so the token itself decides what the server
    // answers.
    bool CanAuthenticate() const override { return true; }
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override
    {
        headers.emplace_back("Authorization", "Bearer " + token);
    }
    std::string token;
};

// Builds the service that asks the host for a profile's token, with a JSON serializer of its own
// on each call.
std::shared_ptr<Backend::ExternalAuthorizationProviderService> TokenRoute(const std::string& host)
{
    return std::make_shared<Backend::ExternalAuthorizationProviderService>(
        host, std::make_shared<const Yarv::Persistence::JsonSerializor>());
}

// The two ways to the cloud: blobs reached through signed URLs from a provider, or each request
// sent through the front-end proxy.
enum class Client { SignedUrl, Proxy };

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages in place
// of a bare enum value.
void PrintTo(Client client, std::ostream* out)
{
    *out << (client == Client::Proxy ? "Proxy" : "SignedUrl");
}

/// Why the task fails; null when it does not.
template <class T>
std::exception_ptr FailureOf(Glimmerax::Platform::HeadlessSession& session, const Engine::Task<T>& task)
{
    // The session has to run for the task to move on. The error is then handed back and not
    // thrown, so a test can look into it.
    EXPECT_TRUE(session.RunUntil([&] { return task.IsDone(); }));
    return task.Error();
}

using Brimlo::Http::HttpStatusCode;

std::shared_ptr<IAuthenticableCloudStorageService> NewClient(Client client, const std::string& host)
{
    if (client == Client::Proxy)
        return std::make_shared<AuthenticableCloudStorageFrontEndProxyService>(host);
    // This client has two halves: the provider at the host gives out the signed URLs, and the blob
    // service works on the blobs themselves.
    return std::make_shared<AuthenticableCloudStorageSasService>(
        std::make_shared<CloudStorage::SasProvider::BlobStorageService>(),
        std::make_shared<AuthenticableSasProviderService>(host));
}

struct ProfileCloudStorageTest : testing::Test {
    ProfileCloudStorageTest()
    {
        // Only lio has a token route here. The cloud routes answer 404, the v1 one for the proxy
        // and the v2 one for the signed URL provider, so a request is recorded and then ends
        // without a blob.
        http.Route("GET", "/api/v2/profiles/lio/token", Reply{.body = "token-of-lio"});
        http.Route("GET", "/v1/storage/meta/*", Reply{.status = 404});
        http.Route("GET", "/v2/storage/*", Reply{.status = 404});
    }

    std::shared_ptr<ProfileCloudStorageService> For(const std::string& id, Client client = Client::Proxy)
    {
        // The id doubles as the nickname. The teacher goes in by address, so the fixture must
        // outlive the service.
        return std::make_shared<ProfileCloudStorageService>(std::make_shared<Profile>(id, id),
                                                            NewClient(client, RecordingHttp::Url()), &teacher,
                                                            TokenRoute(RecordingHttp::Url()));
    }
    /// The authorisation of each request to the cloud, in order.
    std::vector<std::string> CloudAuthorizations() const
    {
        std::vector<std::string> found;
        for (const auto& request : http.Requests()) {
            // Leaves out the token requests, whose path is /api/v2/profiles/<id>/token and has no
            // /storage/ in it.
            if (request.target.find("/storage/") != std::string::npos)
                found.push_back(request.Header("Authorization"));
        }
        return found;
    }
    void Peek(ProfileCloudStorageService& cloud)
    {
        // The failure is dropped on purpose: what counts is the request that the recorder has
        // seen.
        FailureOf(session, cloud.GetMetadata("org.glimmerax.algebra/state"));
    }

    // Declared before the session, which takes its address, and therefore destroyed after it.
    RecordingHttp http;
    Glimmerax::Platform::HeadlessSession session{{.http = &http}};
    UserAuthenticator teacher{"teacher-token"};
};

TEST_F(ProfileCloudStorageTest, SignsEachProfilesRequestsWithItsOwnTokenOnceItHasOne)
{
    const auto lio = For("lio");
    const auto noor = For("noor");
    Peek(*lio);
    session.Await(lio->RefreshToken());
    Peek(*lio);
    Peek(*noor);

    // In order: lio before his refresh, lio after it, and noor, who never refreshed. A service
    // without a token still sends the header, with nothing behind "Bearer ".
    EXPECT_THAT(CloudAuthorizations(), ElementsAre("Bearer ", "Bearer token-of-lio", "Bearer "));
    EXPECT_EQ(lio->Token().Reveal(), "token-of-lio");
    // Index 0 is lio's first peek, so index 1 is the token request made by RefreshToken.
    EXPECT_EQ(http.Requests().at(1).Header("Authorization"), "Bearer teacher-token")
        << "the token is asked as the user";
}

TEST_F(ProfileCloudStorageTest, AFailedTokenRequestFailsTheRefreshAndKeepsTheTokenItHad)
{
    const auto lio = For("lio");
    session.Await(lio->RefreshToken());
    // A refusal, a server error and a connection dropped without an answer must all surface as the
    // same base exception.
    for (const Reply& fault :
         {Reply{.status = 401}, Reply{.status = 500}, Reply{.delivery = Reply::Delivery::Dropped}}) {
        http.FailNext("GET", "/api/v2/profiles/lio/token", fault);
        EXPECT_TRUE(Engine::ErrorAs<Backend::BackendExceptionBase>(FailureOf(session, lio->RefreshToken())))
            << fault.status;
        // Checked after each fault, so a refresh that cleared the old token before the new one
        // arrived would fail here.
        EXPECT_EQ(lio->Token().Reveal(), "token-of-lio");
    }
}

TEST_F(ProfileCloudStorageTest, TheSignedUrlProviderGetsTheClientIdOfItsServiceAndTheProfileToken)
{
    const auto lio = For("lio", Client::SignedUrl);
    session.Await(lio->RefreshToken());
    Peek(*lio);
    // The second peek asks the provider again, which gives two client ids to compare.
    Peek(*lio);
    std::vector<std::string> clientIds;
    for (const auto& request : http.Requests()) {
        if (request.target.starts_with("/v2/storage/")) {
            clientIds.push_back(request.Header("X-ClientId"));
            EXPECT_EQ(request.Header("Authorization"), "Bearer token-of-lio");
        }
    }
    // Stops the test on another count, since the lines below index both entries.
    ASSERT_EQ(clientIds.size(), 2u);
    EXPECT_FALSE(clientIds[0].empty());
    EXPECT_EQ(clientIds[0], clientIds[1]);
    // A newly made service for another profile has not taken over lio's token.
    EXPECT_NE(For("noor", Client::SignedUrl)->Token().Reveal(), "token-of-lio");
}

TEST(ExternalAuthorizationProviderStub, HandsOutTheTokensOfItsEntriesAndRefusesOthersAsUnknown)
{
    Glimmerax::Platform::HeadlessSession session;
    ExternalAuthorizationProviderStub stub;
    const auto unknown = stub.GetAuthorizationToken("lio", {});
    // The stub's task is finished on return, so its error can be read without running the session.
    ASSERT_TRUE(unknown.IsDone());
    const auto* refusal = Engine::ErrorAs<Backend::BackendException>(unknown.Error());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->StatusCode(), Backend::HttpStatusCode::NotFound);
    EXPECT_STREQ(refusal->what(), "UserId lio is not known");

    stub.SetEntries({{"noor", "a"}, {"lio", "b"}, {"lio", "c"}});
    // With two entries for lio, "b" and then "c", the first one wins.
    EXPECT_EQ(session.Await(stub.GetAuthorizationToken("lio", {})).Reveal(), "b");
}

TEST_F(ProfileCloudStorageTest, AProfilesTokenAskedForAroundASignOutBringsNothingBackAndIsNoFailure)
{
    using Brimlo::Synchronization::SynchronizationState;
    // The manager comes before the signer that points to it, so it also outlives the signer.
    Backend::OAuth::OAuthManager oAuth;
    Backend::OAuth::OAuthenticator signer{&oAuth};
    // A profile's save on its way while the teacher signs out: the cloud's refusal comes after the sign-out, with
    // nobody left to ask for the profile's token as; or the refusal came before it, and the token comes after.
    const struct {
        const char* late;
        Reply refusal;
        Reply token;
    } cases[] = {{"refusal", Reply{.status = 401, .delay = std::chrono::seconds{2}}, Reply{.body = "token-of-lio"}},
                 {"token", Reply{.status = 401}, Reply{.body = "token-of-lio", .delay = std::chrono::seconds{2}}}};
    // Each round sets the routes anew and builds a new profile, state and cloud service, so no
    // token is carried over. The recorder is shared, and the counts after the loop cover both
    // rounds.
    for (const auto& [late, refusal, token] : cases) {
        SCOPED_TRACE(late);
        http.Route("GET", "/v1/storage/meta/*", refusal);
        http.Route("GET", "/api/v2/profiles/lio/token", token);
        const auto lio = std::make_shared<Profile>("lio", "lio");
        const auto state = std::make_shared<Testing::PlayState>(lio, nullptr);
        const auto cloud = std::make_shared<ProfileCloudStorageService>(
            lio, NewClient(Client::Proxy, RecordingHttp::Url()), &signer, TokenRoute(RecordingHttp::Url()));
        Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer synchronizer{
            lio, "org.glimmerax.algebra/state", state, cloud, {}, {}};
        state->Play(2);
        // The teacher must be signed in before the save starts, or the second round would have
        // nobody to ask for the token as.
        oAuth.SetCurrentToken(Backend::OAuth::AuthorizationToken{"teacher-token", 3600, "", "public", "Bearer"});
        const auto saving = Brimlo::Synchronization::SynchronizerExtensions::Synchronize(synchronizer);
        // The sign-out falls at 0.5 s, between the answers. In the first round the refusal is
        // still 2 s away; in the second it has come, the token request is out, and its answer is 2
        // s away.
        session.RunFor(0.5);
        // What the session's sign-out does to the user's signer.
        oAuth.SetCurrentToken(std::nullopt);
        // The failure arrives as the Faulted state and not as an exception from Await.
        EXPECT_EQ(session.Await(saving), SynchronizationState::Faulted);
        // In the second round the token does arrive, but after the sign-out, and it must not be
        // kept.
        EXPECT_TRUE(cloud->Token().Empty());
    }
    // Only the token that was asked for before the sign-out was asked for, no request went out with it, and the
    // refusals were no failure of the program.
    EXPECT_EQ(
        std::ranges::count(http.Requests(), "/api/v2/profiles/lio/token", &Glimmerax::Testing::ReceivedRequest::target),
        1);
    // An empty token on each recorded cloud request shows that the late token was not used for a
    // retry.
    EXPECT_THAT(CloudAuthorizations(), testing::Each("Bearer "));
    EXPECT_THAT(session.Problems(), testing::IsEmpty());
}

/// Two students of one teacher at the local services: each student's token reaches that student's blobs alone, so the
/// same path holds a different save for each.
struct StandInProfileCloud : testing::TestWithParam<Client> {
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so nothing below needs the
        // services when they are absent.
        if (services.blobStore.url.empty())
            GTEST_SKIP() << "The services run without Azurite: ./check starts it";
        session.networkPace = std::chrono::milliseconds{15};
        // This fixture sets no routes of its own, so its requests go on to the session's network
        // while still being recorded.
        http.PassOthersTo(&session.Network());
        // Fetched here and not in the member's initializer, so that no sign-in is tried when the
        // services are absent.
        teacher.token = Glimmerax::Testing::LocalServices::AccessToken("ada", "counting-stars");
    }

    std::shared_ptr<ProfileCloudStorageService> For(const std::string& id)
    {
        return std::make_shared<ProfileCloudStorageService>(std::make_shared<Profile>(id, id),
                                                            NewClient(GetParam(), services.backendUrl), &teacher,
                                                            TokenRoute(services.backendUrl));
    }

    RecordingHttp http;
    Glimmerax::Platform::HeadlessSession session{{.http = &http}};
    Glimmerax::ServiceSettings services = Glimmerax::Testing::LocalServices::Settings();
    UserAuthenticator teacher{""};
    /// A blob of its own for each run, since tests run at once against the same services.
    std::string blob = "org.glimmerax.algebra." + std::to_string(std::random_device{}()) + "/state";
};

// Each TEST_P below runs twice, once for each client, and must hold for both.
INSTANTIATE_TEST_SUITE_P(Through, StandInProfileCloud, testing::Values(Client::SignedUrl, Client::Proxy));

TEST_P(StandInProfileCloud, KeepsTheSavesOfTwoStudentsApartUnderOnePath)
{
    const auto lio = For("41d2b8f7-student-lio");
    const auto noor = For("9c4e7d10-student-noor");

    // The status must come through either client as 401, since a missing token is what makes a
    // synchronizer fetch one.
    EXPECT_EQ(CloudStorage::StatusOf(FailureOf(session, lio->GetMetadata(blob))), HttpStatusCode::Unauthorized)
        << "a new profile has no token yet";

    session.Await(lio->RefreshToken());
    session.Await(noor->RefreshToken());
    session.Await(lio->Create({.file = "lio's levels"}, blob));
    // Lio's save already lies under this path, so NotFound shows that noor's token leads to a
    // place of its own and not to his.
    EXPECT_EQ(CloudStorage::StatusOf(FailureOf(session, noor->Read(blob))), HttpStatusCode::NotFound);

    session.Await(noor->Create({.file = "noor's levels"}, blob));
    // Read after noor's Create: had both shared one blob, lio would now read noor's levels.
    EXPECT_EQ(session.Await(lio->Read(blob)).file, "lio's levels");
    EXPECT_EQ(session.Await(noor->Read(blob)).file, "noor's levels");
    // The blob's name is new in each run, so a later run would not overwrite what is left behind.
    // Each student's blob needs a delete through that student's own service.
    session.Await(CloudStorage::CloudStorageServiceExtensions::SafeDelete(lio, blob));
    session.Await(CloudStorage::CloudStorageServiceExtensions::SafeDelete(noor, blob));
}

TEST_P(StandInProfileCloud, AStudentsProgressWonInOneDataFolderAppearsInAnotherThroughTheirOwnToken)
{
    // Both folders share this one profile: the same student on two devices.
    const auto lio = std::make_shared<Profile>("41d2b8f7-student-lio", "lio");
    struct Folder {
        std::shared_ptr<Testing::PlayState> state;
        std::shared_ptr<ProfileCloudStorageService> cloud;
        std::unique_ptr<Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer> synchronizer;
    };
    const auto folder = [&] {
        // Each folder gets a state and a cloud service of its own, so the phone knows neither the
        // tablet's save nor its token.
        Folder made{std::make_shared<Testing::PlayState>(lio, nullptr), For(lio->Id()), nullptr};
        // The synchronizer sits behind a pointer, so its address stays the same when the Folder is
        // moved.
        made.synchronizer = std::make_unique<Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer>(
            lio, blob, made.state, made.cloud, Brimlo::Synchronization::Triggers{},
            Brimlo::Synchronization::CloudSynchronizerSettings{});
        return made;
    };
    Folder tablet = folder();
    Folder phone = folder();
    const auto synchronize = [&](Folder& device) {
        return session.Await(Brimlo::Synchronization::SynchronizerExtensions::Synchronize(*device.synchronizer));
    };

    tablet.state->Play(3);
    EXPECT_EQ(synchronize(tablet), Brimlo::Synchronization::SynchronizationState::Synchronized)
        << "the first request goes without a token, and its refusal fetches one";
    EXPECT_FALSE(tablet.cloud->Token().Empty());
    // The phone has played nothing, so its state is still null and "levels 3" can only have come
    // from the cloud.
    EXPECT_EQ(synchronize(phone), Brimlo::Synchronization::SynchronizationState::Synchronized);
    EXPECT_EQ(phone.state->Saved(), "levels 3");
    // One delete is enough, since both devices wrote to the same student's blob.
    session.Await(CloudStorage::CloudStorageServiceExtensions::SafeDelete(tablet.cloud, blob));
}

TEST_P(StandInProfileCloud, RefusesATokenForAStudentOutsideTheTeachersClasses)
{
    const auto sami = For("e83b5f06-student-sami");
    const auto failure = FailureOf(session, sami->RefreshToken());
    const auto* refusal = Engine::ErrorAs<Backend::BackendException>(failure);
    ASSERT_TRUE(refusal);
    // Accepts any error status, so the test does not depend on which one the service picks for a
    // foreign student.
    EXPECT_GE(static_cast<int>(refusal->StatusCode()), 400);
    EXPECT_TRUE(sami->Token().Empty());
}

} // namespace
} // namespace Account::Profiles
