#pragma once

#include "account/session/login_access_controller.h"
#include "account/session/user_type_manager.h"
#include "foundation/accessibility/accessibility_manager.h"
#include "foundation/analytics/analytics.h"
#include "foundation/analytics/web/web_service.h"
#include "foundation/core/standalone_scriptable_installer.h"
#include "foundation/scenes/scene_field.h"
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

/// The user type as analytics names it.
std::string UserTypeName(UserType userType);

} // namespace Account::Analytics
