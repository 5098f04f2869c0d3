/*
 * Checks what the profile system installer puts into a family manager in the stub, local and real
 * set-ups. A Start bundles a store, a manager and a GameInstaller, and its constructor fills in
 * the settings, the session and the cloud addresses. Install then wires the manager, so a test
 * sets the sync mode before it and looks at ProfileManager and ProfileSynchronizerManager after
 * it. GameInstaller counts the requests it gets, which lets a test tell that a service was not
 * asked for. Tasks are run to their end through the fixture's headless session.
 */
#include "family/app/family_manager.h"
#include "family/family_store.h"
#include "family/profiles/profile_data_synchronizer.h"
#include "family/profiles/profile_extensions.h"
#include "family/profiles/profile_system_installer.h"
#include "family/profiles/sync_profile_manager.h"
#include "family/service/cloud_storage_service.h"
#include "family/service/profile_service_backend.h"
#include "platform/headless/headless_session.h"
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"
#include "profiles/profile_sync/profile_service_synchronizer.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"
#include "profiles/sync/composite_synchronizer.h"

#include <gmock/gmock.h>

namespace Family::Profiles {
namespace {

using namespace testing;
using Brimlo::Synchronization::CommitPtr;
namespace Sync = Brimlo::Profiles::Synchronization;

/// A game without saves.
class NoSave : public Sync::IProfileStateManager {
public:
    CommitPtr GetState() override { return nullptr; }
    void SetState(CommitPtr) override {}
    Brimlo::Profiles::Unsubscriber<CommitPtr> Subscribe(Brimlo::Profiles::IObserver<CommitPtr>&) override { return {}; }
    void Dispose() override {}
};

class NoSaves : public Sync::IProfileStateManagerFactory {
public:
    Sync::StateManagerPtr Create(const ProfilePtr&) override { return std::make_shared<NoSave>(); }
};

class Nothing : public Glimmerax::Commands::ICommand {
public:
    // The co_return is what makes this a coroutine; without it the body would end without
    // returning a Task.
    Engine::Task<> Execute(Engine::CancellationToken, Glimmerax::Commands::Progress) override { co_return; }
};

/// The installer as a game subclasses it, counting what it is asked for.
class GameInstaller : public ProfileSystemInstaller {
public:
    // Set in the constructor body because nothing is a member of this class: it is built after the
    // base class and before the body runs.
    GameInstaller() { commands = {.start = nothing, .quit = nothing, .reload = nothing}; }

    std::shared_ptr<Sync::IProfileStateManagerFactory> ResolveProfileStateManagerFactory() override
    {
        return stateManagers;
    }
    // Counts, then leaves the choice to the base class, so that the tests see the installer's real
    // service. A test's own direct call counts too.
    CloudPtr ResolveProfileCloudStorageService() override
    {
        ++cloudResolutions;
        return ProfileSystemInstaller::ResolveProfileCloudStorageService();
    }
    // The set is empty, so no trigger from here starts a synchronisation; the counter shows how
    // often it was asked for.
    Triggers ResolveProfileStateSynchronizerTriggers() override
    {
        ++stateTriggerResolutions;
        return {};
    }

    std::shared_ptr<Nothing> nothing = std::make_shared<Nothing>();
    std::shared_ptr<NoSaves> stateManagers = std::make_shared<NoSaves>();
    int cloudResolutions = 0;
    int stateTriggerResolutions = 0;
};

/// One start of the family host's profile system, on the device's family store.
struct Start {
    // Settings must exist before its backendSettings is filled in, and that before the environment
    // is set, as each step goes through the pointer made by the one before.
    Start(std::shared_ptr<Yarv::Persistence::IDataStorage> store, BackendEnvironment environment)
    {
        manager.Settings = std::make_shared<BrimloFamilyProductSettings>();
        manager.Settings->backendSettings = std::make_shared<BackendSettings>();
        manager.Settings->backendSettings->backendEnvironment = environment;
        this->store = store;
        manager.session = std::make_shared<Session>(store);
        manager.LoginAccessController = std::make_shared<Login::LoginAccessControllerProxy>();
        installer->cloudStorageProduction = "https://cloud.example";
        installer->cloudStorageDev = "https://cloud-experimental.example";
        installer->cloudStorageStaging = "https://cloud-stage.example";
    }

    // Separate from the constructor, so that a test can still change the installer, as with
    // syncMode, before the wiring is done.
    void Install() { installer->Install(manager, store); }

    std::shared_ptr<Yarv::Persistence::IDataStorage> store;
    BrimloFamilyManager manager;
    std::shared_ptr<GameInstaller> installer = std::make_shared<GameInstaller>();
};

struct Installation : Test {
    explicit Installation(BackendEnvironment environment = BackendEnvironment::stub)
        : start(OpenFamilyStore(), environment)
    {}

