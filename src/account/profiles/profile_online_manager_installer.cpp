/*
 * Builds the profile stack that works against a user backend. Installing the manager settles which
 * settings apply, binds the manager, its storer and the student-backed profile service, and then
 * sets up synchronisation. That step picks the kind of cloud client once, at install time, and
 * binds a factory that gives each profile a composite of three synchronisers with clients and
 * triggers of their own. Several of the stored lambdas hold a reference to the container, so it
 * must still be alive whenever one of them runs.
 */
#include "account/profiles/profile_online_manager_installer.h"

#include "account/app/host_storage.h"
#include "account/profiles/profile_cloud_storage.h"
#include "engine/errors.h"
#include "profiles/sync/composite_synchronizer.h"

namespace Account::Profiles {

using Brimlo::Profiles::ProfileManager;
using Brimlo::Profiles::Session::IProfileSessionManager;
using Engine::Container;
namespace CloudStorageStubs = Brimlo::CloudStorage::Stubs;

namespace {

/// The cloud client of one profile, of the variant that the installer chose.
using CloudClientFactory = std::function<std::shared_ptr<IAuthenticableCloudStorageService>(const IProfile&)>;

/// The factories of a profile's three synchronisers, in the order in which the composite runs them.
struct ChildFactories {
    // Filled in `InstallProfileSynchronization` with the play state first, the metadata second and
    // the student record last. A new entry's position here is its position in the composite.
    std::vector<std::function<ProfileSynchronizerPtr(const ProfilePtr&)>> make;
};

class CompositeFactory : public ProfileSync::IProfileSynchronizerFactory {
public:
    explicit CompositeFactory(ChildFactories children) : m_children(std::move(children)) {}

