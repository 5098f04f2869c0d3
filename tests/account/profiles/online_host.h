/*
 * Builds whole account hosts in memory, so that a test can run several devices against one backend
 * and one cloud. The shared part is held by shared pointers that each host binds into its own
 * container, while storage and play states belong to the host alone. Constructing a host installs
 * everything, initializes the container and sets the user type; after that a test works through
 * the accessors, which resolve services from the container.
 */
#pragma once

#include "account/profiles/profile_cloud_storage.h"
#include "account/profiles/profile_settings.h"
#include "foundation/storage/memory_data_storage.h"
#include "tests/account/profiles/online_profiles.h"

namespace Account::Profiles::Testing {

/// What several devices share: the offline mode's user backend and its cloud.
struct SharedBackend {
    std::shared_ptr<Backend::BackendStub> backend =
        std::make_shared<Backend::BackendStub>(Backend::BackendStub::Load(Backend::BackendStub::OfflineFixtures));
    // The delay is set before any host can see the network, so even calls made during a host's
    // construction wait for it.
    std::shared_ptr<Backend::Testing::NetworkStub> network = [] {
        auto network = std::make_shared<Backend::Testing::NetworkStub>();
        network->delay = 0.1F;
        return network;
    }();
    std::shared_ptr<Brimlo::CloudStorage::CloudStorageStub> cloud =
        std::make_shared<Brimlo::CloudStorage::CloudStorageStub>();
    std::shared_ptr<Brimlo::CloudStorage::Stubs::NetworkStub> cloudNetwork =
        std::make_shared<Brimlo::CloudStorage::Stubs::NetworkStub>(0.05f);
};

/// One device of the account host in the offline mode with synchronised profiles: its own data folder, whose play
/// states the test holds, over a backend and a cloud that other devices may share.
class OnlineHost {
public:
    // The order matters: storage and cloud are bound first, then the backend, which the online
    // profiles expect to find bound. The container is initialized once all installers have run,
    // and the user type is set through a service resolved after that.
    OnlineHost(SharedBackend& shared, const std::string& userToken, UserType userType,
               const OnlineInstallerSettings& configure = {},
               ProfileSessionCommandManager::Session::Settings sessions = {})
    {
        container->BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        container->BindInstance(shared.cloud);
        container->BindInstance(shared.cloudNetwork);
        BackendScriptableInstaller backend;
        // The token chooses the user: it is what the emulated sign-in hands out, and the backend
        // finds its fixture by it.
        backend.oAuthManagerStubToken = Backend::OAuth::AuthorizationToken{userToken, 3600, "", "public", "Bearer"};
        backend.backendStub = shared.backend;
        backend.networkStub = shared.network;
        backend.Install(*container);
        states = InstallOnlineProfiles(*container, configure, std::move(sessions));
        TeacherAccessScriptableInstaller{}.Install(*container);
        UserOfflinePlaySessionManagerInstaller{}.Install(*container);
        container->Initialize();
        container->Resolve<IUserTypeManager>().SetUserType(userType);
    }
    // Runs before the members are destroyed, so the services can still reach the storage, which
    // the container holds only by reference.
    ~OnlineHost() { container->Dispose(); }

    ProfileSync::ISyncProfileManager& Profiles() { return container->Resolve<ProfileSync::ISyncProfileManager>(); }
    LoginAccess::ILoginAccessController& Session() { return container->Resolve<LoginAccess::ILoginAccessController>(); }
    Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>& Synchronizers()
    {
        return container->Resolve<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
    }
    // Throws if no play state has been made for that id yet.
    PlayState& StateOf(const std::string& id) { return *states->made.at(id); }

    // Declared before the container, so that it is destroyed after it.
    Yarv::Persistence::MemoryDataStorage storage;
    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
    std::shared_ptr<PlayStates> states;
};

} // namespace Account::Profiles::Testing
