/*
 * Runs the cloud storage clients against test doubles: first one contract over four kinds of
 * cloud, then the requests, limits and JSON shapes that belong to single kinds. A test takes a
 * client of the chosen `kind` from NewClient(), awaits its tasks on `session`, and checks results,
 * refusal codes, or what the cloud received and kept. Identifiers tie the calls together: a read,
 * create or update yields one, and the next update or delete has to bring it back.
 * `cloud.Intercept` swaps in other answers for the calls made after it.
 */
#include "engine/tasks/waiting.h"
#include "profiles/cloudstorage/config.h"
#include "profiles/cloudstorage/json_answers.h"
#include "profiles/cloudstorage/utilities.h"
#include "tests/support/cloud_clients.h"

namespace Brimlo::CloudStorage {
namespace {

using namespace Glimmerax::Testing;
using namespace MetadataHolderExtensions;
using namespace std::string_literals;
using namespace testing;
using Engine::ErrorAs;
using Engine::MessageOf;

struct AnyClient : CloudTest, WithParamInterface<CloudKind> {
    void SetUp() override { UseCloud(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Of, AnyClient,
                         Values(CloudKind::Stub, CloudKind::SignedUrl, CloudKind::Proxy, CloudKind::Azurite));

// Walks one blob through its whole life. The identifier from the read is accepted once by the
// update and is stale from then on, so the same request sent twice must succeed and then fail with
// 412.
TEST_P(AnyClient, KeepsBinaryDataAndRefusesStaleIdentifiers)
{
    const auto client = NewClient();
    const std::string path = "a%20b/app/state";
    // The s suffix keeps all 11 bytes; taken from a plain pointer the string would stop at the NUL
    // after two. The space after \x80 matters too, since the b of binary would otherwise join the
    // hex escape.
    const std::string bytes = "\xff\xfe\0\x80 binary"s;
    EXPECT_EQ(RefusalOf(client->GetMetadata(path)), 404);
    EXPECT_EQ(RefusalOf(client->Read(path)), 404);

    const auto created =
        session.Await(client->Create({.file = bytes, .metadata = MetadataMap{{"data_generation", "7"}}}, path));
    const auto read = session.Await(client->Read(path));
    EXPECT_EQ(read.file, bytes);
    EXPECT_EQ(DataGeneration(read), 7);
    EXPECT_EQ(GetIdentifier(read), GetIdentifier(created));
    EXPECT_EQ(GetLastModifiedDateTime(read), GetLastModifiedDateTime(created));

    // What was read goes back with all its metadata, as a pulled commit does.
    const UpdateRequest update{
        .identifier = GetIdentifier(read), .file = "second", .metadata = GetUnmanagedMetadata(read)};
    const auto updated = session.Await(client->Update(update, path));
    const auto peeked = session.Await(client->GetMetadata(path));
    EXPECT_NE(GetIdentifier(updated), GetIdentifier(read));
    EXPECT_EQ(GetIdentifier(updated), GetIdentifier(peeked));
    EXPECT_EQ(DataGeneration(peeked), 7);

    // The blob now has the identifier that `peeked` saw, so neither the old request nor a delete
    // with the old identifier may touch it.
    EXPECT_EQ(RefusalOf(client->Update(update, path)), 412);
    EXPECT_EQ(RefusalOf(client->Delete(path, GetIdentifier(read))), 412);
    session.Await(client->Delete(path, GetIdentifier(peeked)));
    EXPECT_EQ(RefusalOf(client->Read(path)), 404);
}

TEST_P(AnyClient, CreatesOnlyWhereThereIsNoBlob)
{
    // A device that took the path for empty, after a look that missed the blob, must not replace what it never read.
    const auto client = NewClient();
    session.Await(client->Create({.file = "three stars"}, "p"));
    // Each in its own words: the stub finds it forbidden, the blob store a conflict, the proxy another version.
    const int refusal = std::array{403, 409, 412, 409}.at(static_cast<std::size_t>(kind));
    EXPECT_EQ(RefusalOf(client->Create({.file = "afresh"}, "p")), refusal);
    EXPECT_EQ(session.Await(client->Read("p")).file, "three stars");
}

TEST_P(AnyClient, WritesAndDeletesWhateverVersionThereIs)
{
    using namespace CloudStorageServiceExtensions;
    const auto client = NewClient();
    session.Await(SafeDelete(client, "p"));
    session.Await(CreateOrUpdate(client, {.file = "one"}, "p"));
    std::vector<float> reports;
    session.Await(CreateOrUpdate(client, {.file = "two"}, "p", [&](float done) { reports.push_back(done); }));
    EXPECT_THAT(reports, AllOf(SizeIs(Gt(1u)), Contains(1.0f), Each(AllOf(Ge(0), Le(1)))));
    EXPECT_EQ(session.Await(client->Read("p")).file, "two");

    if (kind != CloudKind::Azurite) {
        const auto list = session.Await(client->GetMetadataList());
        // A fatal assertion, because the next line indexes the first entry and an empty list would
        // have none.
        ASSERT_THAT(list.inventory, ElementsAre(Key("p")));
        EXPECT_EQ(GetMD5Hash(list.inventory[0].second), "uKn3Fdu2T9XFbneDxoIKYQ==");
    }
    session.Await(SafeDelete(client, "p"));
    EXPECT_EQ(RefusalOf(client->Read("p")), 404);
}

// A suite of its own, so its tests run only for the kinds listed below and those of AnyClient are
// not repeated for it.
struct RestClient : AnyClient {};

INSTANTIATE_TEST_SUITE_P(Of, RestClient, Values(CloudKind::SignedUrl, CloudKind::Proxy));

// Keeps three outcomes apart: cancellation by the caller, a network failure with or without a
// timeout, and an answer with an error status.
TEST_P(RestClient, TellsSilenceFromRefusalAndCancellation)
{
    const auto client = NewClient();
    cloud.Intercept([](auto&, auto&) { return Reply{.delivery = Reply::Delivery::Never}; });
    const Engine::CancellationTokenSource cancellation;
    const auto cancelled = client->Read("p", {}, cancellation.Token());
    const auto late = client->Read("p");
    cancellation.Cancel();
    EXPECT_TRUE(Engine::IsCancellation(FailureOf(cancelled)));
    // Nothing answers, so the clock is stepped by hand until the read without a token gives up.
    // The tolerance of 0.5 leaves room for steps of 0.25 to overshoot 20.
    while (!late.IsDone())
        session.Step(0.25);
    EXPECT_NEAR(session.clock.elapsed, 20, 0.5);
    EXPECT_TRUE(ErrorAs<CloudStorageNetworkException>(late.Error())->IsTimeoutError());

    cloud.Intercept([](auto&, auto&) { return Reply{.body = "half", .delivery = Reply::Delivery::CutShort}; });
    EXPECT_FALSE(ErrorAs<CloudStorageNetworkException>(FailureOf(client->Read("p")))->IsTimeoutError());

    cloud.Intercept([](auto&, auto&) { return Reply{.status = 429, .body = "Slow down"}; });
    const auto refusal = FailureOf(client->Read("p"));
    // The message is made from the status alone; the body stays out of it and is reached only
    // through the inner exception.
    EXPECT_EQ(MessageOf(refusal), "HTTP 429 TooManyRequests");
    const auto* answer = ErrorAs<CloudStorageBackendException>(refusal)->WebRequestException();
    EXPECT_EQ(answer->ResponseCode(), 429);
    EXPECT_EQ(dynamic_cast<const Http::HttpStatusException&>(*answer).ResponseText(), "Slow down");

    cloud.Intercept([](auto&, auto&) { return Reply{.delivery = Reply::Delivery::Refused}; });
    const auto refusedError = FailureOf(client->Read("p"));
    const auto* refused = ErrorAs<CloudStorageNetworkException>(refusedError);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsTimeoutError());
    EXPECT_EQ(dynamic_cast<const Http::HttpConnectionException*>(refused->WebRequestException())->Failure(),
              Engine::HttpFailure::Refused);
}

TEST_P(RestClient, KeepsItsCredentialsFromOtherHostsAndFromMessages)
{
    const auto client = NewClient();
    // The client must hand the redirect back as a refusal. Following it could take the
    // authorization header to another host.
    cloud.Intercept([&](auto&, auto&) {
        return Reply{.status = 307, .headers = {{"Location", RecordingHttp::UnreachableUrl("/")}}};
    });
    EXPECT_EQ(RefusalOf(client->Read("p")), 307);

    // A read by the signed-URL client asks the provider and then the blob store, and each is
    // refused in its turn. For the proxy client both rounds refuse the same request.
    for (const std::string refusing : {"/v", kind == CloudKind::Proxy ? "/v" : "/blobs"}) {
        // Captured by value, since the handler stays installed after the loop variable is gone.
        // The reply echoes the authorization header, so a message that quoted the body would give
        // the token away.
        cloud.Intercept([refusing](const ReceivedRequest& request, auto& serve) {
            return request.target.starts_with(refusing)
                       ? Reply{403, "Refused " + request.target + request.Header("Authorization")}
                       : serve();
        });
        const auto failure = FailureOf(client->Read("p"));
        EXPECT_THAT(Engine::Describe(failure), AllOf(HasSubstr("HTTP 403"), Not(HasSubstr("Refused"))));
        EXPECT_THAT(dynamic_cast<const Http::HttpStatusException*>(
                        ErrorAs<CloudStorageBackendException>(failure)->WebRequestException())
                        ->ResponseText(),
                    StartsWith("Refused"));
    }
}

TEST_P(RestClient, WritesNothingWithAnUpperCaseKey)
{
    EXPECT_EQ(MessageOf(FailureOf(NewClient()->Create({.metadata = MetadataMap{{"aB", "1"}}}, "p"))),
              "Metadata KeyValuePair Key: \"aB\" contains uppercase letters! Metadata keys MUST be lowercase.");
    EXPECT_FALSE(cloud.Find("p"));
}

struct SignedUrlClient : CloudTest {
    SignedUrlClient() { kind = CloudKind::SignedUrl; }
};

// Create, update and delete take two requests each, one to the provider and one to the blob store,
// and the list takes one to the provider: seven in all.
TEST_F(SignedUrlClient, AsksTheProviderAndThenTheBlobStore)
{
    const auto client = NewClient();
    // The etag and content-length entries must be dropped on the way; only the other two are
    // stored with the blob.
    const MetadataMap metadata{{"data_generation", "1"}, {"etag", "stale"}, {"content-length", "9"}, {"md5hash", "h"}};
    const auto created = session.Await(client->Create({.file = "two", .metadata = metadata}, "7/app/state"));
    EXPECT_EQ(created.pathToResource, "/blobs/7/app/state");
    EXPECT_EQ(GetFileName(created), "state");
    EXPECT_EQ(GetETag(created), "\"1\"");
    EXPECT_EQ(GetCreatedOn(created), std::nullopt);
    EXPECT_EQ(DataGeneration(created), 1);
    EXPECT_THAT(cloud.Find("7/app/state")->metadata, ElementsAre(Key("data_generation"), Key("md5hash")));
    const auto updated = session.Await(client->Update({.identifier = GetIdentifier(created)}, "7/app/state"));
    session.Await(client->Delete("7/app/state", GetIdentifier(updated)));
    session.Await(NewClient()->GetMetadataList());

    const auto requests = http.Requests();
    std::vector<std::string> lines;
    lines.reserve(requests.size());
    // An absent header adds an empty string, so a token on a /blobs line or a missing condition
    // would change the text. The star is the create's If-None-Match, which lets it succeed only
    // where no blob exists.
    for (const auto& request : requests)
        lines.push_back(request.method + ' ' + request.Path() + ' ' + request.Header("Authorization") +
                        request.Header("If-Match") + request.Header("If-None-Match"));
    ASSERT_THAT(lines,
                ElementsAre("POST /v2/storage/7/app/state bearer parents-secret-token", "PUT /blobs/7/app/state *",
                            "PUT /v2/storage/7/app/state bearer parents-secret-token", "PUT /blobs/7/app/state \"1\"",
                            "DELETE /v2/storage/7/app/state bearer parents-secret-token",
                            "DELETE /blobs/7/app/state \"2\"", "GET /v2/storage/ bearer parents-secret-token"));
    // Requests 0 and 2 come from the first client and 6 from the second, so the id is fixed for a
    // client and differs between clients.
    EXPECT_THAT(requests[0].Header("X-ClientId"),
                AllOf(SizeIs(36), Eq(requests[2].Header("X-ClientId")), Ne(requests[6].Header("X-ClientId"))));
    EXPECT_EQ(requests[1].Header("X-ClientId"), "");
    EXPECT_EQ(requests[1].Header("Content-MD5"), "uKn3Fdu2T9XFbneDxoIKYQ==");
}

TEST_F(SignedUrlClient, SendsNothingUnsafeOrIncompleteToTheBlobStore)
{
    const auto client = NewClient();
    // A blank identifier counts as none. In the last two cases a CR LF inside a metadata value or
    // key would end its header line and start another one.
    const std::pair<UpdateRequest, const char*> cases[] = {
        {{.identifier = " "}, "Identifier can't be null."},
        {{.identifier = "1", .contentType = ""}, "ContentType cannot be null or empty!"},
        {{.identifier = "1", .metadata = MetadataMap{{"a", "1\r\nevil: 1"}}}, "cannot be sent"},
        {{.identifier = "1", .metadata = MetadataMap{{"a: 1\r\nevil", "1"}}}, "cannot be sent"},
    };
    for (const auto& [update, message] : cases)
        EXPECT_THAT(MessageOf(FailureOf(client->Update(update, "p"))), HasSubstr(message));
    EXPECT_EQ(MessageOf(FailureOf(client->Delete("p", std::nullopt))), "identifier can't be null.");

    // A file address, an address without a host, an answer with no token and one that is not JSON:
    // each must fail as a format error before a second request goes out.
    for (const char* answer : {R"({"Token":"file:///etc/passwd"})", R"({"Token":"/blobs/p"})", "{}", "<html>"}) {
        cloud.Intercept([answer](auto&, auto&) { return Reply{.body = answer}; });
        EXPECT_TRUE(ErrorAs<Engine::FormatException>(FailureOf(client->Read("p")))) << answer;
    }
    EXPECT_THAT(http.Requests(), Each(Field(&ReceivedRequest::target, StartsWith("/v2/"))));
}

using ProxyClient = CloudTest;

TEST_F(ProxyClient, SendsTheBodiesThatTheServiceExpects)
{
    // ProxyClient is only another name for CloudTest, so the kind is set here, and before
    // NewClient() is called.
    kind = CloudKind::Proxy;
    const auto client = NewClient();
    session.Await(client->Create({.file = "two", .metadata = MetadataMap{{"b", "1"}, {"a", "2"}}}, "p"));
    EXPECT_EQ(RefusalOf(client->Update({}, "p")), 412);
    EXPECT_EQ(MessageOf(FailureOf(client->Delete("p", "old"))), "HTTP 412 PreconditionFailed");

    const auto requests = http.Requests();
    EXPECT_EQ(requests.at(0).target, "/v1/storage/p");
    EXPECT_EQ(requests.at(0).Header("Content-Type"), "application/json");
    // The file travels as Base64 and the metadata keep the order they were given in. A create
    // sends the hash of its own file both as the hash to replace and as the identifier.
    EXPECT_EQ(requests.at(0).body, R"({"File":"dHdv","Metadata":{"b":"1","a":"2"},)"
                                   R"("Md5HashOfFileToReplace":"uKn3Fdu2T9XFbneDxoIKYQ==",)"
                                   R"("Identifier":"uKn3Fdu2T9XFbneDxoIKYQ=="})");
    EXPECT_EQ(requests.at(1).body, R"({"File":"","Metadata":{},"Md5HashOfFileToReplace":null,"Identifier":null})");
    EXPECT_EQ(requests.at(2).body, R"({"Md5HashOfFileToDelete":"old"})");

    cloud.Intercept([](auto&, auto&) { return Reply{.body = R"({"md5hash":"old","MD5Hash":"h","Size":3})"}; });
    // Keys are lowered, so MD5Hash lands on md5hash and the later value h replaces old. The number
    // 3 becomes text, and the identifier is taken from the hash.
    EXPECT_EQ(session.Await(client->GetMetadata("p")).metadata,
              (MetadataMap{{"md5hash", "h"}, {"size", "3"}, {"identifier", "h"}}));
    cloud.Intercept([](auto&, auto&) { return Reply{.body = R"({"inventory":{"p":{"MD5Hash":"h"}}})"}; });
    EXPECT_THROW(session.Await(client->GetMetadataList()), Engine::KeyNotFoundException);
}

TEST(JsonAnswers, AreReadWhateverTheirCaseAndRefusedInAnyOtherShape)
{
    const Glimmerax::Platform::HeadlessSession session;
    // Names match in any case, a null file reads as empty, an unknown member is ignored, and a
    // nested object is kept as its JSON text.
    const auto read = ReadResultConverter::Read(R"({"FILE":null,"MetaData":{"Key":{"n":1}},"other":0})");
    EXPECT_EQ(read.file, "");
    EXPECT_EQ(read.metadata, (MetadataMap{{"key", R"({"n":1})"}}));
    const auto list = ListResultConverter::Read(R"({"Inventory":{"A/B":{"Key":"v"}}})");
    EXPECT_THAT(list.inventory, ElementsAre(Pair("a/b", Field(&MetadataResult::metadata, MetadataMap{{"Key", "v"}}))));

    for (const char* answer : {"[]", R"({"file":""})", R"({"file":"","metadata":1})", R"({"file":"*","metadata":{}})"})
        EXPECT_THROW(ReadResultConverter::Read(answer), Engine::FormatException) << answer;
    // Once lowered, a and A are the same key, and here the duplicate is refused instead of the
    // last one winning.
    EXPECT_THROW(UpdateResultConverter::Read(R"({"pathToResource":null,"metadata":{"a":"","A":""}})"),
                 Engine::ArgumentException);
}

using StubClient = CloudTest;

TEST_F(StubClient, KeepsUsersApartAndEnforcesTheLimits)
{
    // A second user on the same network and storage as the fixture's client. Reading the other
    // user's p finds nothing and deleting it is unauthorized, yet Ann can create a p of her own
    // beside it.
    CloudStorageServiceStubWithRefresh client{"ann", network, storage};
    session.Await(NewClient()->Create({.file = "theirs"}, "p"));
    EXPECT_EQ(RefusalOf(client.Read("p")), 404);
    EXPECT_EQ(RefusalOf(client.Delete("p", "x")), 401);
    EXPECT_EQ(RefusalOf(client.Delete("q", "x")), 412);

    client.nowDateTimeOffset = std::chrono::hours{25};
    const auto own = session.Await(client.Create({.file = "ours"}, "p"));
    EXPECT_EQ(GetCreatedOn(own), "01/02/2026 01:00:00");
    EXPECT_EQ(RefusalOf(client.Create({}, "p")), 403);
    client.authToken = "expired";
    session.Await(client.RefreshToken());
    session.Await(client.Delete("p", GetIdentifier(own)));
    EXPECT_THAT(storage->All(), ElementsAre(Pointee(Field(&ICloudStorageStub::Resource::data, "theirs"))));

    EXPECT_EQ(RefusalOf(client.Read(std::string(896, 'a'))), 404);
    // Both paths have 896 code points, yet this one is too long: its last character takes two
    // UTF-16 units or four UTF-8 bytes, so the limit is not counted in code points.
    EXPECT_EQ(RefusalOf(client.Read(std::string(895, 'a') + "\U0001F600")), 414);
    // NOLINTNEXTLINE(bugprone-string-constructor): a body just past the service's limit is the point
    EXPECT_EQ(RefusalOf(client.Create({.file = std::string(32'000'001, 'a')}, "big")), 413);
}

TEST_F(StubClient, FailsOnceOrForGoodAsItsNetworkSays)
{
    const auto client = NewClient();
    *network = {.httpStatusCode = Http::HttpStatusCode::ServiceUnavailable, .singleError = true};
    // The error is read without waiting, so the failed call must be complete when it returns. The
    // time checked below is spent by the second call, which succeeds because the single error is
    // used up.
    EXPECT_EQ(MessageOf(client->GetMetadataList().Error()), "ServiceUnavailable");
    EXPECT_FALSE(FailureOf(client->GetMetadataList()));
    EXPECT_NEAR(session.clock.elapsed, 0.5, 0.02);

    *network = {.networkError = true};
    // Assigning the whole struct puts singleError back to its default, so this error does not wear
    // off.
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(MessageOf(client->GetMetadataList().Error()), "Simulated network error");
}

TEST(CloudStorageConfig, ChoosesTheAddressByPhase)
{
    using namespace Config;
    EXPECT_EQ(CloudStorageConfig{}.Uri(), std::nullopt);
    // Phase 9 matches none of the three addresses and falls back to the local one.
    for (const auto& [phase, uri] : {std::pair{0, "l"}, {1, "d"}, {2, "p"}, {9, "l"}}) {
        const Engine::Json json{
            {"stagingPhase", phase}, {"localUri", "l"}, {"developmentUri", "d"}, {"productionUri", "p"}};
        EXPECT_EQ(CloudStorageScriptableConfig{json.get<CloudStorageConfig>()}.Uri(), uri);
    }
}

} // namespace
} // namespace Brimlo::CloudStorage
