/*
 * Checks how synchronizers bring a local commit and its blob together, first with a plain one
 * whose local side is a field and whose comparisons are fixed, then with profile metadata passed
 * between two devices. A test arranges the local side, the storage or the network, runs a
 * synchronization to its end, and checks the returned state and what both sides hold. The devices
 * share one storage, so what one pushes the other pulls on its next run. The order of runs and
 * clock steps matters, since pauses and modification times depend on the clock.
 */
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"
#include "tests/support/cloud_clients.h"

namespace Brimlo::Synchronization {
namespace {

using namespace testing;
using namespace Profiles;
using namespace Profiles::Synchronization;
using Glimmerax::Testing::CloudKind;
using Glimmerax::Testing::CloudTest;
using Glimmerax::Testing::ReceivedRequest;
using Glimmerax::Testing::Reply;
using Http::HttpStatusCode;
using SynchronizerExtensions::Synchronize;
using enum SynchronizationState;

// Gives the same answer whatever it is compared with, so a test can pick the branch that the
// synchronizer takes. Its last-modified and createdon entries must not be sent up as metadata.
struct FixedCommit : Commit {
    explicit FixedCommit(Comparison comparison)
        : Commit("local", {{"last-modified", "x"}, {"createdon", "x"}, {"own", "1"}}), comparison(comparison)
    {}
    Comparison CompareTo(const ICommit&) const override { return comparison; }

    Comparison comparison;
};

/// Its local side is a field.
struct Plain : CloudStorageSynchronizer<> {
    using CloudStorageSynchronizer::CloudStorageSynchronizer;

    std::string RemoteResourcePath() const override { return "p"; }
    bool LocalExists() override { return local != nullptr; }
    CommitPtr GetLocal() override { return local; }
    Engine::Task<> SetLocal(CommitPtr commit, Engine::CancellationToken) override
    {
        local = commit;
        co_return;
    }
    void OnOutdatedClientSynchronizationException() override { ++outdated; }

    CommitPtr local;
    int outdated = 0;
};

struct CloudSynchronizer : CloudTest {
    SynchronizationState Run() { return session.Await(Synchronize(synchronizer)); }

