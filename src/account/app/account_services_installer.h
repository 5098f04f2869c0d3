#pragma once

#include "account/analytics/account_analytics.h"
#include "account/analytics/account_diagnostics.h"
#include "account/play/user_play_session_manager.h"
#include "account/profiles/profile_manager_installers.h"
#include "account/profiles/synchronization_triggers.h"
#include "account/screens/main_menu.h"
#include "account/session/backend_installer.h"
#include "account/session/login_access_mode.h"
#include "account/session/login_refresh_controller.h"
#include "account/session/teacher_mode.h"
#include "foundation/accessibility/accessibility_manager.h"
#include "foundation/appversion/app_release_service.h"
#include "foundation/diagnostics/file_logger.h"
#include "localisation/glocalization_installer.h"
#include "profiles/profile_sync/profile_state_manager.h"

#include <filesystem>

namespace Account {

/// The host's own store of its login, user type and profile list: a file of its own, readable by the user alone,
/// outside the folder that a diagnostics report zips.
class StorageScriptableInstaller
    : public Glimmerax::StandaloneScriptableInstaller<Yarv::Persistence::IFullDataStorage> {
public:
    /// Relative to the program's data folder.
    std::filesystem::path filePath = "account/account.json";

protected:
    /// A store that cannot be read starts empty, its file kept beside it; a second failure to read stops the start.
    void InstallBindings(Engine::Container& container) override;
};

/// The host's log file, "debugger.log" in the folder of the game's saves unless the settings name another, which a
/// diagnostics report carries.
class FileLoggerScriptableInstaller
    : public Glimmerax::StandaloneScriptableInstaller<Glimmerax::Diagnostics::Logs::FileLogger> {
public:
    /// The container's, when it has them.
    Glimmerax::Diagnostics::Logs::FileLogger::Settings settings;

protected:
    void InstallBindings(Engine::Container& container) override;
};

/// Teacher mode, with the keypad's gate in front of it.
class TeacherAccessScriptableInstaller : public Glimmerax::StandaloneScriptableInstaller<TeacherMode> {
public:
    /// The teacher codes; the container's, when it has them.
    TeacherModeSettings settings;

protected:
    void InstallBindings(Engine::Container& container) override;
};

/// The flow of the login scene, which its screens' controllers follow; the login scene supplies them.
class LoginAccessFlowController {
public:
    virtual ~LoginAccessFlowController() = default;
    virtual void InstallBindings(Engine::Container& container) = 0;
};

/// Makes the state manager of each profile session: the game keeps each profile's save.
class ProfileStateManagerScriptableInstaller
    : public Glimmerax::StandaloneScriptableInstaller<Brimlo::Profiles::Synchronization::IProfileStateManagerFactory> {
};

/// What a scene of the host installs in its own context.
struct SceneInstaller {
    std::string scene;
    std::vector<Engine::Container::Installer> installers;
};

/// Runs, in a scene's context, the installers that the host lists for that scene, in their order.
namespace LoginAccessSceneInstaller {
void Install(Engine::Container& container, std::string_view scene);
}

/// Composes the account host in the application's context, in a fixed order: its store, localisation, the login,
/// the profiles, analytics, the scenes' installers and the remaining services. Its fields are its settings.
class AccountServicesScriptableInstaller {
public:
    void Install(Engine::Container& container);

    const LoginAccessMode& GetLoginAccessMode() const { return *loginAccessMode; }
    const std::string& StartScene() const { return loginAccessMode->defaultStartScene; }

    /// Without it, the host uses the store that an outer installer bound.
    std::shared_ptr<StorageScriptableInstaller> storageScriptableInstaller;
    std::shared_ptr<LoginAccessMode> loginAccessMode;
    std::shared_ptr<BackendScriptableInstaller> backendScriptableInstaller;
    std::shared_ptr<UserPlaySessionScriptableInstaller> userSessionManagerInstaller;
    /// When the login is checked again after a sleep or a scene load.
    LoginAccess::LoginRefreshController::Settings loginRefreshControllerSettings;
    std::vector<SceneInstaller> sceneInstallers;
    std::shared_ptr<Glimmerax::Commands::ICommand> startProfileCommand;
    std::shared_ptr<Glimmerax::Commands::ICommand> reloadProfileCommand;
    std::shared_ptr<Glimmerax::Commands::ICommand> quitProfileCommand;
    std::shared_ptr<Profiles::ProfileManagerScriptableInstaller> profileManagerInstaller;
    std::shared_ptr<ProfileStateManagerScriptableInstaller> profileStateManagerInstaller;
    std::shared_ptr<Profiles::ResetProgressionCommand> resetProgressionCommand;
    /// As shipped its key and address are empty, so that nothing leaves the machine.
    std::shared_ptr<Analytics::AnalyticsScriptableInstaller> analyticsInstaller;
    /// The accessibility manager's switches, where the context binds no manager of its own.
    Glimmerax::Accessibility::AccessibilitySettings accessibilitySettings;
    std::shared_ptr<Diagnostics::DiagnosticsScriptableInstaller> diagnosticsInstaller;
    std::shared_ptr<FileLoggerScriptableInstaller> fileLoggerInstaller;
    /// Where the crash reports take who is playing; without it the log.
    std::shared_ptr<Diagnostics::ICrashReportMetadata> crashReportMetadata;
    std::shared_ptr<TeacherAccessScriptableInstaller> teacherAccessInstaller;
    /// The main menu's title, pedestal and decor, unless a settings record of its own is bound.
    Login::MainMenuSettings mainMenuSettings;
    Yarv::Glocalization::GlocalizationInstaller glocalizationInstaller;
    bool autoDetectDefaultLocale = true;
    /// Where the releases are told; none as shipped, and then no version is ever outdated.
    Glimmerax::AccountServices::AppVersion::Releases::AppReleaseServiceSettings appReleaseServiceSettings;
    /// Covers the screen while one scene gives way to another.
    Glimmerax::Transitions::TransitionerFactory defaultTransitioner;
    /// The scenes whose load by the application first takes in a newer saved state that the game refused, and those
    /// after whose load unused resources are let go.
    Profiles::SceneContextLoaderSynchronizerTransitioner::Settings sceneContextLoaderSettings;
};

} // namespace Account