    // Calls each child factory again for every profile, so profiles do not share synchronisers.
    // The composite gets an empty set of triggers because the children bring their own.
    ProfileSynchronizerPtr Create(const ProfilePtr& profile) override
    {
        std::vector<ProfileSynchronizerPtr> synchronizers;
        synchronizers.reserve(m_children.make.size());
        for (const auto& make : m_children.make)
            synchronizers.push_back(make(profile));
        return std::make_shared<Sync::CompositeSynchronizer<IProfile>>(profile, std::move(synchronizers),
                                                                       Sync::Triggers{});
    }

private:
    ChildFactories m_children;
};

} // namespace

// Injected settings replace the whole struct and are not merged field by field: if the asset says
// 50 profiles and the injected struct leaves the capacity at its default, 20 applies. They are
// written into the member because `InstallProfileSynchronization`, called at the end, reads the
// cloud host and backend version from it.
void ProfileOnlineManagerInstaller::InstallProfileManager(Container& container)
{
    // Settings that the context binds stand in for the asset's.
    if (const auto* injected = container.TryResolve<Settings>())
        settings = *injected;
    // Tested after the replacement above, so that the value checked is the one the manager is made
    // with.
    if (settings.profileCapacity <= 0)
        throw Engine::ArgumentOutOfRangeException{"The profile capacity must be above 0"};
    container
        .Bind<ProfileSync::SyncProfileManager>([capacity = settings.profileCapacity](Container& c) {
            // The plain list is the synchronised manager's alone; everybody else goes through that.
            auto list = std::make_shared<ProfileManager>(capacity);
            auto manager = std::make_shared<ProfileSync::SyncProfileManager>(
                *list, c.Resolve<Brimlo::Profiles::Service::IProfileService>(),
                c.Resolve<Sync::ISynchronizerManager<IProfile>>());
            // The deleter owns the manager and the list together, so both live as long as anybody
            // holds the result. It releases the manager first, since that was built on `*list`.
            return std::shared_ptr<ProfileSync::SyncProfileManager>(
                manager.get(), [manager, list](ProfileSync::SyncProfileManager*) mutable {
                    manager.reset();
                    list.reset();
                });
        })
        .As<ProfileSync::ISyncProfileManager, IProfileManager>();
    container
        .Bind<ProfileManagerStorer>([](Container& c) {
            auto& manager = c.Resolve<ProfileSync::ISyncProfileManager>();
            return std::make_shared<ProfileManagerStorer>(manager, manager, HostStorage(c));
        })
        .NonLazy();
    container
        .Bind<ProfileUserService>(
            [](Container& c) { return std::make_shared<ProfileUserService>(c.Resolve<Backend::IStudentService>()); })
        .As<Brimlo::Profiles::Service::IProfileService>();
    InstallProfileSynchronization(container);
}

void ProfileOnlineManagerInstaller::InstallProfileSynchronization(Container& container)
{
    // Read once and captured by value. The factories run after this method has returned, and this
    // way they need no pointer back to the installer.
    const bool debug = Debug();
    const auto cloudSettings = [debug] { return Sync::CloudSynchronizerSettings{.debug = debug}; };

    // Null when the container binds no backend settings, which is treated like a real backend:
    // stubs are used only when asked for.
    const auto* backend = container.TryResolve<BackendScriptableInstaller::Settings>();
    CloudClientFactory cloudClient;
    if (backend && backend->useStubs) {
        // Stubs that the context has already bound are kept, so it can supply ones it has prepared
        // itself. All profiles share these two objects.
        if (!container.Has<Brimlo::CloudStorage::CloudStorageStub>())
            container.BindInstance(std::make_shared<Brimlo::CloudStorage::CloudStorageStub>());
        if (!container.Has<CloudStorageStubs::NetworkStub>())
            container.BindInstance(std::make_shared<CloudStorageStubs::NetworkStub>());
        // Each profile's resources lie under its own id, as they lie under its own token in a real cloud: with one
        // name for all, the children of one device would overwrite each other's progress.
        cloudClient = [&container](const IProfile& profile) -> std::shared_ptr<IAuthenticableCloudStorageService> {
            return std::make_shared<AuthenticableCloudStorageServiceStub>(
                profile.Id(), container.ResolveShared<CloudStorageStubs::NetworkStub>(),
                container.ResolveShared<Brimlo::CloudStorage::CloudStorageStub>());
        };
    } else {
        // The explicit cloud host comes first, then the bound backend's host, and an empty string
        // when there is neither. The client factories copy the result, so a later change to the
        // backend settings does not move the cloud address.
        const std::string host = !settings.cloudStorageHost.empty() ? settings.cloudStorageHost
                                 : container.Has<BackendSettings>() ? container.Resolve<BackendSettings>().host
                                                                    : std::string{};
        if (settings.backendVersion == BackendVersion::Sas) {
            // One blob service serves all profiles, while the provider that gets authenticated is
            // made anew for each client.
            const auto blobs = std::make_shared<Brimlo::CloudStorage::SasProvider::BlobStorageService>();
            cloudClient = [host, blobs](const IProfile&) -> std::shared_ptr<IAuthenticableCloudStorageService> {
                return std::make_shared<AuthenticableCloudStorageSasService>(
                    blobs,
                    std::make_shared<AuthenticableSasProviderService>(host, Brimlo::CloudStorage::DefaultTimeout));
            };
        } else {
            cloudClient = [host](const IProfile&) -> std::shared_ptr<IAuthenticableCloudStorageService> {
                return std::make_shared<AuthenticableCloudStorageFrontEndProxyService>(host);
            };
        }
    }

    if (!container.Has<IProfileCloudResourcePathProvider>())
        container
            .Bind<ApplicationBundleIdentifierCloudResourcePathProvider>(
                [](Container&) { return std::make_shared<ApplicationBundleIdentifierCloudResourcePathProvider>(); })
            .As<IProfileCloudResourcePathProvider>();

    // Each call builds a new client for the profile it is given. The authenticator is looked up
    // with `TryResolve` and may be absent; the external authorisation service has to be bound.
    const ProfileCloudFactory profileCloud = [&container, cloudClient](const ProfilePtr& profile) -> Sync::CloudPtr {
        return std::make_shared<ProfileCloudStorageService>(
            profile, cloudClient(*profile), container.TryResolve<Glimmerax::IAuthenticator>(),
            container.ResolveShared<Backend::IExternalAuthorizationProviderService>());
    };

    // Binds the trigger settings, and if need be the event manager, that the lambdas below resolve
    // once a profile gets its synchronisers.
    InstallSynchronizationTriggers(container);
    ChildFactories children;
    // Play state is synchronised on changes of session state and on resume. The session manager is
    // resolved inside the lambda because `InstallBindings` calls `InstallProfileSessionManager`
    // only after this method, so it may not be bound yet at this point.
    children.make.emplace_back([&container, profileCloud, cloudSettings](const ProfilePtr& profile) {
        auto& sessions = container.Resolve<IProfileSessionManager>();
        Sync::Triggers triggers{std::make_shared<ProfileSyncStorageOnStateChanged>(sessions),
                                std::make_shared<ProfileSyncStorageOnResume>(
                                    container.Resolve<IApplicationEventManager>(), container.TryResolve<SpinnerView>(),
                                    sessions, container.Resolve<ProfileSyncStorageOnResume::Settings>())};
        return std::make_shared<ProfileStateCloudSynchronizer>(
            container.Resolve<IProfileCloudResourcePathProvider>(), profile, sessions,
            container.Resolve<ProfileSync::IProfileStateManagerFactory>(), profileCloud, std::move(triggers),
            cloudSettings());
    });
    // Makes a new trigger at each call, so the metadata and student synchronisers each have their
    // own, though both read the same bound settings.
    const auto onResume = [&container] {
        return Sync::Triggers{std::make_shared<SynchronizeOnResumeTrigger>(
            container.Resolve<IApplicationEventManager>(), container.Resolve<SynchronizeOnResumeTrigger::Settings>())};
    };
    children.make.emplace_back([&container, profileCloud, cloudSettings, onResume](const ProfilePtr& profile) {
        return std::make_shared<ProfileMetadataCloudSynchronizer>(
            container.Resolve<IProfileManager>(), container.Resolve<IProfileCloudResourcePathProvider>(), profile,
            profileCloud, onResume(), cloudSettings());
    });
    // The student record goes through the backend's student and group services, not the cloud,
    // hence no cloud factory or cloud settings here.
    children.make.emplace_back([&container, onResume](const ProfilePtr& profile) {
        return std::make_shared<ProfileUserBackendSynchronizer>(
            profile, container.Resolve<IProfileManager>(), container.Resolve<LoginAccess::ILoginAccessController>(),
            container.Resolve<IUserTypeManager>(), container.Resolve<Backend::IStudentService>(),
            container.Resolve<Backend::IGroupService>(), onResume());
    });
    // The factories move into the binding, and `CompositeFactory` then takes its own copy of them,
    // so it does not depend on the binding's lambda staying alive.
    container
        .Bind<ProfileSynchronizerManager>([children = std::move(children)](Container& c) {
            // The triggers leave the application-event manager when they go, so it is made first and outlives them.
            c.Resolve<IApplicationEventManager>();
            return std::make_shared<ProfileSynchronizerManager>(std::make_shared<CompositeFactory>(children));
        })
        .As<Sync::ISynchronizerManager<IProfile>>();
}

void ProfileOnlineManagerInstaller::InstallSynchronizationTriggers(Container& container)
{
    constexpr int DebugThreshold = 5;
    // Debug mode sets the installer's trigger settings aside entirely: the threshold becomes 5 and
    // any other field takes the struct's default. Outside debug mode the installer's values are
    // bound as copies.
    container.BindInstance(std::make_shared<ProfileSyncStorageOnResume::Settings>(
        Debug() ? ProfileSyncStorageOnResume::Settings{.inactivityTimeBeforeTrigger = DebugThreshold}
                : syncStorageOnResumeTriggerSettings));
    container.BindInstance(std::make_shared<SynchronizeOnResumeTrigger::Settings>(
        Debug() ? SynchronizeOnResumeTrigger::Settings{.intervalThreshold = DebugThreshold}
                : syncOnResumeTriggerSettings));
    // An event manager from the context is kept. Otherwise one is made without waiting for a
    // request, and it collects the bound handlers at the moment it is made.
    if (!container.Has<IApplicationEventManager>())
        container
            .Bind<Glimmerax::ApplicationEvents::ApplicationEventManager>([](Container& c) {
                return std::make_shared<Glimmerax::ApplicationEvents::ApplicationEventManager>(
                    c.ResolveAll<Glimmerax::ApplicationEvents::IApplicationEventHandler>());
            })
            .As<IApplicationEventManager>()
            .NonLazy();
}

void ProfileOnlineManagerInstaller::InstallProfileSessionManager(Container& container)
{
    // A session manager that the context has bound takes precedence, unlike in the offline
    // installer, which binds the command-run one without asking.
    if (!container.Has<IProfileSessionManager>())
        BindProfileSessionCommandManager(container);
}

} // namespace Account::Profiles
