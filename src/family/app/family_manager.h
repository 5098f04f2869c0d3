#pragma once

#include "family/login/login_access_proxy.h"
#include "family/service/family_service.h"
#include "family/session/session.h"
#include "family/settings/product_settings.h"
#include "foundation/analytics/analytics.h"
#include "foundation/diagnostics/application_logger.h"
#include "foundation/dialogs/family_dialogs.h"
#include "foundation/platform/deep_link_manager.h"
#include "foundation/views/spinner.h"
#include "profiles/cloudstorage/cloud_storage_service.h"
#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "profiles/session/profile_session_manager.h"

#include <functional>

namespace Family {

class LoginService;
namespace Profiles {
class ProfileSystemInstaller;
}
namespace Localization {
class LocalizationProvider;
}
namespace ABTests {
class ABTestManager;
}
class InternetGate;
class AvatarStore;
class SettingsActionManager;
namespace Events {
class BrimloEventManager;
}
class ScreenOrientationUtility;
class DiagnosticsManager;
class UICompatibilityManager;
class LaunchFlow;

/// The family host's one lasting object: it holds every service that the composition root built, runs the host's
/// start-up work, and moves the host from one scene to another and into the game. It lives for the rest of the
/// process once made; `Instance` names it meanwhile.
class BrimloFamilyManager : public Engine::TaskScope {
public:
    using ProfilePtr = Brimlo::Profiles::ProfilePtr;

    BrimloFamilyManager();
    /// Releases the disposables in their order, and clears `Instance` when it is this one.
    ~BrimloFamilyManager();

    /// Null before the family host has started.
    static BrimloFamilyManager* Instance;

    /// Ends once the host's start-up work is done; a failure leaves `Initialized` false.
    Engine::Task<> Initialize();
    bool Initialized() const { return m_initialized; }
    /// Starts `Initialize`, whose failure `InitializationError` then gives.
    void BeginInitialization() { m_initialization = Initialize(); }
    std::exception_ptr InitializationError() const
    {
        return m_initialization && m_initialization->IsDone() ? m_initialization->Error() : nullptr;
    }

    BackendSettings& GetBackendSettings() const;
    bool IsInternetReachable() const { return !internetReachable || internetReachable(); }
    /// The family string table's text for the key, with `{0}`-style arguments filled in; nothing for a missing key.
    std::optional<std::string> LocalizeText(const std::string& key,
                                            const std::vector<std::string>& arguments = {}) const;

    /// To the islands overview when nothing sent the family here and the product asks for it; otherwise into the game.
    void GoToGameOrAppsHub();
    /// Picks the profile, sends a family without any to its creation first, and starts the profile's session, whose
    /// command enters the game. Ends once the game has been entered.
    Engine::Task<> GoToGame(bool useGenericAnimation);
    /// The profile itself, after a synchronisation when someone is signed in; a failure is only logged.
    Engine::Task<ProfilePtr> SynchronizeProfileIfNecessary(ProfilePtr profile, Engine::CancellationToken cancellation);
    /// Loads the onboarding of a family without profiles.
    Engine::Task<> GoToOnboarding();
    /// The birth-year gate, with its close button; either action may be empty.
    void GoTroughParentGate(std::function<void()> actionOnAgeVerified, std::function<void()> actionOnClose);
    /// Back to the host's entry scene, whose launch runs again.
    void GoToBrimloFamilyIntro();
    /// The family's home, with a button for each child.
    void GoToIslandsOverview();
    /// Where a screen that no menu leads to goes when it is done: back to the testers' start screen when they opened
    /// it there, else into the game.
    void LeaveScreen();
    /// The launchpad of the maker's apps, where a chosen child goes from the islands overview or the game's title
    /// page, with the child's save brought up to date with the cloud's.
    void GoToLaunchpadMenu(bool useGenericAnimation);
    /// The parents' settings page behind the parents gate; its Back button returns to the origin.
    void GoToSettings(int origin);
    /// Back to the settings page without the gate, for a parent who left it for the login and returns.
    void GoToSettingMenu();
    /// The parents' area reached from the game, behind the parents gate: the playing child's session quits, and its
    /// command takes the family there; with no child playing it opens at once.
    void GoToProfileMenu();
    /// Over the game, the profile menu of a family with several children.
    void GoToQuickGameMenu();
    /// The profile creation wizard over the scenes that are loaded. The action is told the new profile, or null when
    /// the wizard was left or the creation failed; the wizard has gone by then.
    Engine::Task<> OpenProfileCreate(std::function<void(const ProfilePtr&)> onComplete);
    /// The interface language and the reset actions, made on first use.
    Family::SettingsActionManager& SettingsActionManager();