    // Built with the fixture, before a test body can change the cloud, so a test that needs
    // another kind calls UseCloud() and makes a Plain of its own.
    Plain synchronizer{NewClient(), {}, {.debug = true}};
};

TEST_F(CloudSynchronizer, TransfersOnlyWhatOneSideHas)
{
    EXPECT_EQ(Run(), Synchronized);
    EXPECT_THAT(storage->All(), IsEmpty());

    synchronizer.local = std::make_shared<FixedCommit>(Comparison::Same);
    EXPECT_EQ(Run(), Synchronized);
    EXPECT_EQ(storage->Get("p")->metadata.begin()->first, "own");
    EXPECT_TRUE(session.Logged("Plain.Create: Created resource p last modified 01/01/2026 00:00:00"));

    synchronizer.local = nullptr;
    EXPECT_EQ(Run(), Synchronized);
    EXPECT_EQ(synchronizer.local->Data(), "local");
}

TEST_F(CloudSynchronizer, NeverWritesOverABlobThatALookMissed)
{
    UseCloud(CloudKind::SignedUrl);
    Plain device{NewClient(), {}, {}};
    cloud.Write("p", {.data = "won on the tablet"});
    // The first look at the store says that there is no such blob, as a 404 on the way may say falsely.
    bool missed = false;
    cloud.Intercept([&missed](const ReceivedRequest& request, const std::function<Reply()>& serve) {
        // exchange() returns the old value, so only the first HEAD gets the 404. The method is
        // tested first, so other requests leave the flag alone.
        if (request.method == "HEAD" && !std::exchange(missed, true))
            return Reply{.status = 404};
        return serve();
    });
    // Having missed the blob, the device must not win with a create. It has to find the blob after
    // all, and the fixed answer then makes it pull.
    device.local = std::make_shared<FixedCommit>(Comparison::RemoteIsNewer);
    EXPECT_EQ(session.Await(Synchronize(device)), Synchronized);
    EXPECT_EQ(cloud.Find("p")->data, "won on the tablet");
    EXPECT_EQ(device.local->Data(), "won on the tablet");
}

TEST_F(CloudSynchronizer, RefreshesTheTokenOnceARequest)
{
    *network = {.httpStatusCode = HttpStatusCode::Unauthorized, .singleError = true};
    EXPECT_EQ(Run(), Synchronized);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_TRUE(session.Logged("Trying to resolve Unauthorized"));

    // A pause during a recovery leaves a fault that itself started from a fault.
    network->singleError = false;
    for (const auto status :
         {HttpStatusCode::Conflict, HttpStatusCode::TooManyRequests, HttpStatusCode::Unauthorized}) {
        network->httpStatusCode = status;
        EXPECT_EQ(Run(), Faulted);
        session.Step(6);
    }
    // The count rises from 2 to 3 over these two runs: a run that stays unauthorized asks for one
    // new token and then gives up.
    for (int expected = 2; expected < 4; ++expected) {
        EXPECT_EQ(Run(), Faulted);
        EXPECT_EQ(refreshes.count, expected);
    }
}

TEST_F(CloudSynchronizer, AFailedRefreshIsTriedAgainUnlessTheGrantIsInvalid)
{
    const auto refreshFailingWith = [&](const char* error) {
        *network = {.httpStatusCode = HttpStatusCode::Unauthorized, .singleError = true};
        refreshes.error = error;
        EXPECT_EQ(Run(), Faulted);
        session.Step(1e6);
    };
    refreshFailingWith("Offline");
    // The refresh would still fail, but the single network error is spent and no new token is
    // needed.
    EXPECT_EQ(Run(), Synchronized);
    refreshFailingWith("Error 400 --> Invalid grant");
    // The network error is spent here too, so this fault comes from the synchronizer itself, which
    // stays paused after an invalid grant however far the clock has moved.
    EXPECT_EQ(Run(), Faulted);
    EXPECT_TRUE(session.Logged(" is paused until: "));
}

TEST_F(CloudSynchronizer, AnUnexpectedFailureIsAFaultThatTheNextRequestMends)
{
    // With no blob yet the first run just writes and does not compare. The second one compares and
    // meets a value it has no case for.
    synchronizer.local = std::make_shared<FixedCommit>(Comparison{2});
    EXPECT_EQ(Run(), Synchronized);
    EXPECT_EQ(Run(), Faulted);
    EXPECT_EQ(synchronizer.State(), Faulted);
    EXPECT_THAT(session.Problems(), ElementsAre(StartsWith("ArgumentOutOfRangeException")));

    synchronizer.local = std::make_shared<FixedCommit>(Comparison::Same);
    EXPECT_EQ(Run(), Synchronized);
    synchronizer.Stop();
    EXPECT_EQ(Run(), Faulted);
}

TEST_F(CloudSynchronizer, AnOutdatedClientStaysFaultedWithoutAskingAgain)
{
    synchronizer.local = std::make_shared<FixedCommit>(Comparison::ClientIsOutdated);
    Run();
    EXPECT_EQ(Run(), Faulted);
    EXPECT_EQ(synchronizer.Fault()->TypeName(), "OutdatedClientSynchronizationException");
    // Result() is taken without awaiting, so the request has to be finished at once, and the
    // hook's count stays at 1.
    EXPECT_EQ(Synchronize(synchronizer).Result(), Faulted);
    EXPECT_EQ(synchronizer.outdated, 1);
}

// Equal only to itself, so two records with the same name still differ for Equals. The JSON
// functions below are found by argument-dependent lookup and must stay in the namespace of this
// type.
struct Avatar : IProfileCloudMetadata {
    bool Equals(const IProfileMetadata& other) const override { return this == &other; }

    std::string name;
};

void to_json(Engine::Json& json, const Avatar& avatar)
{
    json = {{"name", avatar.name}};
}

void from_json(const Engine::Json& json, Avatar& avatar)
{
    avatar.name = json.at("name");
}

struct LocalNote : IProfileMetadata {
    bool Equals(const IProfileMetadata& other) const override { return this == &other; }
};

struct MetadataSynchronizer : CloudTest {
    struct Device {
        // Creates the record on first use. Writing through the reference alone does not tell the
        // profile of a change; Choose() does that once the name is set.
        std::string& AvatarName() const { return ProfileExtensions::GetOrCreate<Avatar>(*profile)->name; }
        void Choose(const char* avatar) const
        {
            AvatarName() = avatar;
            profile->InternalUpdate();
        }

        // The order of these members matters, since the synchronizer is built from the two before
        // it. Both devices use the profile id 7 and so share one blob.
        CloudPtr cloud;
        ProfilePtr profile = std::make_shared<Profile>("7", "Mia", MetadataList{std::make_shared<LocalNote>()});
        ProfileMetadataCloudSynchronizer synchronizer{profile, cloud, {}, {}};
    };

