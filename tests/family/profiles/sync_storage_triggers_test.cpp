/*
 * Tests the two triggers that synchronise a child's save: one after each save during play, the
 * other when the app comes back from the background. PlayingChild sets up a running play session,
 * a cloud shared with another device, and a synchroniser that owns both triggers. A save is
 * published to the first trigger, while AwayFor raises the focus events for the second, and RunFor
 * lets the work proceed. The central conflict is a cloud save newer than the local one, which
 * GameSave refuses as long as the child plays.
 */
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "family/profiles/sync_storage_triggers.h"
#include "platform/headless/headless_session.h"
#include "profiles/cloudstorage/stub/cloud_storage_service_stub.h"
#include "profiles/model/profile_manager.h"

#include <gmock/gmock.h>

namespace Family::Profiles {
namespace {

using namespace testing;
using namespace Glimmerax;
using Brimlo::CloudStorage::CloudStorageServiceStubWithRefresh;
using Brimlo::CloudStorage::CloudStorageStub;
using Brimlo::CloudStorage::MetadataMap;
using Brimlo::CloudStorage::Stubs::NetworkStub;
using Brimlo::Profiles::Profile;
using Brimlo::Synchronization::CommitPtr;
using Brimlo::Synchronization::SynchronizationState;
using Views::Spinners::SpinnerView;

/// A saved game that is as new as the number of levels won in it, which its metadata tells.
class LevelsCommit : public Brimlo::Synchronization::Commit {
public:
    explicit LevelsCommit(int levels) : Commit(std::to_string(levels), MetadataMap{{"levels", std::to_string(levels)}})
    {}
    // Reads the metadata and not a member, so a commit of another class can be compared as well,
    // provided that it has a "levels" entry.
    static int LevelsOf(const ICommit& commit) { return std::stoi(commit.Metadata().At("levels").value()); }
    Brimlo::Synchronization::Comparison CompareTo(const ICommit& remote) const override
    {
        return Brimlo::Synchronization::CompareByMeasure(LevelsOf(*this), LevelsOf(remote));
    }
};

/// A child's save as the game keeps it: it tells of each save, and refuses a pulled state while the child plays.
class GameSave : public Brimlo::Profiles::Synchronization::IProfileStateManager {
public:
    GameSave(Brimlo::Profiles::Session::IProfileSessionManager* sessions, Brimlo::Profiles::ProfilePtr profile)
        : m_sessions(sessions), m_profile(std::move(profile))
    {}
    CommitPtr GetState() override { return std::make_shared<LevelsCommit>(levels); }
    // Refuses before it changes anything, so the local levels survive a pull during play. A null
    // state starts over at 0.
    void SetState(CommitPtr state) override
    {
        if (m_sessions && m_sessions->IsPlaying(*m_profile))
            throw Brimlo::Profiles::Synchronization::ProfileStateSynchronizationException{
                m_profile, "unable to restore commit during profile play session"};
        levels = state ? LevelsCommit::LevelsOf(*state) : 0;
    }
    Brimlo::Profiles::Unsubscriber<CommitPtr> Subscribe(Brimlo::Profiles::IObserver<CommitPtr>& observer) override
    {
        return m_observers.Add(observer);
    }
    void Dispose() override {}

    // The levels are set first, because the commit that is published is made from them.
    void Save(int won)
    {
        levels = won;
        m_observers.Publish(GetState());
    }

    int levels = 0;

private:
    // Not owned, and may be null: then no state is ever refused, as on the other device.
    Brimlo::Profiles::Session::IProfileSessionManager* m_sessions;
    Brimlo::Profiles::ProfilePtr m_profile;
    Brimlo::Profiles::ObserverList<CommitPtr> m_observers;
};

/// A child playing on this device, whose save another device can make newer in the shared cloud.
struct PlayingChild : Test {
    // The child must be in the list and playing before the synchroniser starts. The destructor's
    // Stop is the counterpart, and its body runs while the members that the triggers use are still
    // alive.
    PlayingChild()
    {
        profiles.Add(lio);
        session.Await(sessions.Start(lio));
        synchronizer.Initialize();
    }
    ~PlayingChild() override { synchronizer.Stop(); }

    /// Another device wins levels and sends them up.
    void OtherDeviceSaves(int levels)
    {
        // This save and service are separate from the child's and meet them in the shared network
        // and cloud alone. The levels are set without Save, since no trigger is listening here.
        auto save = std::make_shared<GameSave>(nullptr, lio);
        save->levels = levels;
        Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer other{
            lio, save, std::make_shared<CloudStorageServiceStubWithRefresh>("family", network, cloud), {}, {}};
        ASSERT_EQ(session.Await(Brimlo::Synchronization::SynchronizerExtensions::Synchronize(other)),
                  SynchronizationState::Synchronized);
    }
    int CloudLevels() const
    {
        // Gives -1 for no blob at all, which a save of 0 levels could not be told from otherwise.
        const auto blob = cloud->Get(synchronizer.RemoteResourcePath());
        return blob ? std::stoi(blob->data) : -1;
    }
    /// The app goes to the background for that long, and comes back.
    void AwayFor(double seconds)
    {
        Engine::Application::FocusChanged().Raise(false);
        session.RunFor(seconds);
        Engine::Application::FocusChanged().Raise(true);
    }
    bool Playing() const { return sessions.IsPlaying(*lio); }

