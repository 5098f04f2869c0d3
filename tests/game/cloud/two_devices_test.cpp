/*
 * Plays one child's game on two devices, or on a single one, and checks which save survives when
 * they synchronise through a cloud. Each device plays into its own file, and a synchronisation
 * then pushes that file, pulls the cloud's or leaves both alone. What a test plays before it
 * synchronises decides which side is ahead. The tests with two devices run once for each listed
 * kind of cloud, while some of those with one device look into the storage directly.
 */
#include "tests/game/cloud/device.h"
#include "tests/support/cloud_clients.h"

namespace Glimmerax::Algebra::Cloud {
namespace {

using namespace Testing;
using namespace testing;

struct TwoDevices : CloudTest, WithParamInterface<CloudKind> {
    void SetUp() override
    {
        // Comes before NewClient, so that both clients belong to the cloud kind of this run. The
        // devices are optional because they cannot be built until then.
        UseCloud(GetParam());
        tablet.emplace(folder.Path() / "tablet", NewClient());
        phone.emplace(folder.Path() / "phone", NewClient());
    }
    // The tablet goes twice: first it offers its own save, then the phone pushes or pulls, and the
    // last turn lets the tablet fetch what the phone brought.
    void Meet()
    {
        for (Device* device : {&*tablet, &*phone, &*tablet})
            session.Await(device->Synchronize());
    }

    Platform::TemporaryFolder folder;
    std::optional<Device> tablet;
    std::optional<Device> phone;
};

INSTANTIATE_TEST_SUITE_P(Through, TwoDevices,
                         Values(CloudKind::Stub, CloudKind::SignedUrl, CloudKind::Proxy, CloudKind::Azurite));

TEST_P(TwoDevices, MoreLevelsPrevailAndAResetPrevailsOverThem)
{
    tablet->PlayThrough(3);
    Meet();
    EXPECT_EQ(phone->LevelsWon(), 3);

    // Six levels with one star each meet four levels with three stars each, and the number of
    // levels decides.
    phone->PlayThrough(6);
    tablet->PlayThrough(4, 3);
    Meet();
    EXPECT_EQ(tablet->LevelsWon(), 6);
    EXPECT_EQ(tablet->Save(), phone->Save());

    tablet->PlayThrough(6, 3);
    Meet();
    EXPECT_NE(tablet->Save(), phone->Save()) << "stars alone do not travel";

    // One level won after the reset has to beat the nine that the phone wins without it.
    tablet->StartPlaying();
    tablet->progression->Reset();
    tablet->Win(1);
    tablet->StopPlaying();
    phone->PlayThrough(9);
    Meet();
    EXPECT_EQ(phone->LevelsWon(), 1);
    EXPECT_EQ(tablet->Save(), phone->Save());
}

TEST_P(TwoDevices, DuringPlayAPushGoesButAPullWaits)
{
    phone->StartPlaying();
    phone->Win(2);
    Meet();
    EXPECT_EQ(tablet->LevelsWon(), 2);

    tablet->PlayThrough(5);
    session.Await(tablet->Synchronize());
    // The second attempt shows that a refused pull is not taken for done: it is refused again, and
    // the file still has 2 levels.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(session.Await(phone->Synchronize()), ProfileSynchronizationException);
        EXPECT_EQ(Engine::MessageOf(phone->Synchronizer().Fault()->Inner()),
                  "unable to restore commit during profile play session");
        EXPECT_EQ(phone->LevelsWon(), 2);
    }

    // A host pauses the game, whose store may have unsaved changes, pulls, and then reloads.
    phone->progression->Save();
    // The pause must precede the synchronisation, since a pull is refused while the session is in
    // play.
    phone->sessions.GetCurrent()->PlaySession()->Pause();
    session.Await(phone->Synchronize());
    // The store still holds the game from before the pull and must not write it over the five
    // levels when it is removed.
    phone->StopPlaying();
    EXPECT_EQ(phone->LevelsWon(), 5);
}

TEST_P(TwoDevices, APulledSaveRefillsACloudThatHasLostIt)
{
    tablet->PlayThrough(3);
    Meet();
    const auto client = NewClient();
    const std::string path = phone->Synchronizer().RemoteResourcePath();
    session.Await(Brimlo::CloudStorage::CloudStorageServiceExtensions::SafeDelete(client, path));
    // The phone got these 3 levels by a pull, yet it has to push them once the cloud turns out to
    // be empty.
    session.Await(phone->Synchronize());
    tablet->PlayThrough(4);
    Meet();
    EXPECT_EQ(phone->LevelsWon(), 4);
    EXPECT_EQ(session.Await(client->Read(path)).file, tablet->Save());
}

struct OneDevice : CloudTest {
    OneDevice() { device->PlayThrough(3); }

