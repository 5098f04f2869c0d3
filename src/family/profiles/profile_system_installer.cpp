#include "family/profiles/profile_system_installer.h"

#include "engine/errors.h"
#include "family/app/family_manager.h"
#include "family/profiles/family_profile_service_stub.h"
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"
#include "profiles/profile_sync/profile_service_synchronizer.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"

namespace Family::Profiles {

using namespace Engine;
using Brimlo::Profiles::ProfileManager;

namespace {

/// The key under which earlier versions were to keep the list; nothing writes it any more.
constexpr const char* OlderStorageKey = "profileManagerState";
/// How long the stub service takes to answer, in seconds.
constexpr float StubServiceDelay = 1.0f;

template <class T>
Brimlo::FactoryPtr<T> FactoryOf(std::function<T()> make)
{
    return std::make_shared<Brimlo::Synchronization::FuncFactory<T>>(std::move(make));
}

} // namespace

void ProfileSystemInstaller::Install(BrimloFamilyManager& manager,
                                     std::shared_ptr<Yarv::Persistence::IDataStorage> storage)
{
    m_manager = &manager;
    m_storage = std::move(storage);
    manager.ProfileManager = ResolveSyncProfileManager();
    manager.ProfileSessionManager = ResolveProfileSessionManager();
    manager.ProfileSynchronizerManager = ResolveProfileSynchronizerManager();
    manager.ProfileStateManagerFactory = ResolveProfileStateManagerFactory();
    manager.ResolveCloudStorageService = [this] { return ResolveProfileCloudStorageService(); };

    m_storer = std::make_shared<ProfileManagerStorer>(profileManagerStorageKey, *manager.ProfileManager,
                                                      *manager.ProfileManager, m_storage);
    m_storer->Initialize();
    manager.Disposables.push_back([storer = m_storer] { storer->Dispose(); });
}

ProfileManagerState ProfileSystemInstaller::ResolveInitialState()
{
    if (!m_initialState) {
        m_initialState = ReadProfileList(*m_storage, OlderStorageKey);
        if (!m_initialState)
            m_initialState = ReadProfileList(*m_storage, profileManagerStorageKey);
        if (!m_initialState)
            m_initialState.emplace();
    }
    return *m_initialState;
}

std::shared_ptr<Brimlo::Profiles::Session::IProfileSessionManager>
ProfileSystemInstaller::ResolveProfileSessionManager()
{
    if (!m_profileSessionManager)
        m_profileSessionManager = std::make_shared<ProfileSessionManager>(*ResolveProfileManager(), commands);
    return m_profileSessionManager;
}

std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ProfileSystemInstaller::ResolveProfileService()
{
    if (m_profileService)
        return m_profileService;
    if (m_manager->GetBackendSettings().backendEnvironment != BackendEnvironment::stub)
        throw NotSupportedException{"This program has the family profile service of the stub environment only"};
    const auto& stored = ResolveInitialState().profiles;
    m_profileService = std::make_shared<FamilyProfileServiceStub>(
        std::vector<Brimlo::Profiles::ProfilePtr>{stored.begin(), stored.end()}, StubServiceDelay);
    return m_profileService;
}

std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ProfileSystemInstaller::ResolveProfileDataService()
{
    return ResolveProfileService();
}

std::string ProfileSystemInstaller::ResolveCloudStorageUrl()
{
    switch (m_manager->GetBackendSettings().backendEnvironment) {
    case BackendEnvironment::production:
    case BackendEnvironment::qa: return cloudStorageProduction;
    case BackendEnvironment::experimental: return cloudStorageDev;
    case BackendEnvironment::stage: return cloudStorageStaging;
    case BackendEnvironment::stub: return "stubUrl";
    }
    throw ArgumentOutOfRangeException{"Unknown backend environment"};
}

Brimlo::Synchronization::CloudPtr ProfileSystemInstaller::ResolveProfileCloudStorageService()
{
    ResolveCloudStorageUrl();
    if (m_cloudStorage)
        return m_cloudStorage;
    if (m_manager->GetBackendSettings().backendEnvironment != BackendEnvironment::stub)
        throw NotSupportedException{"This program has the family cloud of the stub environment only"};
    m_cloudStorage = std::make_shared<Brimlo::CloudStorage::CloudStorageServiceStubWithRefresh>(
        m_manager->GetBackendSettings().stubTokens.cloudToken, m_networkStub, m_storageStub);
    return m_cloudStorage;
}

std::shared_ptr<Sync::ISyncProfileManager> ProfileSystemInstaller::ResolveSyncProfileManager()
{
    if (!m_syncProfileManager) {
        ResolveProfileStateManagerFactory();
        m_syncProfileManager = std::make_shared<Sync::SyncProfileManager>(
            *ResolveProfileManager(), *ResolveProfileService(), *ResolveProfileSynchronizerManager());
    }
    return m_syncProfileManager;
}

std::shared_ptr<Sync::ProfileSynchronizerManager> ProfileSystemInstaller::ResolveProfileSynchronizerManager()
{
    if (!m_synchronizerManager)
        m_synchronizerManager = std::make_shared<Sync::ProfileSynchronizerManager>(ResolveProfileSynchronizerFactory());
    return m_synchronizerManager;
}

std::shared_ptr<ProfileManager> ProfileSystemInstaller::ResolveProfileManager()
{
    if (!m_profileManager)
        m_profileManager = std::make_shared<ProfileManager>(capacity);
    return m_profileManager;
}

std::shared_ptr<Sync::IProfileSynchronizerFactory> ProfileSystemInstaller::ResolveProfileSynchronizerFactory()
{
    using Brimlo::Synchronization::CloudSynchronizerSettings;
    using Brimlo::Synchronization::DebugSettings;
    using Brimlo::Synchronization::Triggers;
    switch (syncMode) {
    case SyncMode::Local: return std::make_shared<Sync::ProfileSynchronizerFactoryStub>();
    case SyncMode::Synchronized: break;
    default: throw ArgumentOutOfRangeException{"Unknown profile synchronisation mode"};
    }
    const bool debug = syncDebugEnabled;
    const auto cloudSettings = FactoryOf<CloudSynchronizerSettings>([debug] {
        CloudSynchronizerSettings settings;
        settings.debug = debug;
        return settings;
    });
    std::vector<std::shared_ptr<Sync::IProfileSynchronizerFactory>> factories{
        std::make_shared<Sync::ProfileServiceSynchronizerFactory>(
            *ResolveProfileService(),
            FactoryOf<Triggers>([this] { return ResolveProfileServiceSynchronizerTriggers(); }),
            FactoryOf<DebugSettings>([debug] { return DebugSettings{.enabled = debug}; }))};
    if (auto familyData = ResolveProfileDataSynchronizerFactory())
        factories.push_back(std::move(familyData));
    factories.push_back(std::make_shared<Sync::ProfileDataSynchronizerFactory>(
        ResolveProfileCloudStorageService(),
        FactoryOf<Triggers>([this] { return ResolveProfileDataSynchronizerTriggers(); }), cloudSettings));
    if (auto stateManagers = ResolveProfileStateManagerFactory())
        factories.push_back(std::make_shared<Sync::ProfileStateSynchronizerFactory>(
            ResolveProfileCloudStorageService(),
            FactoryOf<Triggers>([this] { return ResolveProfileStateSynchronizerTriggers(); }), std::move(stateManagers),
            cloudSettings));
    const auto triggers = ResolveProfileSynchronizerTriggers();
    return std::make_shared<Sync::ProfileSynchronizerFactory>(std::move(factories),
                                                              FactoryOf<Triggers>([triggers] { return triggers; }));
}

} // namespace Family::Profiles
