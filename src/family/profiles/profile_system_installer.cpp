/*
 * Wires the profile stack together through Resolve methods, several of which build a part on first
 * use, keep it in a member and pull in the parts it depends on. Install drives this: asking for
 * the synchronised manager brings in the list, the service and the synchronisers, and the storer
 * then restores the saved list into that manager. In the stub environment the profile and cloud
 * services are replaced by stubs. Options such as capacity, syncMode and commands are read while
 * the parts are built, so they have to be set before Install.
 */
#include "family/profiles/profile_system_installer.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "family/app/family_manager.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/profiles/brimlo_profile_metadata.h"
#include "family/profiles/family_profile_service_stub.h"
#include "family/profiles/profile_data_synchronizer.h"
#include "family/profiles/sync_profile_manager.h"
#include "family/service/cloud_storage_service.h"
#include "family/service/profile_service_backend.h"
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"
#include "profiles/profile_sync/profile_service_synchronizer.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"
#include "profiles/sync/composite_synchronizer.h"

#include <fmt/format.h>

namespace Family::Profiles {

using namespace Engine;
using Brimlo::Profiles::ProfileManager;
using Brimlo::Synchronization::CloudSynchronizerSettings;
using Brimlo::Synchronization::DebugSettings;
using Brimlo::Synchronization::FuncFactory;

namespace {

/// The key under which earlier versions were to keep the list; nothing writes it any more.
constexpr const char* OlderStorageKey = "profileManagerState";
/// How long the stub service takes to answer, in seconds.
constexpr float StubServiceDelay = 1.0f;
constexpr const char* StubCloudUrl = "stubUrl";

// T is named at each call, since it cannot be deduced from a lambda.
template <class T>
std::shared_ptr<FuncFactory<T>> MakeFactory(std::function<T()> make)
{
    return std::make_shared<FuncFactory<T>>(std::move(make));
}

} // namespace

Sync::ProfileSynchronizerPtr ProfileCompositeSynchronizerFactory::Create(const Brimlo::Profiles::ProfilePtr& profile)
{
    Log::Info(fmt::format("Creating Synchronizer for: {} - {} - IsStubUser: {}", profile->Nickname(), profile->Id(),
                          m_isStubUser && m_isStubUser() ? "True" : "False"));
    std::vector<Sync::ProfileSynchronizerPtr> children;
    children.reserve(m_synchronizerFactories.size());
    for (const auto& factory : m_synchronizerFactories)
        children.push_back(factory->Create(profile));
    auto composite = std::make_shared<Brimlo::Synchronization::CompositeSynchronizer<Brimlo::Profiles::IProfile>>(
        profile, std::move(children), m_triggers);
    composite->Initialize();
    return composite;
}

void ProfileSystemInstaller::Install(BrimloFamilyManager& manager,
                                     std::shared_ptr<Yarv::Persistence::IDataStorage> storage)
{
    // Both members come before the first Resolve call: the environment check and the service
    // backend dereference the manager, and reading the initial state dereferences the storage.
    m_manager = &manager;
    m_storage = std::move(storage);
    RegisterProfileMetadata();
    manager.ProfileManager = ResolveSyncProfileManager();
    manager.ProfileSessionManager = ResolveProfileSessionManager();
    // The lambda holds a plain pointer to this installer, which therefore has to outlive every
    // call made through it.
    manager.ResolveCloudStorageService = [this] { return ResolveProfileCloudStorageService(); };
    manager.ProfileSynchronizerManager = ResolveProfileSynchronizerManager();
    manager.ProfileStateManagerFactory = ResolveProfileStateManagerFactory();

    // A synchronisation that still waits for an answer as the host goes holds, through its frames, services that hold
    // the profiles: the profiles' tasks end with the host.
    manager.Disposables.push_back([profiles = m_syncProfileManager] { profiles->EndTasks(); });
    // The synchronised manager goes in twice: as the state to restore into, and as the source of
    // the changes to write.
    m_storer = std::make_shared<ProfileManagerStorer>(profileManagerStorageKey, *manager.ProfileManager,
                                                      *manager.ProfileManager, m_storage);
    m_storer->Initialize();
    // The cast gives null for any other kind of service, such as the in-memory one, and then there
    // is nothing to dispose.
    if (const auto backend = std::dynamic_pointer_cast<ProfileServiceBackend>(m_profileService))
        manager.Disposables.push_back([backend] { backend->Dispose(); });
    manager.Disposables.push_back([storer = m_storer] { storer->Dispose(); });
}

bool ProfileSystemInstaller::IsStubEnvironment() const
{
    return m_manager->GetBackendSettings().backendEnvironment == BackendEnvironment::stub;
}

ProfileManagerState ProfileSystemInstaller::ResolveInitialState()
{
    // The result is cached even when neither key gives a list, as an empty state. The storage is
    // thus read once here, and later saves do not show up in what this returns.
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
    // Sessions follow the same list object that the synchronised manager is built on, so both see
    // the same profiles.
    if (!m_profileSessionManager)
        m_profileSessionManager = std::make_shared<ProfileSessionManager>(*ResolveProfileManager(), commands);
    return m_profileSessionManager;
}

// Builds a new backend on each call; the two callers do the caching. It dereferences the login
// access controller and the session, so outside the stub environment both must exist before
// Install.
std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ProfileSystemInstaller::NewProfileServiceBackend() const
{
    const auto& settings = *m_manager->Settings;
    const std::string tracking = m_manager->Settings->XBrimloTracking(
        Application::Version(), ScreenOrientationUtility::GetDeviceType(Screen::Size(), Screen::Dpi()));
    return std::make_shared<ProfileServiceBackend>(tracking, settings.backendSettings->familyServiceRoute,
                                                   *m_manager->LoginAccessController, *m_manager->session);
}

std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ProfileSystemInstaller::ResolveProfileService()
{
    if (m_profileService)
        return m_profileService;
    if (!IsStubEnvironment())
        return m_profileService = NewProfileServiceBackend();
    // Binding a reference to a member of the returned temporary keeps the whole state alive until
    // the end of this function, so the iterators below stay valid.
    const auto& stored = ResolveInitialState().profiles;
    m_profileService = std::make_shared<FamilyProfileServiceStub>(
        std::vector<Brimlo::Profiles::ProfilePtr>{stored.begin(), stored.end()}, StubServiceDelay);
    return m_profileService;
}

std::shared_ptr<Brimlo::Profiles::Service::IProfileService> ProfileSystemInstaller::ResolveProfileDataService()
{
    // In the stub environment both roles must be the same object, because the in-memory profiles
    // live in it and a second one would not see the first one's changes.
    if (!m_profileDataService)
        m_profileDataService = IsStubEnvironment() ? ResolveProfileService() : NewProfileServiceBackend();
    return m_profileDataService;
}

std::shared_ptr<Sync::ISyncProfileManager> ProfileSystemInstaller::ResolveSyncProfileManager()
{
    if (!m_syncProfileManager) {
        auto stateManagers = ResolveProfileStateManagerFactory();
        auto& profiles = *ResolveProfileManager();
        auto& service = *ResolveProfileService();
        // The list, the service and the synchroniser manager are passed by reference, not as
        // shared pointers; the installer's members are what keeps them alive.
        m_syncProfileManager = std::make_shared<SyncProfileManager>(std::move(stateManagers), profiles, service,
                                                                    *ResolveProfileSynchronizerManager());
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
    // The capacity is fixed at this first use, so changing the field afterwards has no effect on
    // the list.
    if (!m_profileManager)
        m_profileManager = std::make_shared<ProfileManager>(capacity);
    return m_profileManager;
}

std::string ProfileSystemInstaller::ResolveCloudStorageUrl()
{
    // There is no default case: an environment value that no case names falls out of the switch
    // and throws, instead of quietly getting some address.
    switch (m_manager->GetBackendSettings().backendEnvironment) {
    case BackendEnvironment::production:
    case BackendEnvironment::qa: return cloudStorageProduction;
    case BackendEnvironment::experimental: return cloudStorageDev;
    case BackendEnvironment::stage: return cloudStorageStaging;
    case BackendEnvironment::stub: return StubCloudUrl;
    }
    throw ArgumentOutOfRangeException{"Unknown backend environment"};
}

ProfileSystemInstaller::CloudPtr ProfileSystemInstaller::ResolveProfileCloudStorageService()
{
    ResolveCloudStorageUrl();
    if (m_cloudStorageService)
        return m_cloudStorageService;
    // The cloud metadata and play-state factories both come here and share one service, whose
    // address stays the one resolved at this first call.
    if (!IsStubEnvironment())
        return m_cloudStorageService = std::make_shared<CloudStorageService>(
                   m_manager->LoginAccessController, m_manager->session, ResolveCloudStorageUrl());
    // These are the same objects that NetworkStub() and StorageStub() return, so a change made
    // through those accessors reaches this service.
    m_cloudStorageService = std::make_shared<Brimlo::CloudStorage::CloudStorageServiceStubWithRefresh>(
        m_manager->GetBackendSettings().stub.cloudToken, m_networkStub, m_storageStub);
    return m_cloudStorageService;
}

std::shared_ptr<Sync::IProfileSynchronizerFactory> ProfileSystemInstaller::ResolveProfileSynchronizerFactory()
{
    switch (syncMode) {
    case SyncMode::Local: return std::make_shared<Sync::ProfileSynchronizerFactoryStub>();
    case SyncMode::Synchronized: {
        const bool debug = syncDebugEnabled;
        // The debug flag is copied into these lambdas, so they keep today's value. The trigger
        // lambdas below hold this installer instead and call the overridable method when they are
        // invoked.
        const auto debugSettings = [debug] { return DebugSettings{.enabled = debug}; };
        const auto cloudSettings = [debug] { return CloudSynchronizerSettings{.debug = debug}; };
        const auto serviceTriggers =
            MakeFactory<Triggers>([this] { return ResolveProfileServiceSynchronizerTriggers(); });
        // This must be the plain list. Install first gets here from inside
        // ResolveSyncProfileManager, whose cache is still empty, so asking for the synchronised
        // manager would recurse without end.
        auto& profiles = *ResolveProfileManager();
        // The order here becomes the order of the children in every composite. There are three
        // factories, and a fourth joins them below when the game supplies state managers.
        std::vector<std::shared_ptr<Sync::IProfileSynchronizerFactory>> factories{
            std::make_shared<Sync::ProfileServiceSynchronizerFactory>(*ResolveProfileService(), serviceTriggers,
                                                                      MakeFactory<DebugSettings>(debugSettings)),
            std::make_shared<BrimloProfileDataSynchronizerFactory>(
                ResolveProfileDataService(), profiles, serviceTriggers, MakeFactory<DebugSettings>(debugSettings)),
            std::make_shared<Sync::ProfileDataSynchronizerFactory>(
                ResolveProfileCloudStorageService(),
                MakeFactory<Triggers>([this] { return ResolveProfileDataSynchronizerTriggers(); }),
                MakeFactory<CloudSynchronizerSettings>(cloudSettings)),
        };
        // Without a game there is no play state to keep.
        if (auto stateManagers = ResolveProfileStateManagerFactory())
            factories.push_back(std::make_shared<Sync::ProfileStateSynchronizerFactory>(
                ResolveProfileCloudStorageService(),
                MakeFactory<Triggers>([this] { return ResolveProfileStateSynchronizerTriggers(); }),
                std::move(stateManagers), MakeFactory<CloudSynchronizerSettings>(cloudSettings)));
        // Only the manager's pointer is captured, and its session is looked up at each call, so
        // the log shows the account of that moment. Without a session the answer is false.
        auto* manager = m_manager;
        return std::make_shared<ProfileCompositeSynchronizerFactory>(
            std::move(factories), ResolveProfileSynchronizerTriggers(),
            [manager] { return manager->session && manager->session->Data.IsStubUser(); });
    }
    }
    throw ArgumentOutOfRangeException{"Unknown profile synchronisation mode"};
}

} // namespace Family::Profiles