    Platform::TemporaryFolder folder;
    // Declared after folder, whose path it takes. The constructor's body then plays three levels,
    // so each test starts with a save that has not been sent.
    std::optional<Device> device{std::in_place, folder.Path(), NewClient()};
};

TEST_F(OneDevice, OnlyAnExplicitRemovalDeletesTheSave)
{
    static_assert(!std::derived_from<ProfileStateCloudSynchronizer, Engine::IDisposable>,
                  "a container would dispose it");
    const std::string save = device->Save();
    const auto running = device->Synchronize();
    // Destroys the device while its request is running, as a quit would. The waiting task has to
    // end as cancelled.
    device.emplace(folder.Path(), NewClient());
    EXPECT_THROW(session.Await(running), Engine::OperationCanceledException);
    EXPECT_EQ(device->Save(), save) << "after a quit in the middle of a request";

    // Called for its effect: the removal below then meets a profile that already has a
    // synchroniser.
    device->Synchronizer();
    device->profiles.RemoveKeepingSave(device->profile);
    EXPECT_EQ(device->profiles.Count(), 0);
    EXPECT_EQ(device->Save(), save);

    device->Synchronizer();
    EXPECT_THROW(device->profiles.Remove(device->profile), ProfileException);
    EXPECT_EQ(device->Save(), save) << "after removing a profile that is no member";

    device->profiles.Add(device->profile);
    // The save is sent before the file goes, which is why SynchronizedAdd can bring back the same
    // bytes.
    session.Await(device->profiles.SynchronizedRemove(device->profile));
    EXPECT_EQ(device->Save(), "");
    session.Await(device->profiles.SynchronizedAdd(device->profile));
    EXPECT_EQ(device->Save(), save);
    device->profiles.Clear();
    EXPECT_EQ(device->Save(), "");
}

TEST_F(OneDevice, ASaveThatCouldNotBeSentIsNotRemoved)
{
    session.Await(device->Synchronize());
    device->PlayThrough(4);
    // A generation that is no number makes the synchronisation ahead of the removal fail. The
    // fourth level exists on this device alone, so its file has to stay.
    storage->All().at(0)->metadata.Set("data_generation", "garbled");
    EXPECT_THROW(session.Await(device->profiles.SynchronizedRemove(device->profile)), ProfileSynchronizationException);
    EXPECT_EQ(device->LevelsWon(), 4);
}

TEST_F(OneDevice, LevelsWonWhileAPullIsUnderWayAreKept)
{
    Device other{folder.Path() / "other", NewClient()};
    other.PlayThrough(4);
    session.Await(other.Synchronize());
    const auto request = device->Synchronize();
    // Holds the test until the request has reached its comparison, so that the five levels are won
    // in the middle of it. The same request must then leave them in the cloud as well.
    ASSERT_TRUE(session.RunUntil([&] { return session.Logged("Comparing remote"); }));
    device->PlayThrough(5);
    session.Await(request);
    EXPECT_EQ(device->LevelsWon(), 5);
    EXPECT_EQ(storage->All().at(0)->data, device->Save());
}

TEST_F(OneDevice, ADamagedSaveIsRestoredFromTheCloud)
{
    session.Await(device->Synchronize());
    // With a new device, nothing that the first one held in memory can make up for the damaged
    // file.
    device.emplace(folder.Path(), NewClient());
    Engine::Files().Write(device->file, "{\"dataKe");
    session.Await(device->Synchronize());
    EXPECT_EQ(device->LevelsWon(), 3);
}

} // namespace
} // namespace Glimmerax::Algebra::Cloud
