/*
 * Wires the profile list, its synchronisation, its storage and the play sessions into a dependency
 * container. The base installer binds the shared settings first, then calls the two virtual steps
 * that a variant supplies: one for the profile manager, one for the sessions. The offline variant
 * puts stubs in the service and synchroniser slots beneath an ordinary synchronised manager. The
 * factories resolve their partners only when they run, so one may ask for a type that is bound
 * further down.
 */
#include "account/profiles/profile_manager_installers.h"

#include "account/app/host_storage.h"
#include "engine/errors.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/service/profile_service_stub.h"

namespace Account::Profiles {

using namespace Engine;
namespace Sync = Brimlo::Profiles::Synchronization;
using Brimlo::Profiles::IProfileManager;
using Brimlo::Profiles::ProfileManager;
using Brimlo::Profiles::Session::IProfileSessionManager;

void ProfileManagerScriptableInstaller::InstallBindings(Container& container)
{
    RegisterProfileMetadata();
    // A bundle that the container already has wins over the installer's own, which may then be
    // null. The install fails only when both are absent.
    if (!container.Has<ProfileAvatarBundle>()) {
        if (!profileAvatarBundle)
            throw InvalidOperationException{"The profiles need an avatar bundle"};
        container.BindInstance(profileAvatarBundle);
    }
    // Both settings are bound as copies, so changing the installer's fields after this point does
    // not reach the container.
    container.BindInstance(std::make_shared<ProfileImportSettings>(profileImportSettings));
    container.BindInstance(std::make_shared<ProfileManagementSettings>(profileManagementControllerSettings));
    InstallProfileManager(container);
    InstallProfileSessionManager(container);
    // After the storer, which the container starts first, so that the patcher sees the stored profiles.
    container.BindSingle<ProfileSettingsPatcher, Sync::ISyncProfileManager, ProfileAvatarBundle,
                         Yarv::Glocalization::LocaleManager>();
}

void ProfileOfflineManagerInstaller::InstallProfileManager(Container& container)
{
    // Checked at install time, so that a bad capacity stops here and not when the manager is first
    // resolved. The smallest value that passes is 1.
    if (profileCapacity <= 0)
        throw ArgumentOutOfRangeException{"The profile capacity must be above 0"};
    container
        .Bind<Sync::SyncProfileManager>([capacity = profileCapacity](Container& c) {
            // The plain list is the synchronised manager's alone; everybody else goes through that.
            auto list = std::make_shared<ProfileManager>(capacity);
            auto manager = std::make_shared<Sync::SyncProfileManager>(
                *list, c.Resolve<Brimlo::Profiles::Service::IProfileService>(),
                c.Resolve<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>());
            // The manager is given `*list`, not a share in it, so the deleter holds both objects
            // and drops the manager before the list it works on. The lambda is `mutable` because
            // it resets its own captures.
            return std::shared_ptr<Sync::SyncProfileManager>(manager.get(),
                                                             [manager, list](Sync::SyncProfileManager*) mutable {
                                                                 manager.reset();
                                                                 list.reset();
                                                             });
        })
        .As<Sync::ISyncProfileManager, IProfileManager>();
    container
        .Bind<ProfileManagerStorer>([](Container& c) {
            auto& manager = c.Resolve<Sync::ISyncProfileManager>();
            return std::make_shared<ProfileManagerStorer>(manager, manager, HostStorage(c));
        })
        .NonLazy();
    container
        .Bind<Sync::ProfileSynchronizerManager>([](Container&) {
            return std::make_shared<Sync::ProfileSynchronizerManager>(
                std::make_shared<Sync::ProfileSynchronizerFactoryStub>());
        })
        .As<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
    container
        .Bind<Brimlo::Profiles::Service::ProfileServiceStub>(
            [](Container&) { return std::make_shared<Brimlo::Profiles::Service::ProfileServiceStub>(); })
        .As<Brimlo::Profiles::Service::IProfileService>();
}

void ProfileOfflineManagerInstaller::InstallProfileSessionManager(Container& container)
{
    BindProfileSessionCommandManager(container);
}

void BindProfileSessionCommandManager(Container& container)
{
    // The session settings are not bound here, so the host must bind them before the manager is
    // resolved. The storage is optional: without one the pointer is null, and quitting a session
    // skips the write.
    container
        .Bind<ProfileSessionCommandManager>([](Container& c) {
            auto settings = c.ResolveShared<ProfileSessionCommandManager::Session::Settings>();
            auto& transitions = c.Resolve<Glimmerax::Transitions::ITransitionerManager>();
            auto* storage = c.TryResolve<Glimmerax::AccountServices::Storage::IDataStorageManager>();
            return std::make_shared<ProfileSessionCommandManager>(
                c.Resolve<IProfileManager>(), [settings, &transitions, storage](const ProfilePtr& profile) {
                    return std::make_shared<ProfileSessionCommandManager::Session>(profile, settings, transitions,
                                                                                   storage);
                });
        })
        .As<IProfileSessionManager>();
}

} // namespace Account::Profiles
