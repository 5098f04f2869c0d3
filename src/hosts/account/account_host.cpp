#include "hosts/account/account_host.h"

#include "account/app/account_scenes.h"
#include "account/app/account_services_installer.h"
#include "account/appversion/app_update_notifier.h"
#include "account/localisation/profile_cultures.h"
#include "account/profiles/profile_online_manager_installer.h"
#include "account/screens/account_screens.h"
#include "account/screens/teacher_login.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/signin/system_browser.h"
#include "foundation/storage/data_storage_manager.h"
#include "foundation/transitions/scene_transitioner.h"
#include "game/cloud/profile_state_manager.h"
#include "game/scene_names.h"
#include "hosts/account/account_commands.h"
#include "hosts/account/account_profile_avatars.h"
#include "hosts/account/account_service_layer.h"
#include "localisation/locales/locale_settings.h"

namespace Hosts {

using namespace Engine;
using Account::LoginAccessMode;
using Account::SceneNames::LoginAccess;
using Account::SceneNames::MainMenu;

namespace {

/// The texts of the host's screens, in every language of the game.
constexpr const char* ScreenLocales = "Screens/Account/Texts/Locales";

std::shared_ptr<Yarv::Glocalization::LocaleSettings> LocaleSettings()
{
    if (Resources::LoadText(ScreenLocales))
        return std::make_shared<Yarv::Glocalization::LocaleSettings>(
            Yarv::Glocalization::LoadLocaleSettings(ScreenLocales));
    // A build without the host's screens still has a language for its profiles.
    const auto english = std::make_shared<Yarv::Glocalization::Glocale>("en-US", "en-US");
    return std::make_shared<Yarv::Glocalization::LocaleSettings>(Yarv::Glocalization::LocaleSettings{
        .defaultLocale = english, .defaultLocaleUI = english, .locales = {english}});
}

/// The game keeps each account profile's save, as it does the family's.
class GameProfileStateManagerInstaller : public Account::ProfileStateManagerScriptableInstaller {
protected:
    void InstallBindings(Container& container) override
    {
        container
            .Bind<Glimmerax::Algebra::ProfileStateManager::Factory>([](Container& c) {
                return std::make_shared<Glimmerax::Algebra::ProfileStateManager::Factory>(
                    c.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>(),
                    c.Resolve<Glimmerax::AccountServices::Storage::IDataStorageManager>(),
                    c.Resolve<Yarv::Persistence::ISerializor>());
            })
            .As<Brimlo::Profiles::Synchronization::IProfileStateManagerFactory>();
    }
};

Account::BackendScriptableInstaller BackendFor(const std::string& loginMode, const Glimmerax::ServiceSettings& services)
{
    Account::BackendScriptableInstaller backend;
    backend.loginAccessMode = loginMode;
    if (loginMode == Account::OfflineLoginMode)
        return backend;
    backend.settings = Account::BackendSettingsFromServices(services);
    if (!services.account.redirectUri.empty()) {
        // The listener takes the registered port and path, any free port when it names none; the sign-in refuses
        // this machine under another name than 127.0.0.1, and the redirect to any other address comes back as a link.
        backend.oAuthOverrideSettings.desktopRedirectUri = services.account.redirectUri;
        backend.oAuthManagerOptions.loopback = Glimmerax::SignIn::LoopbackRedirectFor(services.account.redirectUri);
    }
    if (!services.browser.empty())
        backend.oAuthManagerOptions.browser = std::make_shared<Glimmerax::SignIn::SystemBrowser>(
            Glimmerax::SignIn::SystemBrowserSettings{services.browser});
    // Anything that answers at the backend shows that the servers can be reached.
    backend.connectionCheckerSettings.endpoint = services.backendUrl;
    return backend;
}

} // namespace

const std::vector<std::string>& AccountAvatarNames()
{
    static const std::vector<std::string> names{"owl",    "frog", "bear",    "cat", "rabbit", "penguin",
                                                "turtle", "lion", "octopus", "bee", "dragon", "hedgehog"};
    return names;
}

std::string AccountLoginMode(const std::string& requested, const Glimmerax::ServiceSettings& services)
{
    if (requested.empty())
        return Account::LoginModeFor(services);
    if (requested == "full")
        return "Online";
    if (requested == "teacher")
        return "Teacher";
    if (requested == "offline")
        return std::string{Account::OfflineLoginMode};
    throw ArgumentException{"--login-mode needs full, teacher or offline, not '" + requested + "'"};
}

Account::Profiles::ProfileOnlineManagerInstaller::BackendVersion AccountCloudStorage(const std::string& named)
{
    using BackendVersion = Account::Profiles::ProfileOnlineManagerInstaller::BackendVersion;
    if (named.empty() || named == "proxy")
        return BackendVersion::FrontEndProxy;
    if (named == "signedUrl")
        return BackendVersion::Sas;
    throw ArgumentException{"accountCloudStorage needs proxy or signedUrl, not '" + named + "'"};
}

void InstallAccountLayer(Container& container)
{
    const auto* services = container.TryResolve<Glimmerax::ServiceSettings>();
    const auto* settings = container.TryResolve<AccountHostSettings>();
    const std::string loginMode = settings && !settings->loginMode.empty()
                                      ? settings->loginMode
                                      : AccountLoginMode({}, services ? *services : Glimmerax::ServiceSettings{});

    Account::AccountServicesScriptableInstaller host;
    host.storageScriptableInstaller = std::make_shared<Account::StorageScriptableInstaller>();
    host.loginAccessMode = std::make_shared<LoginAccessMode>(LoginAccessMode{
        .name = loginMode,
        .defaultStartScene = LoginAccess,
        .defaultStartSceneController =
            loginMode == "Teacher"
                ? std::shared_ptr<Account::LoginAccessFlowController>(
                      std::make_shared<Account::Login::LoginAccessTeacherFlowControllerInstaller>())
                : std::make_shared<Account::Login::LoginAccessTeacherStudentFlowControllerInstaller>()});
    host.backendScriptableInstaller = std::make_shared<Account::BackendScriptableInstaller>(
        BackendFor(loginMode, services ? *services : Glimmerax::ServiceSettings{}));
    // Students play the game in every mode, the offline one too: it is how a fresh machine shows the whole host.
    host.userSessionManagerInstaller = std::make_shared<Account::UserOnlinePlaySessionManagerInstaller>();
    const auto start = std::make_shared<ProfileSessionStartCommand>();
    host.startProfileCommand = start;
    host.reloadProfileCommand = start;
    host.quitProfileCommand = std::make_shared<Account::Profiles::ProfileSessionQuitCommand>();
    // With a user backend, each profile follows its student record and its own blobs in the cloud.
    std::shared_ptr<Account::Profiles::ProfileManagerScriptableInstaller> profiles;
    if (host.backendScriptableInstaller->IsOffline())
        profiles = std::make_shared<Account::Profiles::ProfileOfflineManagerInstaller>();
    else {
        auto online = std::make_shared<Account::Profiles::ProfileOnlineManagerInstaller>();
        if (settings)
            online->settings.backendVersion = settings->cloudStorage;
        profiles = online;
    }
    profiles->profileAvatarBundle = std::make_shared<Account::Profiles::ProfileAvatarBundle>(
        Account::Profiles::ProfileAvatarBundle::FromFolder("Images/Account/Avatars", AccountAvatarNames()));
    host.profileManagerInstaller = profiles;
    host.profileStateManagerInstaller = std::make_shared<GameProfileStateManagerInstaller>();
    host.resetProgressionCommand = std::make_shared<TessaroResetProgressionCommand>();
    host.analyticsInstaller = std::make_shared<Account::Analytics::AnalyticsScriptableInstaller>();
    host.analyticsInstaller->managerSettings = {.applicationName = "Glimmerax Algebra",
                                                .scenes = {{LoginAccess}, {MainMenu}}};
    // The report zips the saves' folder with the log in it; the host's own store, which holds the session, lies
    // outside it.
    host.diagnosticsInstaller = std::make_shared<Account::Diagnostics::DiagnosticsScriptableInstaller>();
    host.diagnosticsInstaller->reportBuilderSettings.sourceFolder = "data";
    host.diagnosticsInstaller->reportBuilderSettings.excludedKeys = {
        Account::LoginAccess::LoginAccessController::SaveKey};
    // Reports go to the backend that the services file names; without one, nothing offers to send them.
    if (services && !services->backendUrl.empty())
        host.diagnosticsInstaller->reporterSettings.endPoint = services->backendUrl + Account::Diagnostics::ReportRoute;
    host.fileLoggerInstaller = std::make_shared<Account::FileLoggerScriptableInstaller>();
    if (settings)
        host.accessibilitySettings = settings->accessibility;
    host.teacherAccessInstaller = std::make_shared<Account::TeacherAccessScriptableInstaller>();
    host.mainMenuSettings.decorResourcePath = std::string{Account::Login::Screens::FirefliesDecorScreen};
    // The main menu tells a teacher of a newer release; only teacher mode opens what it says.
    host.sceneInstallers = {{.scene = MainMenu, .installers = {[](Container& scene) {
                                                    Account::UpdateNotifier::AppUpdateNotifierInstaller::Install(scene,
                                                                                                                 true);
                                                }}}};
    host.glocalizationInstaller = {.settings = LocaleSettings(), .plugins = Yarv::Glocalization::Plugin::AllPlugins()};
    host.defaultTransitioner = [] {
        return std::make_shared<Glimmerax::Transitions::ScriptableSceneTransitioner>(
            Glimmerax::Transitions::SceneTransitioner::Settings{.resourcePath =
                                                                    Glimmerax::Transitions::TransitionTemplates::Fade});
    };
    // The game's context loads through the application's loader when a student starts or the game reloads: a newer
    // state that the game refused during play is taken in then. Leaving the game for the host's scenes lets its
    // pictures go.
    host.sceneContextLoaderSettings = {
        .syncProfileStateConflictWhenOnLoadedScenes = {{Glimmerax::Algebra::SceneNames::ProfileContext}},
        .unloadResourcesWhenOnLoadedScenes = {{LoginAccess}, {MainMenu}}};
    // The login scene checks the session by itself; the main menu, where a teacher comes back to, is checked here.
    host.loginRefreshControllerSettings.refreshLoginScenes = {{MainMenu}};
    host.Install(container);
    Account::ProfileCulturesInstaller::Install(container);

    container.BindSingle<GlimmeraxAccountServiceLayer, Brimlo::Profiles::Session::IProfileSessionManager>()
        .As<Glimmerax::Algebra::IAppContextServiceLayer>();
    container.BindSingle<AccountProfileAvatars, Account::Profiles::ProfileAvatarBundle>()
        .As<Glimmerax::Algebra::IProfileAvatars>();
}

void DefineAccountPlaceholders(SceneManager& scenes)
{
    for (const char* scene : {LoginAccess, MainMenu}) {
        if (!scenes.IsDefined(scene)) {
            Log::Info(std::string{"This program has no scene "} + scene + ": an empty one stands in");
            scenes.Define({.name = scene});
        }
    }
}

Glimmerax::Algebra::ServiceLayerSelection AccountSelection()
{
    return {.scenes = {{LoginAccess}, {MainMenu}}, .serviceLayer = Glimmerax::Algebra::ServiceLayer::Glimmerax};
}

} // namespace Hosts
