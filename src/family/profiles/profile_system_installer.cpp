#include "family/profiles/profile_system_installer.h"

#include "engine/errors.h"
#include "family/app/family_manager.h"
#include "family/profiles/profile_extensions.h"
#include "profiles/profile_sync/profile_service_synchronizer.h"
#include "profiles/service/profile_service_stub.h"

namespace Family::Profiles {

using namespace Engine;
using Brimlo::Profiles::ProfileManager;

namespace {

/// The key under which earlier versions were to keep the list; nothing writes it any more.
constexpr const char* OlderStorageKey = "profileManagerState";
/// How long the stub service takes to answer, in seconds.
constexpr float StubServiceDelay = 1.0f;

} // namespace

void ProfileSystemInstaller::Install(BrimloFamilyManager& manager,
                                     std::shared_ptr<Yarv::Persistence::IDataStorage> storage)
{
    m_manager = &manager;
    m_storage = std::move(storage);
    RegisterProfileMetadata();
    manager.ProfileManager = ResolveSyncProfileManager();
    manager.ProfileSessionManager = ResolveProfileSessionManager();
    manager.ProfileSynchronizerManager = ResolveProfileSynchronizerManager();
    manager.ProfileStateManagerFactory = ResolveProfileStateManagerFactory();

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
    // Copies, so that the service and the device's list change apart, as they would with a server.
    std::vector<std::shared_ptr<Brimlo::Profiles::Profile>> profiles;
    for (const auto& profile : ResolveInitialState().profiles)
        profiles.push_back(std::make_shared<Brimlo::Profiles::Profile>(profile->Id(), profile->Nickname()));
    m_profileService = std::make_shared<Brimlo::Profiles::Service::ProfileServiceStub>(profiles, StubServiceDelay);
    return m_profileService;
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
    switch (syncMode) {
    case SyncMode::Local: return std::make_shared<Sync::ProfileSynchronizerFactoryStub>();
    case SyncMode::Synchronized: {
        const bool debug = syncDebugEnabled;
        return std::make_shared<Sync::ProfileServiceSynchronizerFactory>(
            *ResolveProfileService(),
            std::make_shared<Brimlo::Synchronization::FuncFactory<Brimlo::Synchronization::Triggers>>(
                [] { return Brimlo::Synchronization::Triggers{}; }),
            std::make_shared<Brimlo::Synchronization::FuncFactory<Brimlo::Synchronization::DebugSettings>>(
                [debug] { return Brimlo::Synchronization::DebugSettings{.enabled = debug}; }));
    }
    }
    throw ArgumentOutOfRangeException{"Unknown profile synchronisation mode"};
}

} // namespace Family::Profiles
