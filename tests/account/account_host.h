#pragma once

#include "account/app/account_services_installer.h"
#include "account/play/user_play_session_manager.h"
#include "account/profiles/profile_manager_installers.h"
#include "account/session/backend_installer.h"
#include "account/session/login_access_controller.h"
#include "account/session/user_type_manager.h"
#include "foundation/signin/system_browser.h"
#include "foundation/storage/data_storage_manager.h"
#include "localisation/locales/glocale.h"

namespace Account::Testing {

/// Covers nothing, at once.
class InstantTransitioner : public Glimmerax::Transitions::ITransitioner {
public:
    Engine::Task<> Intro(Engine::CancellationToken = {}) override { return Engine::CompletedTask(); }
    Engine::Task<> Outro(Engine::CancellationToken = {}) override { return Engine::CompletedTask(); }
    void Dispose() override {}
};

/// What the host's profile stack stands on besides its backend: the storage manager, instant transitions, an English
/// locale, and the settings of its command-run sessions.
inline void InstallProfileGround(Engine::Container& container,
                                 Profiles::ProfileSessionCommandManager::Session::Settings sessions = {})
{
    Glimmerax::AccountServices::Storage::DataStorageManagerInstaller::Install(container);
    container
        .Bind<Glimmerax::Transitions::TransitionerManager>([](Engine::Container&) {
            return std::make_shared<Glimmerax::Transitions::TransitionerManager>(
                [] { return std::make_shared<InstantTransitioner>(); });
        })
        .As<Glimmerax::Transitions::ITransitionerManager>();
    container.Bind<Yarv::Glocalization::LocaleManager>([](Engine::Container&) {
        const auto english = std::make_shared<Yarv::Glocalization::Glocale>("English", "en-US");
        return std::make_shared<Yarv::Glocalization::LocaleManager>(
            Yarv::Glocalization::LocaleSettings{
                .defaultLocale = english, .defaultLocaleUI = english, .locales = {english}},
            std::vector<Yarv::Glocalization::ILocaleHandler*>{});
    });
    container.BindInstance(std::make_shared<Profiles::ProfileSessionCommandManager::Session::Settings>(sessions));
}

/// The avatars that the tests' profiles wear.
inline std::shared_ptr<Profiles::ProfileAvatarBundle> TestAvatars()
{
    return std::make_shared<Profiles::ProfileAvatarBundle>(
        Profiles::ProfileAvatarBundle::FromFolder("Images/Account/Avatars", {"bear", "owl"}));
}

/// What the login session stands on besides its backend: the ground of the profiles, the offline profile stack with
/// its command-run sessions, teacher mode, and the play of the given kind.
inline void InstallAroundTheSession(Engine::Container& container, bool onlinePlay = false,
                                    Profiles::ProfileSessionCommandManager::Session::Settings sessions = {})
{
    InstallProfileGround(container, std::move(sessions));
    Profiles::ProfileOfflineManagerInstaller profiles;
    profiles.profileAvatarBundle = TestAvatars();
    profiles.Install(container);
    TeacherAccessScriptableInstaller{}.Install(container);
    if (onlinePlay)
        UserOnlinePlaySessionManagerInstaller{}.Install(container);
    else
        UserOfflinePlaySessionManagerInstaller{}.Install(container);
}

/// The browser that a sign-in opens, which keeps the addresses for a person to drive.
struct RecordingBrowser : Brimlo::Browser::IBrowser {
    void OpenURL(const std::string& url, bool, bool) override { opened.push_back(url); }
    void Dismiss() override {}
    void ClearBrowsingData() override {}
    std::vector<std::string> opened;
};

/// One run of the account host's services against the local services, bound by its installer as the program binds
/// them, over a store that outlives it as the disk does.
struct ServicesHost {
    ServicesHost(Yarv::Persistence::IFullDataStorage& storage, const Glimmerax::ServiceSettings& services,
                 UserType userType, std::shared_ptr<Brimlo::Browser::IBrowser> opener = nullptr)
    {
        container->BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        BackendScriptableInstaller installer;
        installer.loginAccessMode = LoginModeFor(services);
        installer.settings = BackendSettingsFromServices(services);
        installer.oAuthManagerOptions = {.loopback = Glimmerax::SignIn::LoopbackRedirectSettings{.port = 0},
                                         .signInTimeLimit = 120,
                                         .browser = opener ? opener : browser};
        installer.connectionCheckerSettings.endpoint = services.backendUrl;
        installer.Install(*container);
        InstallAroundTheSession(*container);
        container->Initialize();
        container->Resolve<IUserTypeManager>().SetUserType(userType);
    }
    ServicesHost(const ServicesHost&) = delete;
    ServicesHost& operator=(const ServicesHost&) = delete;
    ~ServicesHost() { container->Dispose(); }

    LoginAccess::ILoginAccessController& Session() { return container->Resolve<LoginAccess::LoginAccessController>(); }
    /// What the login scene signs in through.
    LoginAccess::ILoginAccessController& Logins() { return container->Resolve<LoginAccess::ILoginAccessController>(); }
    const Backend::OAuth::AuthorizationToken& Token()
    {
        return *container->Resolve<Backend::OAuth::IOAuthManager>().CurrentToken();
    }

    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
};

} // namespace Account::Testing
