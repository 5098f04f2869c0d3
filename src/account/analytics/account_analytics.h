#pragma once

#include "account/session/login_access_controller.h"
#include "account/session/user_type_manager.h"
#include "engine/scenes/scene_object.h"
#include "engine/ui/controls.h"
#include "foundation/accessibility/accessibility_manager.h"
#include "foundation/analytics/analytics.h"
#include "foundation/analytics/web/web_service.h"
#include "foundation/core/standalone_scriptable_installer.h"
#include "foundation/scenes/scene_field.h"
#include "localisation/menu/locale_selection_menu.h"
#include "profiles/model/profile_manager.h"

namespace Account::Diagnostics {
class DiagnosticsReporterViewController;
}

namespace Account::Analytics {

/// Turns what happens in the host into analytics: who signs in, which profiles come, go and are chosen, which listed
/// scenes load, and a start with the screen reader on.
class AnalyticsManager : public Engine::IInitializable, public Engine::IDisposable {
public:
    struct Settings {
        std::string apiKey;
        /// Sent as "app_name".
        std::string applicationName;
        /// The scenes whose loading is recorded.
        std::vector<Glimmerax::SceneContexts::SceneField> scenes;
    };

    /// Without an accessibility manager no start with the screen reader is recorded, and without a diagnostics
    /// reporter no report.
    AnalyticsManager(Glimmerax::Analytics::IAnalytics& analytics, IUserTypeManager& userTypeManager,
                     Brimlo::Profiles::IProfileManager& profileManager,
                     LoginAccess::ILoginAccessController& loginAccessController, Settings settings,
                     Glimmerax::Accessibility::AccessibilityManager* accessibilityManager = nullptr,
                     Diagnostics::DiagnosticsReporterViewController* diagnosticsReporter = nullptr);

    void Initialize() override;
    void Dispose() override;

private:
    /// A sign-out leaves the user's id and type in place.
    void ApplyUser(const LoginAccess::UserInfoPtr& user);
    void LogSceneIfListed(const std::string& scene);

    Glimmerax::Analytics::IAnalytics& m_analytics;
    IUserTypeManager& m_userTypeManager;
    Brimlo::Profiles::IProfileManager& m_profileManager;
    LoginAccess::ILoginAccessController& m_loginAccessController;
    Settings m_settings;
    Glimmerax::Accessibility::AccessibilityManager* m_accessibilityManager;
    Diagnostics::DiagnosticsReporterViewController* m_diagnosticsReporter;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// Binds the host's `IAnalytics`, unless an outer context has one, and its `AnalyticsManager`. As shipped the key and
/// the address are empty, and nothing is sent.
class AnalyticsScriptableInstaller : public Glimmerax::StandaloneScriptableInstallerBase {
public:
    struct InstallerSettings {
        /// Events go to the log instead.
        bool debug = false;
    };

    std::type_index GetComponentType() const override { return typeid(Glimmerax::Analytics::IAnalytics); }
    void Install(Engine::Container& container) override;

    InstallerSettings installerSettings;
    AnalyticsManager::Settings managerSettings;
    Glimmerax::Analytics::AmplitudeWeb::AmplitudeWebService::Settings amplitudeWebServiceSettings;
};

/// Records each language that a language menu of the scene is asked for.
class LocaleSelectionAnalyticsListener : public Engine::Component {
public:
    LocaleSelectionAnalyticsListener(Glimmerax::Analytics::IAnalytics& analytics,
                                     const Yarv::Glocalization::ILocaleSelectionMenu& localeSelectionMenu)
        : m_analytics(analytics), m_menu(localeSelectionMenu)
    {}

    void OnLocaleSelected(const std::string& cultureName) const;

private:
    void Start() override;
    void OnDestroy() override { m_selection.Dispose(); }

    Glimmerax::Analytics::IAnalytics& m_analytics;
    const Yarv::Glocalization::ILocaleSelectionMenu& m_menu;
    Engine::Subscription m_selection;
};

/// A button of a menu whose presses are recorded, with the names under which they are.
struct NavigationElement {
    /// What the press is recorded as; a screen's names are those of its items.
    std::string name;
    /// The part of the menu that it belongs to.
    std::string groupName;
    Engine::Button component;
};

/// Records the presses of the listed buttons of a scene's menus as "Navigate Menu".
class NavigationAnalyticsController : public Engine::Component {
public:
    NavigationAnalyticsController(Glimmerax::Analytics::IAnalytics& analytics, std::string sceneName,
                                  std::vector<NavigationElement> buttons)
        : m_analytics(analytics), m_sceneName(std::move(sceneName)), m_buttons(std::move(buttons))
    {}

    void LogNavigationAnalyticEvent(const NavigationElement& element) const;

private:
    void Start() override;
    void OnDestroy() override { m_clicks.clear(); }

    Glimmerax::Analytics::IAnalytics& m_analytics;
    std::string m_sceneName;
    std::vector<NavigationElement> m_buttons;
    std::vector<Engine::Subscription> m_clicks;
};

/// The user type as analytics names it.
std::string UserTypeName(UserType userType);

} // namespace Account::Analytics
