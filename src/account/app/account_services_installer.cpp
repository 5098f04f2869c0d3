/*
 * Fills the application's container with the account host's services. The host's Install calls the
 * smaller installers in order, and most of what they bind is a factory that looks up its
 * dependencies when the object is made, so the container is the state that they share. Settings
 * and services that an outer installer already bound are mostly left in force, with the fields
 * here as defaults. The list of scene installers is bound as well, and LoginAccessSceneInstaller
 * reads it back later, when a scene sets up its own context.
 */
#include "account/app/account_services_installer.h"

#include "account/app/host_storage.h"
#include "account/profiles/synchronization_triggers.h"
#include "account/screens/teacher_access.h"
#include "engine/io/files.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/appversion/app_release_service.h"
#include "foundation/appversion/app_version_manager.h"
#include "foundation/diagnostics/logger_installers.h"
#include "foundation/platform/application_event_manager.h"
#include "foundation/storage/data_storage_manager.h"
#include "foundation/transitions/scene_transitioner.h"
#include "foundation/views/spinner.h"
#include "localisation/bundles/legacy_localization_manager.h"
#include "localisation/locales/default_locale_auto_detector.h"

namespace Account {

using namespace Engine;
using Glimmerax::AccountServices::Storage::DataStorageManager;
using Glimmerax::AccountServices::Storage::DataStorageManagerAdderAndRemover;

void StorageScriptableInstaller::InstallBindings(Container& container)
{
    // The record types come before the store, because the adder bound below hands the store to the
    // storage manager for loading, and a record's type must be known by then.
    RegisterAccountStoredTypes();
    Profiles::RegisterProfileMetadata();
    // With the default path this gives "account/account.json" under the data folder. An absolute
    // filePath would replace the data folder altogether, as the path operator discards its left
    // side then.
    const auto file = Application::PersistentDataPath() / filePath;
    // The store gets a file path and not a folder, so the parent, "account" by default, is made
    // before the store is built on it.
    Engine::Files().CreateFolder(file.parent_path());
    const auto storage = std::make_shared<AccountDataStorage>(file);
    // Only as itself: the game's code asks the context for its own store.
    container.BindInstance(storage);
    // The storage manager loads it as it loads every store: one that cannot be read starts empty, its file kept.
    container
        .Bind<DataStorageManagerAdderAndRemover>([storage](Container& c) {
            // The adder takes the store by reference, while the lambda's captured pointer shares
            // its ownership and so keeps it alive as long as this binding holds the lambda.
            return std::make_shared<DataStorageManagerAdderAndRemover>(c.Resolve<DataStorageManager>(), *storage);
        })
        .NonLazy();
}

void FileLoggerScriptableInstaller::InstallBindings(Container& container)
{
    // The container's settings replace this installer's as a whole, not field by field. They are
    // looked up during the install, so they must be bound before it runs.
    const auto* outer = container.TryResolve<Glimmerax::Diagnostics::Logs::FileLogger::Settings>();
    auto chosen = outer ? *outer : settings;
    // An empty path is filled in whichever settings were chosen: outer settings that change other
    // fields but name no file still log to "data/debugger.log". The change is made on a copy, so
    // the installer's own settings keep their empty path.
    if (chosen.filePath.empty())
        chosen.filePath = Application::PersistentDataPath() / "data" / "debugger.log";
    Glimmerax::Diagnostics::Logs::Binding::FileLoggerInstaller::Install(container, std::move(chosen));
}

void TeacherAccessScriptableInstaller::InstallBindings(Container& container)
{
    // The installer's codes are copied now, but the container's are looked up when TeacherMode is
    // made, so settings bound after this call still win, unlike those of the file logger.
    container.Bind<TeacherMode>([own = settings](Container& c) {
        const auto* outer = c.TryResolve<TeacherModeSettings>();
        return std::make_shared<TeacherMode>(HostStorage(c), outer ? *outer : own);
    });
    container.BindSingle<TeacherAccess::TeacherModeViewController, TeacherMode>();
}

void LoginAccessSceneInstaller::Install(Container& container, std::string_view scene)
{
    // The list is the copy that the host's Install binds. A context that reaches no such list gets
    // nothing installed, without an error.
    const auto* installers = container.TryResolve<std::vector<SceneInstaller>>();
    if (!installers)
        return;
    // The loop goes on after a match, so two entries for the same scene both run, in list order.
    // With entries for MainMenu, ScLoginAccess and MainMenu, the scene "MainMenu" runs the first
    // and the third.
    for (const auto& entry : *installers) {
        if (entry.scene != scene)
            continue;
        for (const auto& installer : entry.installers)
            installer(container);
    }
}

void AccountServicesScriptableInstaller::Install(Container& container)
{
    // Checked before anything is bound, so that a missing part leaves the container as it was. The
    // other installers are optional and are tested where they are used.
    if (!loginAccessMode || !backendScriptableInstaller || !userSessionManagerInstaller || !profileManagerInstaller ||
        !teacherAccessInstaller)
        throw InvalidOperationException{
            "The account host needs its login mode, backend, play, profile and teacher-access installers"};

    // Its own store.
    if (storageScriptableInstaller)
        storageScriptableInstaller->Install(container);

    // Localisation.
    if (glocalizationInstaller.settings) {
        // The detector works on the same settings object that the installer below uses, so it has
        // to run first. Without settings, detection, localisation and the legacy manager are
        // skipped together.
        if (autoDetectDefaultLocale)
            Glimmerax::AccountServices::DefaultLocaleAutoDetectorInstaller{*glocalizationInstaller.settings}
                .InstallBindings();
        glocalizationInstaller.Install(container);
        Glimmerax::AccountServices::LegacyLocalizationManagerInstaller::Install(container);
    }

    // Login. The backend installer is copied, so that what it overrides stays out of the settings.
    container.BindInstance(loginAccessMode);
    BackendScriptableInstaller backend = *backendScriptableInstaller;
    backend.Install(container);
    userSessionManagerInstaller->Install(container);
    // The busy indicator of the checks that run over whatever scene shows: the refresh of the login and the conflict
    // check when the app comes back. It lives for the whole run, and its sources take their turns.
    if (!container.Has<Glimmerax::Views::Spinners::SpinnerView>())
        container.BindReference(Glimmerax::Views::Spinners::SpinnerView::Create(
            Engine::Scenes().Persistent().CreateObject("AccountSpinner")));
    LoginAccess::InstallLoginRefreshController(container, loginRefreshControllerSettings);

    // Profiles.
    auto sessionSettings = std::make_shared<Profiles::ProfileSessionCommandManager::Session::Settings>();
    // These commands are not among the parts checked at the top, so each may be null here. The
    // settings are bound before the profile installer runs, so that they are in the container for
    // whatever it binds.
    sessionSettings->start = startProfileCommand;
    sessionSettings->reload = reloadProfileCommand;
    sessionSettings->quit = quitProfileCommand;
    container.BindInstance(sessionSettings);
    profileManagerInstaller->Install(container);
    if (profileStateManagerInstaller)
        profileStateManagerInstaller->Install(container);
    // Bound under the interface, so users ask for IResetProgressionCommand. Without a command this
    // adds no binding, and a user must allow for its absence or have one from elsewhere.
    if (resetProgressionCommand)
        container.BindInstance(resetProgressionCommand).As<Profiles::IResetProgressionCommand>();

    // Accessibility: the desktop's reader, which lives for the whole run.
    if (!container.Has<Glimmerax::Accessibility::AccessibilityManager>()) {
        // The scene object is created inside the check, so a context with its own accessibility
        // manager does not also get an unused reader. The persistent scene owns the component, and
        // the installer is handed a reference to it.
        auto& reader = Engine::Scenes()
                           .Persistent()
                           .CreateObject("AccountScreenReader")
                           .AddComponent<Glimmerax::Accessibility::DesktopScreenReader>();
        Glimmerax::Accessibility::AccessibilityInstaller::Install(container, reader, accessibilitySettings);
    }

    // Diagnostics.
    if (analyticsInstaller)
        analyticsInstaller->Install(container);
    if (diagnosticsInstaller)
        diagnosticsInstaller->Install(container);
    if (fileLoggerInstaller)
        fileLoggerInstaller->Install(container);
    container
        .BindInstance(crashReportMetadata ? crashReportMetadata
                                          : std::make_shared<Diagnostics::LoggedCrashReportMetadata>())
        .As<Diagnostics::ICrashReportMetadata>();
    // No code here asks for the updater, so it is made eagerly; bound lazily, it might never come
    // to exist. Its four dependencies must therefore be bound by the time the container makes its
    // eager objects.
    container
        .Bind<Diagnostics::CrashReportMetadataUpdater>([](Container& c) {
            return std::make_shared<Diagnostics::CrashReportMetadataUpdater>(
                c.Resolve<IUserTypeManager>(), c.Resolve<LoginAccess::ILoginAccessController>(),
                c.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>(),
                c.Resolve<Diagnostics::ICrashReportMetadata>());
        })
        .NonLazy();

    // Customisation: the main menu's looks, the scenes' own installers, and the transitions between scenes.
    if (!container.Has<Login::MainMenuSettings>())
        container.BindInstance(std::make_shared<Login::MainMenuSettings>(mainMenuSettings));
    // The scenes get a copy, so changes to sceneInstallers after this call do not reach them. The
    // type of the vector is the key by which LoginAccessSceneInstaller finds it.
    container.BindInstance(std::make_shared<std::vector<SceneInstaller>>(sceneInstallers));
    if (!container.Has<Glimmerax::Transitions::ITransitionerManager>()) {
        container
            .Bind<Glimmerax::Transitions::TransitionerManager>([transitioner = defaultTransitioner](Container&) {
                return std::make_shared<Glimmerax::Transitions::TransitionerManager>(transitioner);
            })
            .As<Glimmerax::Transitions::ITransitionerManager>();
    }

    // The application's scene loader wraps the plain one that the program gave it; the scenes' own stay plain.
    if (container.Has<Glimmerax::SceneContexts::SceneContextLoader>())
        container
            .Bind<Profiles::SceneContextLoaderSynchronizerTransitioner>(
                [settings = sceneContextLoaderSettings](Container& c) {
                    // The plain loader is asked for by its concrete type. Asking for
                    // ISceneContextLoader here could lead back to this same binding, since the
                    // wrapper is what stands behind that interface.
                    return std::make_shared<Profiles::SceneContextLoaderSynchronizerTransitioner>(
                        settings, c.ResolveShared<Glimmerax::SceneContexts::SceneContextLoader>(),
                        c.Resolve<Glimmerax::Transitions::ITransitionerManager>(),
                        c.Resolve<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>(),
                        c.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>());
                })
            .As<Glimmerax::SceneContexts::ISceneContextLoader>();

    // The remaining services.
    container
        .Bind<Profiles::UnobservedTaskExceptionHandler>(
            [](Container&) { return std::make_shared<Profiles::UnobservedTaskExceptionHandler>(); })
        .NonLazy();
    // Made at the start in every mode, so that the refresh on resume hears the app come back.
    if (!container.Has<Glimmerax::ApplicationEvents::IApplicationEventManager>())
        container
            .Bind<Glimmerax::ApplicationEvents::ApplicationEventManager>([](Container& c) {
                // The manager is given the handlers that the container can resolve when it is
                // made. A handler bound after that moment is not in its list.
                return std::make_shared<Glimmerax::ApplicationEvents::ApplicationEventManager>(
                    c.ResolveAll<Glimmerax::ApplicationEvents::IApplicationEventHandler>());
            })
            .As<Glimmerax::ApplicationEvents::IApplicationEventManager>()
            .NonLazy();
    Glimmerax::AccountServices::AppVersion::Releases::AppReleaseServiceInstaller::Install(container,
                                                                                          appReleaseServiceSettings);
    teacherAccessInstaller->Install(container);
    // Not made eagerly: the version manager comes into being when something first asks for it,
    // such as the update notifier. By then both the host's store and the release service are
    // bound.
    container.Bind<Glimmerax::AccountServices::AppVersion::AppVersionManager>([](Container& c) {
        return std::make_shared<Glimmerax::AccountServices::AppVersion::AppVersionManager>(
            HostStorage(c), c.Resolve<Glimmerax::AccountServices::AppVersion::Releases::IAppReleaseService>());
    });
}

} // namespace Account
