#pragma once

#include "family/profiles/profile_manager_storer.h"
#include "family/profiles/profile_session_manager.h"
#include "family/settings/product_settings.h"
#include "profiles/cloudstorage/stub/cloud_storage_service_stub.h"
#include "profiles/model/profile_manager.h"
#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "profiles/service/profile_service.h"

namespace Family {
class BrimloFamilyManager;
}

namespace Family::Profiles {

namespace Sync = Brimlo::Profiles::Synchronization;

/// Builds the family's whole profile stack and hands it to the family manager: the bounded list, the profile
/// service, the synchronised manager, the per-profile synchronisers, the sessions with the game's commands, and the
/// storer of the list. Each part is made on first use and kept. The game supplies the state managers.
class ProfileSystemInstaller {
public:
    enum class SyncMode { Synchronized = 0, Local = 1 };

    virtual ~ProfileSystemInstaller() = default;

    /// Throws `NotSupportedException` for a backend whose profile service this program does not have.
    virtual void Install(BrimloFamilyManager& manager, std::shared_ptr<Yarv::Persistence::IDataStorage> storage);

    /// The stored list, under the older key or else under the family's own; an unreadable one counts as none.
    virtual ProfileManagerState ResolveInitialState();
    virtual std::shared_ptr<Brimlo::Profiles::Session::IProfileSessionManager> ResolveProfileSessionManager();
    virtual std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ResolveProfileService();
    virtual std::shared_ptr<Sync::ISyncProfileManager> ResolveSyncProfileManager();
    virtual std::shared_ptr<Sync::ProfileSynchronizerManager> ResolveProfileSynchronizerManager();
    virtual std::shared_ptr<Brimlo::Profiles::ProfileManager> ResolveProfileManager();
    /// The cloud of the profiles' metadata and play state; throws `NotSupportedException` outside the stub environment.
    virtual Brimlo::Synchronization::CloudPtr ResolveProfileCloudStorageService();
    /// Throws `ArgumentOutOfRangeException` for an unknown environment.
    virtual std::string ResolveCloudStorageUrl();
    /// Synchronised: the nickname with the profile service, the avatar and birthday with the profile-data service
    /// when a product gives their synchroniser, the cloud metadata, and the cloud play state when the product keeps
    /// one. Local: every synchroniser is always synchronised.
    virtual std::shared_ptr<Sync::IProfileSynchronizerFactory> ResolveProfileSynchronizerFactory();
    /// Null unless a product adds the synchroniser of the avatar and birthday; it takes the profile-data service.
    virtual std::shared_ptr<Sync::IProfileSynchronizerFactory> ResolveProfileDataSynchronizerFactory()
    {
        return nullptr;
    }
    /// Where the avatar and birthday are kept: in the stub environment the profile service itself, which keeps them.
    virtual std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ResolveProfileDataService();
    /// Null for a product that keeps no play state of its profiles.
    virtual std::shared_ptr<Sync::IProfileStateManagerFactory> ResolveProfileStateManagerFactory() = 0;
    virtual Brimlo::Synchronization::Triggers ResolveProfileSynchronizerTriggers() { return {}; }
    virtual Brimlo::Synchronization::Triggers ResolveProfileServiceSynchronizerTriggers() { return {}; }
    virtual Brimlo::Synchronization::Triggers ResolveProfileDataSynchronizerTriggers() { return {}; }
    virtual Brimlo::Synchronization::Triggers ResolveProfileStateSynchronizerTriggers() { return {}; }

    int capacity = 10;
    SyncMode syncMode = SyncMode::Synchronized;
    bool syncDebugEnabled = false;
    std::string profileManagerStorageKey = "Profiles";
    std::string cloudStorageProduction;
    std::string cloudStorageDev;
    std::string cloudStorageStaging;
    ProfileSessionCommands commands;

protected:
    BrimloFamilyManager* m_manager = nullptr;
    std::shared_ptr<Yarv::Persistence::IDataStorage> m_storage;

private:
    std::optional<ProfileManagerState> m_initialState;
    std::shared_ptr<Brimlo::Profiles::ProfileManager> m_profileManager;
    std::shared_ptr<Brimlo::Profiles::Service::IProfileService> m_profileService;
    std::shared_ptr<Brimlo::Profiles::Session::IProfileSessionManager> m_profileSessionManager;
    std::shared_ptr<Sync::ProfileSynchronizerManager> m_synchronizerManager;
    std::shared_ptr<Sync::ISyncProfileManager> m_syncProfileManager;
    std::shared_ptr<ProfileManagerStorer> m_storer;
    Brimlo::Synchronization::CloudPtr m_cloudStorage;
    std::shared_ptr<Brimlo::CloudStorage::Stubs::NetworkStub> m_networkStub =
        std::make_shared<Brimlo::CloudStorage::Stubs::NetworkStub>(0.05f);
    std::shared_ptr<Brimlo::CloudStorage::CloudStorageStub> m_storageStub =
        std::make_shared<Brimlo::CloudStorage::CloudStorageStub>();
};

} // namespace Family::Profiles
