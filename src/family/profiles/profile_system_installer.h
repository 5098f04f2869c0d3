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

/// Joins a profile's synchronisers, one from each factory in their order, with triggers that all the joined ones
/// share, and arms them.
class ProfileCompositeSynchronizerFactory : public Sync::IProfileSynchronizerFactory {
public:
    /// `isStubUser` tells whether the family is an anonymous account, for the log.
    ProfileCompositeSynchronizerFactory(std::vector<std::shared_ptr<Sync::IProfileSynchronizerFactory>> factories,
                                        Brimlo::Synchronization::Triggers triggers, std::function<bool()> isStubUser)
        : m_synchronizerFactories(std::move(factories)),
          m_triggers(std::move(triggers)),
          m_isStubUser(std::move(isStubUser))
    {}

    Sync::ProfileSynchronizerPtr Create(const Brimlo::Profiles::ProfilePtr& profile) override;

private:
    std::vector<std::shared_ptr<Sync::IProfileSynchronizerFactory>> m_synchronizerFactories;
    Brimlo::Synchronization::Triggers m_triggers;
    std::function<bool()> m_isStubUser;
};

/// Builds the family's whole profile stack and hands it to the family manager: the bounded list, the profile
/// service, the synchronised manager, each profile's four synchronisers (nickname, avatar and birthday, cloud
/// metadata, cloud play state) with their cloud storage, the sessions with the game's commands, and the storer of
/// the list. Each part is made on first use and kept. The game supplies the state managers and the triggers of the
/// cloud play state.
class ProfileSystemInstaller {
public:
    enum class SyncMode { Synchronized = 0, Local = 1 };
    using Triggers = Brimlo::Synchronization::Triggers;
    using CloudPtr = Brimlo::Synchronization::CloudPtr;

    virtual ~ProfileSystemInstaller() = default;

    virtual void Install(BrimloFamilyManager& manager, std::shared_ptr<Yarv::Persistence::IDataStorage> storage);

    /// The stored list, under the older key or else under the family's own; an unreadable one counts as none.
    virtual ProfileManagerState ResolveInitialState();
    virtual std::shared_ptr<Brimlo::Profiles::Session::IProfileSessionManager> ResolveProfileSessionManager();
    /// In the stub environment an in-memory service that starts with the stored profiles; elsewhere the family
    /// profile service.
    virtual std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ResolveProfileService();
    virtual std::shared_ptr<Sync::ISyncProfileManager> ResolveSyncProfileManager();
    virtual std::shared_ptr<Sync::ProfileSynchronizerManager> ResolveProfileSynchronizerManager();
    virtual std::shared_ptr<Brimlo::Profiles::ProfileManager> ResolveProfileManager();
    /// In the stub environment in memory; elsewhere the signed addresses of the family's cloud storage, asked with the
    /// session's token.
    virtual CloudPtr ResolveProfileCloudStorageService();
    /// The cloud storage's address for the backend environment.
    virtual std::string ResolveCloudStorageUrl();
    virtual std::shared_ptr<Sync::IProfileSynchronizerFactory> ResolveProfileSynchronizerFactory();
    virtual std::shared_ptr<Sync::IProfileStateManagerFactory> ResolveProfileStateManagerFactory() = 0;
    /// The service with which the avatar and birthday are exchanged: a family profile service of its own outside the
    /// stub environment, and the in-memory one in it.
    virtual std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ResolveProfileDataService();

    virtual Triggers ResolveEmptyTriggers() { return {}; }
    /// Shared by all the joined synchronisers.
    virtual Triggers ResolveProfileSynchronizerTriggers() { return ResolveEmptyTriggers(); }
    virtual Triggers ResolveProfileServiceSynchronizerTriggers() { return ResolveEmptyTriggers(); }
    virtual Triggers ResolveProfileDataSynchronizerTriggers() { return ResolveEmptyTriggers(); }
    virtual Triggers ResolveProfileStateSynchronizerTriggers() { return ResolveEmptyTriggers(); }

    /// The cloud of the stub environment.
    const std::shared_ptr<Brimlo::CloudStorage::CloudStorageStub>& StorageStub() const { return m_storageStub; }
    const std::shared_ptr<Brimlo::CloudStorage::Stubs::NetworkStub>& NetworkStub() const { return m_networkStub; }

    int capacity = 10;
    SyncMode syncMode = SyncMode::Synchronized;
    bool syncDebugEnabled = false;
    std::string profileManagerStorageKey = "Profiles";
    /// The cloud storage's addresses for production and qa, for the experimental backend and for stage.
    std::string cloudStorageProduction;
    std::string cloudStorageDev;
    std::string cloudStorageStaging;
    ProfileSessionCommands commands;

protected:
    BrimloFamilyManager* m_manager = nullptr;
    std::shared_ptr<Yarv::Persistence::IDataStorage> m_storage;
    std::shared_ptr<Brimlo::CloudStorage::CloudStorageStub> m_storageStub =
        std::make_shared<Brimlo::CloudStorage::CloudStorageStub>();
    std::shared_ptr<Brimlo::CloudStorage::Stubs::NetworkStub> m_networkStub =
        std::make_shared<Brimlo::CloudStorage::Stubs::NetworkStub>(
            Brimlo::CloudStorage::Stubs::NetworkStub{.delay = 0.05f});

private:
    bool IsStubEnvironment() const;
    std::shared_ptr<Brimlo::Profiles::Service::IProfileService> NewProfileServiceBackend() const;

    std::optional<ProfileManagerState> m_initialState;
    std::shared_ptr<Brimlo::Profiles::ProfileManager> m_profileManager;
    std::shared_ptr<Brimlo::Profiles::Service::IProfileService> m_profileService;
    std::shared_ptr<Brimlo::Profiles::Service::IProfileService> m_profileDataService;
    std::shared_ptr<Brimlo::Profiles::Session::IProfileSessionManager> m_profileSessionManager;
    std::shared_ptr<Sync::ProfileSynchronizerManager> m_synchronizerManager;
    std::shared_ptr<Sync::ISyncProfileManager> m_syncProfileManager;
    CloudPtr m_cloudStorageService;
    std::shared_ptr<ProfileManagerStorer> m_storer;
};

} // namespace Family::Profiles