    MetadataSynchronizer() { ProfileMetadataTypes::Register<Avatar>("TestAvatar"); }
    SynchronizationState Run(Device& device) { return session.Await(Synchronize(device.synchronizer)); }

    Device tablet{NewClient()};
    Device phone{NewClient()};
};

TEST_F(MetadataSynchronizer, CarriesCloudRecordsAndLeavesTheOthers)
{
    tablet.AvatarName() = "owl";
    // Set without an update of the profile, so it does not count as a change and the run takes the
    // blob's owl instead.
    phone.AvatarName() = "never sent";
    Run(tablet);
    Run(phone);
    EXPECT_EQ(phone.AvatarName(), "owl");
    EXPECT_THAT(phone.profile->Metadata(), SizeIs(2));
    const auto blob = storage->Get("7/org.glimmerax.algebra/metadata");
    EXPECT_EQ(blob->data, R"({"data":[{"$type":"TestAvatar","name":"owl"}]})");

    session.Step(5);
    phone.Choose("fox");
    Run(phone);
    Run(tablet);
    EXPECT_EQ(tablet.AvatarName(), "fox");
    EXPECT_TRUE(session.Logged("and local 01/01/0001 00:00:00"));
    EXPECT_TRUE(session.Logged("and local 01/01/2026 00:01:05"));

    blob->data = "{}";
    // The later date makes the tablet pull a blob that has no data member. The run must fault and
    // leave the avatar as it was.
    blob->metadata.Set("last-modified", "01/01/2027 00:00:00");
    EXPECT_EQ(Run(tablet), Faulted);
    EXPECT_EQ(tablet.AvatarName(), "fox");
}

TEST_F(MetadataSynchronizer, AChangeBeatsABlobFromAFasterClock)
{
    Run(tablet);
    // A year ahead of the phone's clock. Compared by time alone, the phone's later choice would
    // look older and be lost.
    storage->All().at(0)->metadata.Set("last-modified", "01/01/2027 00:00:00");
    Run(phone);
    phone.Choose("fox");
    Run(phone);
    EXPECT_THAT(storage->All().at(0)->data, HasSubstr("fox"));
}

TEST_F(MetadataSynchronizer, AnUpdateThatChangesNoCloudRecordWritesNothingAndLeavesTheOtherDevicesChange)
{
    tablet.Choose("owl");
    Run(tablet);
    const auto blob = storage->Get("7/org.glimmerax.algebra/metadata");
    ASSERT_TRUE(blob);

    // The phone's profile is updated before its first request, and again after its pull, with no cloud record
    // changed: it takes the tablet's avatar and writes nothing.
    phone.profile->InternalUpdate();
    Run(phone);
    EXPECT_EQ(phone.AvatarName(), "owl");
    // A write would replace the metadata and drop this mark, so its survival shows that the phone
    // wrote nothing.
    blob->metadata.Set("mark", "as the tablet left it");
    session.Step(5);
    for (int i = 0; i < 2; ++i) {
        phone.profile->InternalUpdate();
        EXPECT_EQ(Run(phone), Synchronized);
    }
    const auto* mark = blob->metadata.Find("mark");
    ASSERT_TRUE(mark) << "the phone wrote the blob again";
    EXPECT_EQ(*mark, "as the tablet left it");

    // A change goes up, and so does a change back.
    phone.Choose("fox");
    Run(phone);
    EXPECT_THAT(blob->data, HasSubstr("fox"));
    session.Step(5);
    // The phone once pulled owl, but fox is what it sent last, so going back to owl is a change as
    // well.
    phone.Choose("owl");
    Run(phone);
    EXPECT_THAT(blob->data, HasSubstr("owl"));
}

TEST_F(MetadataSynchronizer, AnIdStaysOneSegmentOfThePath)
{
    using ProfileCloudStorageExtensions::GetCloudResourcePath;
    // Slash, question mark, hash and percent sign are escaped, so the id's own %2E becomes %252E,
    // and the leading dots are only part of a longer segment.
    EXPECT_EQ(GetCloudResourcePath(Profile{"../8?x#%2E", ""}, "state"),
              "..%2F8%3Fx%23%252E/org.glimmerax.algebra/state");
    // These hold nothing to escape, yet as a path segment they would be empty or mean this level
    // or the one above, so they are refused.
    for (const char* id : {"", ".", ".."})
        EXPECT_THROW(GetCloudResourcePath(Profile{id, ""}, "state"), Engine::ArgumentException);
}

} // namespace
} // namespace Brimlo::Synchronization
