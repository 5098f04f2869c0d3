#include "tests/game/cloud/device.h"
#include "tests/support/cloud_clients.h"
#include "tests/support/local_services.h"

#include <random>

namespace Glimmerax::Algebra::Cloud {
namespace {

using namespace Testing;
using namespace testing;

/// Two data folders of one child, whose saves travel through the stand-in's cloud storage onto Azurite, with the
/// token of the parent who signed in.
struct StandInCloud : CloudTest, WithParamInterface<CloudKind> {
    void SetUp() override
    {
        if (services.blobStore.url.empty())
            GTEST_SKIP() << "The services run without Azurite: ./check starts it";
        // Node and Azurite take their time on a busy machine, and the time limits run on the virtual clock.
        session.networkPace = std::chrono::milliseconds{15};
        http.PassOthersTo(&session.Network());
        token = LocalServices::AccessToken("ada", "counting-stars");
        // A profile of its own, so that tests that run at once keep to their own blobs and faults.
        const std::string profileId = std::to_string(std::random_device{}());
        tablet.emplace(folder.Path() / "tablet", Client(), profileId);
        phone.emplace(folder.Path() / "phone", Client(), profileId);
    }

    Brimlo::Synchronization::CloudPtr Client()
    {
        using namespace Brimlo::CloudStorage;
        if (GetParam() == CloudKind::Proxy)
            return Refreshable<FrontEndProxy::CloudStorageFrontEndProxyWithAuthTokenService>(token,
                                                                                             services.backendUrl);
        return Refreshable<SasProvider::CloudStorageSasService>(
            std::make_shared<SasProvider::SasProviderWithAuthTokenService>(token, services.backendUrl),
            std::make_shared<SasProvider::BlobStorageService>());
    }

    /// The stand-in's routes that the synchroniser takes for the save: the look before each transfer, and the write.
    struct Route {
        std::string method;
        std::string path;
    };
    Route Peek()
    {
        const std::string blob = tablet->Synchronizer().RemoteResourcePath();
        return GetParam() == CloudKind::Proxy ? Route{"GET", "/v1/storage/meta/" + blob}
                                              : Route{"GET", "/v2/storage/" + blob};
    }
    Route Write()
    {
        const std::string blob = tablet->Synchronizer().RemoteResourcePath();
        return GetParam() == CloudKind::Proxy ? Route{"POST", "/v1/storage/" + blob}
                                              : Route{"PUT", "/v2/storage/" + blob};
    }

    /// Has the stand-in answer the next request of the route with that status.
    void Spoil(const Route& route, int status) { Spoil(route, Engine::Json{{"status", status}}); }
    /// Has the stand-in spoil the next request of the route as the fault says: a status, a delay, a dropped answer.
    void Spoil(const Route& route, Engine::Json fault)
    {
        fault["path"] = route.path;
        fault["method"] = route.method;
        const auto answer = session.Await(session.Network().Send({.method = "POST",
                                                                  .url = services.backendUrl + "/control/faults",
                                                                  .headers = {{"Content-Type", "application/json"}},
                                                                  .body = Engine::ToJsonText(fault)}));
        ASSERT_EQ(answer.status, 200) << answer.body;
    }
    /// The statuses of the faults that the route's requests met, one entry for each request, 0 where none.
    std::vector<int> RequestsTo(const Route& route)
    {
        const auto answer = session.Await(session.Network().Send({.url = services.backendUrl + "/control/requests"}));
        std::vector<int> faults;
        for (const auto& entry : Engine::ParseJson(answer.body)) {
            if (entry["path"] == route.path && entry["method"] == route.method)
                faults.push_back(entry.contains("fault") ? entry["fault"].value("status", 0) : 0);
        }
        return faults;
    }

    void Meet()
    {
        for (Device* device : {&*tablet, &*phone, &*tablet})
            session.Await(device->Synchronize());
    }