    /// Raised when a manager has finished its start-up work, for code that runs before the family host is built.
    static const Engine::Event<BrimloFamilyManager&>& OnAnyInitialized();

    /// Tell the game that a modal screen of the host opens or has closed; the game quiets its own screens meanwhile.
    Engine::Task<> ShowUIModal(const void* source, Engine::CancellationToken cancellation = {},
                               Glimmerax::Commands::Progress progress = {});
    Engine::Task<> CloseUIModal(const void* source, Engine::CancellationToken cancellation = {},
                                Glimmerax::Commands::Progress progress = {});

    /// Raised each time the game is being entered.
    const Engine::Event<>& OnGoToGame() const { return m_goToGame; }

    std::shared_ptr<BrimloFamilyProductSettings> Settings;
    std::shared_ptr<Session> session;
    std::shared_ptr<Glimmerax::Analytics::IAnalytics> Analytics;
    std::shared_ptr<Brimlo::Profiles::Synchronization::ISyncProfileManager> ProfileManager;
    std::shared_ptr<Brimlo::Profiles::Session::IProfileSessionManager> ProfileSessionManager;
    std::shared_ptr<Brimlo::Profiles::Synchronization::IProfileStateManagerFactory> ProfileStateManagerFactory;
    std::shared_ptr<Brimlo::Profiles::Synchronization::ProfileSynchronizerManager> ProfileSynchronizerManager;
    /// The cloud of the profiles' metadata and play state.
    std::function<Brimlo::Synchronization::CloudPtr()> ResolveCloudStorageService;
    std::shared_ptr<Profiles::ProfileSystemInstaller> ProfileSystemInstaller;
    std::shared_ptr<IBrimloFamilyService> Service;
    std::shared_ptr<Login::LoginAccessControllerProxy> LoginAccessController;
    std::shared_ptr<LoginService> loginService;
    std::shared_ptr<Localization::LocalizationProvider> LocalizationProvider;
    std::shared_ptr<InternetGate> internetGate;
    std::shared_ptr<ABTests::ABTestManager> ABTestManager;
    /// The avatar catalogue; without one, the family's own.
    std::shared_ptr<AvatarStore> Avatars;
    /// Sends the milestones that players reach, and what an earlier run left queued.
    std::shared_ptr<Events::BrimloEventManager> BrimloEventManager;
    /// Null while the product's logging is off.
    std::shared_ptr<Glimmerax::Diagnostics::Logs::ApplicationLogger> Logger;
    /// What `Logger` writes to; they outlive it.
    std::vector<std::shared_ptr<Glimmerax::Diagnostics::Logs::ILogAppender>> LogAppenders;
    std::shared_ptr<com::brimlo::deeplink::DeepLinkManager> DeepLinkManager;
    /// Sends diagnostics reports; null while the product names no report service.
    std::shared_ptr<Family::DiagnosticsManager> Diagnostics;
    /// Signed by the family's login once there is one.
    std::shared_ptr<Glimmerax::Diagnostics::Reports::DiagnosticsReporter> DiagnosticsReporter;
    std::shared_ptr<ScreenOrientationUtility> screenOrientation;
    std::shared_ptr<UICompatibilityManager> uiCompatibilityManager;
    std::function<bool()> internetReachable;
    /// Looks up the family string table; until it is installed every key is missing.
    std::function<std::optional<std::string>(const std::string& key)> localizedText;
    Brimlo::Family::UserDialogSystem::IUserDialogManager* UserDialogManager = nullptr;
    Engine::Handle<Glimmerax::Views::Spinners::SpinnerView> Spinner;
    /// The app that started this one, when a launch link names it.
    std::optional<std::string> ReferrerApp;
    /// Released in this order when the manager goes.
    std::vector<std::function<void()>> Disposables;
    /// The launch that waits for the login menu's answer, once the splash that started it has gone.
    std::shared_ptr<LaunchFlow> PendingLaunch;

private:
    /// Opens the screen that the testers picked on their start screen; false when they picked none.
    bool OpenTestersScreen();

    Engine::Task<> PassParentGate(std::function<void()> actionOnAgeVerified, std::function<void()> actionOnClose);

    bool m_initialized = false;
    Engine::Event<> m_goToGame;
    Engine::Subscription m_startGameEvent;
    Engine::Subscription m_closeAppEvent;
    std::optional<Engine::Task<>> m_entering;
    bool m_testersScreenOpen = false;
    std::optional<Engine::Task<>> m_parentGate;
    std::optional<Engine::Task<>> m_initialization;
    std::optional<Engine::Task<>> m_experiments;
    std::shared_ptr<Family::SettingsActionManager> m_settingsActionManager;
};

} // namespace Family