    // Declared before start, hence alive while the store is opened and until start is destroyed.
    Glimmerax::Platform::HeadlessSession session;
    Start start;
    BrimloFamilyManager& manager = start.manager;
    std::shared_ptr<GameInstaller>& installer = start.installer;
};

TEST_F(Installation, TheStubEnvironmentJoinsFourSynchronisersOverItsInMemoryServices)
{
    start.Install();
    ASSERT_TRUE(std::dynamic_pointer_cast<SyncProfileManager>(manager.ProfileManager));
    const auto cloud = manager.ResolveCloudStorageService();
    EXPECT_TRUE(std::dynamic_pointer_cast<Brimlo::CloudStorage::CloudStorageServiceStubWithRefresh>(cloud));
    // The same pointer on a second call means that the service is kept and not made anew for each
    // caller.
    EXPECT_EQ(manager.ResolveCloudStorageService(), cloud);
    EXPECT_EQ(installer->ResolveCloudStorageUrl(), "stubUrl");

    const auto ann = session.Await(manager.ProfileManager->SynchronizedCreate("Ann"));
    const auto ben = session.Await(manager.ProfileManager->SynchronizedCreate("Ben"));
    const auto joined =
        std::dynamic_pointer_cast<Brimlo::Synchronization::CompositeSynchronizer<Brimlo::Profiles::IProfile>>(
            manager.ProfileSynchronizerManager->GetOrCreate(ann));
    ASSERT_TRUE(joined);
    const auto& children = joined->Synchronizers();
    // Ends the test on a wrong size, since the lines below index up to 3. The order counts as
    // well: profile, avatar and birthday, metadata, play state.
    ASSERT_THAT(children, SizeIs(4));
    EXPECT_TRUE(std::dynamic_pointer_cast<Sync::ProfileServiceSynchronizer>(children[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<BrimloProfileDataSynchronizer>(children[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<Sync::ProfileMetadataCloudSynchronizer>(children[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<Sync::ProfileStateCloudSynchronizer>(children[3]));
    EXPECT_TRUE(session.Logged("Creating Synchronizer for: Ann - " + ann->Id() + " - IsStubUser: False"));

    // With Ann's and Ben's synchronisers made, the counter must stand at one per child.
    manager.ProfileSynchronizerManager->GetOrCreate(ben);
    EXPECT_EQ(installer->stateTriggerResolutions, 2) << "each play state has triggers of its own";

    // A child's avatar goes to the in-memory service and comes back from it.
    Runtime::ProfileExtensions::SetAvatar(*ann, "moose");
    session.Await(manager.ProfileManager->Synchronize(ann));
    // The first run sends the new avatar; the second has no change to send, takes the service's
    // copy, and "moose" must still be there.
    session.Await(manager.ProfileManager->Synchronize(ann));
    EXPECT_EQ(Runtime::ProfileExtensions::GetEmoteId(*ann), "moose");
}

TEST_F(Installation, AStoredChildComesBackWithItsAvatarAndBirthday)
{
    start.Install();
    const auto ann = session.Await(manager.ProfileManager->SynchronizedCreate("Ann"));
    manager.ProfileSynchronizerManager->GetOrCreate(ann);
    Runtime::ProfileExtensions::SetAvatar(*ann, "panda");
    Runtime::ProfileExtensions::SetBirthday(*ann, {2019, 1, 30});
    session.Await(manager.ProfileManager->Synchronize(ann));

    // The next launch: manager, session and installer are new, and the store alone is handed over
    // from the first start.
    Start restarted{start.store, BackendEnvironment::stub};
    restarted.Install();
    ASSERT_EQ(restarted.manager.ProfileManager->Count(), 1);
    const auto again = restarted.manager.ProfileManager->All().front();
    session.Await(restarted.manager.ProfileManager->Synchronize(again));
    EXPECT_EQ(Runtime::ProfileExtensions::GetEmoteId(*again), "panda");
    EXPECT_EQ(Runtime::ProfileExtensions::GetBirthday(*again), (Birthday{2019, 1, 30}));
}

TEST_F(Installation, TheLocalModeResolvesNoCloud)
{
    // Must come before Install, which decides by it whether to ask for the cloud.
    installer->syncMode = ProfileSystemInstaller::SyncMode::Local;
    start.Install();
    EXPECT_EQ(installer->cloudResolutions, 0);
    const auto ann = session.Await(manager.ProfileManager->SynchronizedCreate("Ann"));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Sync::ProfileSynchronizerStub>(manager.ProfileSynchronizerManager->GetOrCreate(ann)));
}

struct RealBackend : Installation {
    // GoogleTest builds fixtures without arguments, so another environment needs a class of its
    // own to pass it on.
    RealBackend() : Installation(BackendEnvironment::qa) {}
};

TEST_F(RealBackend, TalksToTheFamilyProfileServiceAndTheCloudOfItsEnvironment)
{
    // Local mode keeps Install from asking for the cloud; the service is then resolved by the
    // direct call below.
    installer->syncMode = ProfileSystemInstaller::SyncMode::Local;
    start.Install();
    EXPECT_TRUE(std::dynamic_pointer_cast<ProfileServiceBackend>(installer->ResolveProfileService()));
    EXPECT_NE(installer->ResolveProfileDataService(), installer->ResolveProfileService())
        << "the avatars and birthdays have a service of their own";
    EXPECT_TRUE(std::dynamic_pointer_cast<CloudStorageService>(installer->ResolveProfileCloudStorageService()));
    const struct {
        BackendEnvironment environment;
        const char* url;
    } cases[] = {
        {BackendEnvironment::production, "https://cloud.example"},
        {BackendEnvironment::qa, "https://cloud.example"},
        {BackendEnvironment::experimental, "https://cloud-experimental.example"},
        {BackendEnvironment::stage, "https://cloud-stage.example"},
    };
    for (const auto& c : cases) {
        // The address follows the settings at the time of the call, so no new Install is needed
        // between cases. Production and qa share one address, while experimental and stage have
        // their own.
        manager.Settings->backendSettings->backendEnvironment = c.environment;
        EXPECT_EQ(installer->ResolveCloudStorageUrl(), c.url);
    }
}

} // namespace
} // namespace Family::Profiles