    ServiceSettings services = LocalServices::Settings();
    std::string token;
    Platform::TemporaryFolder folder;
    std::optional<Device> tablet;
    std::optional<Device> phone;
};

INSTANTIATE_TEST_SUITE_P(Through, StandInCloud, Values(CloudKind::SignedUrl, CloudKind::Proxy));

TEST_P(StandInCloud, CarriesProgressFromOneDataFolderToTheOther)
{
    tablet->PlayThrough(3);
    session.Await(tablet->Synchronize());
    session.Await(phone->Synchronize());
    EXPECT_EQ(phone->LevelsWon(), 3);
    EXPECT_EQ(phone->Save(), tablet->Save());

    phone->PlayThrough(5);
    Meet();
    EXPECT_EQ(tablet->LevelsWon(), 5);
    const auto client = Client();
    const std::string blob = tablet->Synchronizer().RemoteResourcePath();
    EXPECT_EQ(session.Await(client->Read(blob)).file, tablet->Save());
    EXPECT_THAT(session.Await(client->GetMetadataList()).inventory, Contains(Key(blob)));

    session.Await(Brimlo::CloudStorage::CloudStorageServiceExtensions::SafeDelete(client, blob));
    EXPECT_THAT(session.Await(client->GetMetadataList()).inventory, Not(Contains(Key(blob))));
    phone->PlayThrough(6);
    Meet();
    EXPECT_EQ(tablet->LevelsWon(), 6) << "the save is made again";
}

TEST_P(StandInCloud, AWriteRefusedAsStaleIsLookedAtAgainAndSent)
{
    tablet->PlayThrough(3);
    Meet();
    tablet->PlayThrough(6);
    Spoil(Write(), 412);
    session.Await(tablet->Synchronize());
    // The front end's create is a write too.
    const auto writes = GetParam() == CloudKind::Proxy ? std::vector{0, 412, 0} : std::vector{412, 0};
    EXPECT_EQ(RequestsTo(Write()), writes);
    session.Await(phone->Synchronize());
    EXPECT_EQ(phone->LevelsWon(), 6);
}

TEST_P(StandInCloud, AWriteOvertakenByAnotherDeviceIsRefusedAndTheNewerSaveIsPulled)
{
    tablet->PlayThrough(3);
    Meet();
    tablet->PlayThrough(6);
    phone->PlayThrough(7);
    // The tablet's write waits at the stand-in while the phone looks, and writes first. Should a busy machine hold the
    // phone back even longer, the phone's write is the stale one: either way the better save ends in the cloud.
    Spoil(Write(), Engine::Json{{"delay", 4000}});
    const auto late = tablet->Synchronize();
    ASSERT_TRUE(session.RunUntil([&] { return !RequestsTo(Write()).empty(); }));
    session.Await(phone->Synchronize());
    session.Await(late);
    EXPECT_EQ(session.Await(Client()->Read(tablet->Synchronizer().RemoteResourcePath())).file, phone->Save());
    session.Await(tablet->Synchronize());
    EXPECT_EQ(tablet->LevelsWon(), 7);
}

TEST_P(StandInCloud, AFailedRequestLosesNothingAndTheNextSynchronisationCatchesUp)
{
    tablet->PlayThrough(3);
    Meet();
    // The HTTP layer sends a request again once when a connection that it kept closes without an answer.
    const Engine::Json serverError{{"status", 500}}, dropped{{"drop", true}, {"count", 2}};
    const struct {
        Route route;
        Engine::Json fault;
    } cases[] = {{Peek(), serverError}, {Peek(), dropped}, {Write(), serverError}, {Write(), dropped}};
    int levels = 3;
    for (const auto& c : cases) {
        tablet->PlayThrough(++levels);
        Spoil(c.route, c.fault);
        EXPECT_THROW(session.Await(tablet->Synchronize()), ProfileSynchronizationException) << c.route.path << c.fault;
        EXPECT_EQ(tablet->LevelsWon(), levels);
        session.Await(phone->Synchronize());
        EXPECT_EQ(phone->LevelsWon(), levels - 1) << "nothing was sent";

        // A server error pauses for 15 seconds; a network failure is tried again by the next request.
        session.Step(16);
        session.Await(tablet->Synchronize());
        session.Await(phone->Synchronize());
        EXPECT_EQ(phone->LevelsWon(), levels) << c.route.path << c.fault;
    }
}

TEST_P(StandInCloud, TooManyRequestsPauseTheSynchronisationForFiveSeconds)
{
    tablet->PlayThrough(3);
    session.Await(tablet->Synchronize());
    tablet->PlayThrough(4);
    Spoil(Peek(), 429);
    EXPECT_THROW(session.Await(tablet->Synchronize()), ProfileSynchronizationException);
    session.Step(4);
    EXPECT_THROW(session.Await(tablet->Synchronize()), ProfileSynchronizationException);
    EXPECT_THAT(RequestsTo(Peek()), ElementsAre(0, 429)) << "nothing is asked while paused";

    session.Step(2);
    session.Await(tablet->Synchronize());
    session.Await(phone->Synchronize());
    EXPECT_EQ(phone->LevelsWon(), 4);
}

} // namespace
} // namespace Glimmerax::Algebra::Cloud