    Platform::HeadlessSession session;
    std::shared_ptr<Profile> lio = std::make_shared<Profile>("1", "Lio");
    Brimlo::Profiles::ProfileManager profiles{10};
    Brimlo::Profiles::Session::ProfileSessionManagerStub sessions{profiles};
    std::shared_ptr<CloudStorageStub> cloud = std::make_shared<CloudStorageStub>();
    std::shared_ptr<NetworkStub> network = std::make_shared<NetworkStub>(NetworkStub{.delay = 0.05f});
    std::shared_ptr<GameSave> save = std::make_shared<GameSave>(&sessions, lio);
    Engine::Handle<SpinnerView> spinner = &SpinnerView::Create(Engine::Scenes().Persistent().Root());
    int reloads = 0;
    // Kept as a member so that a test can ask it about the conflict. The reload callback just
    // counts and begins no new play session.
    std::shared_ptr<ProfileSyncStorageOnResume> onResume = std::make_shared<ProfileSyncStorageOnResume>(
        [this] { return spinner; }, sessions, std::nullopt, [this](auto) { ++reloads; });
    Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer synchronizer{
        lio,
        save,
        std::make_shared<CloudStorageServiceStubWithRefresh>("family", network, cloud),
        {std::make_shared<ProfileSyncStorageOnStateChanged>(sessions), onResume},
        {}};
};

TEST_F(PlayingChild, EachSaveDuringPlayGoesToTheCloudAndNoneAfter)
{
    save->Save(2);
    session.RunFor(1);
    EXPECT_EQ(CloudLevels(), 2);

    session.Await(sessions.Quit(lio));
    // Still published, but the play session is over, so the trigger lets it pass and the cloud
    // stays at 2.
    save->Save(3);
    session.RunFor(1);
    EXPECT_EQ(CloudLevels(), 2);
}

TEST_F(PlayingChild, AResumeChecksOnlyAfterMoreThanTheInactivityWhilePlaying)
{
    // The limit lies between the two absences tried here: 4.9 seconds start no check, 5.2 seconds
    // do.
    AwayFor(4.9);
    session.RunFor(2);
    EXPECT_FALSE(session.Logged("CheckConflicts - 1"));

    AwayFor(5.2);
    session.RunFor(0.5);
    EXPECT_TRUE(session.Logged("CheckConflicts - 1"));
    EXPECT_TRUE(spinner->Visible()) << "for a second at least";
    session.RunFor(1);
    EXPECT_FALSE(spinner->Visible());
    EXPECT_TRUE(session.Logged("CheckConflicts - 3")) << "it synchronised once";
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(Playing());
}

TEST_F(PlayingChild, ANewerCloudStateOnResumePausesSynchronisesAndReloads)
{
    // The cloud has 5 and the child then saves 2. The synchroniser tries to pull the 5, SetState
    // throws because the child is playing, and the state becomes Faulted.
    OtherDeviceSaves(5);
    save->Save(2);
    session.RunFor(1);
    ASSERT_EQ(synchronizer.State(), SynchronizationState::Faulted) << "the game refused the newer state during play";
    ASSERT_TRUE(onResume->IsSolvableConflict());

    AwayFor(6);
    session.RunFor(0.5);
    // With the play session paused, SetState takes the 5 that it refused before.
    EXPECT_EQ(save->levels, 5);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(Playing()) << "paused until the reload begins a new play session";
    EXPECT_EQ(synchronizer.State(), SynchronizationState::Synchronized);
    session.RunFor(1);
    EXPECT_FALSE(spinner->Visible());
}

TEST_F(PlayingChild, AFailedResolutionLetsTheChildPlayOn)
{
    OtherDeviceSaves(5);
    save->Save(2);
    session.RunFor(1);
    // Switched on after the conflict has come about, so that the resume finds something to resolve
    // and fails while doing it.
    network->networkError = true;

    AwayFor(6);
    session.RunFor(2);
    EXPECT_TRUE(session.Logged("CheckConflicts - 5"));
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(save->levels, 2);
    EXPECT_TRUE(Playing()) << "the play session goes on";
    EXPECT_FALSE(spinner->Visible());
}

TEST_F(PlayingChild, ASynchroniserBusyPastTheTimeLimitEndsTheCheckCancelled)
{
    // At 60 seconds, the running synchronisation outlasts the 6 seconds away and the 21 after
    // them, so the check has to give up waiting by itself.
    network->delay = 60;
    auto busy = Brimlo::Synchronization::SynchronizerExtensions::Synchronize(synchronizer);
    AwayFor(6);
    session.RunFor(21);
    EXPECT_TRUE(session.Logged("CheckConflicts - 2"));
    EXPECT_TRUE(session.Logged("ProfileSyncStorageOnResume CheckConflicts cancelled"));
    EXPECT_FALSE(spinner->Visible());
    EXPECT_TRUE(Playing());
}

} // namespace
} // namespace Family::Profiles
