/*
 * Turns sign-ins, profile changes, scene loads, language choices and menu presses into analytics
 * events and user properties. The installer chooses where they go, to an outer analytics, the log
 * or the web service, and binds the manager that feeds its own choice. The manager first records
 * what is already true when it starts, then subscribes for what changes later. The two scene
 * components do the same work for a menu, between Start and OnDestroy. All the callbacks capture
 * their owner, so the stored subscriptions have to end before it does.
 */
#include "account/analytics/account_analytics.h"

#include "account/analytics/account_diagnostics.h"
#include "account/app/host_storage.h"
#include "engine/log.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/analytics/debug_log_analytics.h"
#include "foundation/analytics/web/unsent_event_storer.h"
#include "foundation/analytics/web/web_analytics.h"
#include "foundation/core/type_names.h"

namespace Account::Analytics {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Glimmerax::Analytics::IAnalytics;
namespace Web = Glimmerax::Analytics::AmplitudeWeb;

std::string UserTypeName(UserType userType)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a type is added. A value outside the three names falls through and is sent as its
    // number, 9 as "9" for example. Crash metadata and diagnostics reports use the same names.
    switch (userType) {
    case UserType::Student: return "Student";
    case UserType::Teacher: return "Teacher";
    case UserType::Parent: return "Parent";
    }
    return std::to_string(static_cast<int>(userType));
}

AnalyticsManager::AnalyticsManager(IAnalytics& analytics, IUserTypeManager& userTypeManager,
                                   Brimlo::Profiles::IProfileManager& profileManager,
                                   LoginAccess::ILoginAccessController& loginAccessController, Settings settings,
                                   Glimmerax::Accessibility::AccessibilityManager* accessibilityManager,
                                   Diagnostics::DiagnosticsReporterViewController* diagnosticsReporter)
    : m_analytics(analytics),
      m_userTypeManager(userTypeManager),
      m_profileManager(profileManager),
      m_loginAccessController(loginAccessController),
      m_settings(std::move(settings)),
      m_accessibilityManager(accessibilityManager),
      m_diagnosticsReporter(diagnosticsReporter)
{}

void AnalyticsManager::Initialize()
{
    // Comes before anything is logged, since the calls below already send events and properties.
    m_analytics.Initialize(m_settings.apiKey, m_settings.applicationName);
    // A scene loaded before this point has raised its event already, and the subscription at the
    // end would miss it, so the active scene is recorded by hand. With no scene loaded there is no
    // active one to ask for.
    if (const auto active = Scenes().Loaded(); !active.empty())
        LogSceneIfListed(Scenes().Active().Name());
    // The subscription below tells of changes only, so a user who is already signed in is applied
    // here.
    ApplyUser(m_loginAccessController.CurrentUser());
    // Recorded only when a real accessibility manager, not its stub, is both enabled and active at
    // this moment; switching the screen reader on later is not a launch with it.
    if (m_accessibilityManager && !m_accessibilityManager->UseStub() && m_accessibilityManager->IsEnabled() &&
        m_accessibilityManager->IsActived())
        m_analytics.LogEvent("Launch With Accessibility");

    if (m_diagnosticsReporter)
        m_subscriptions.push_back(m_diagnosticsReporter->OnSendDiagnosticReport().Subscribe(
            [this] { m_analytics.LogEvent("Send Diagnostic Report"); }));
    m_subscriptions.push_back(m_loginAccessController.OnCurrentUserChanged().Subscribe(
        [this](const LoginAccess::UserInfoPtr& user) { ApplyUser(user); }));
    // The count is asked of the manager each time rather than kept here, so it cannot drift from
    // the profile list. Adding a profile works the same way.
    m_subscriptions.push_back(m_profileManager.OnRemoved().Subscribe([this](const ProfilePtr& profile) {
        m_analytics.SetUserProperty("profile_count", m_profileManager.Count());
        m_analytics.LogEvent("Remove Profile", {{"profile_name", profile->Nickname()}});
    }));
    m_subscriptions.push_back(m_profileManager.OnAdded().Subscribe([this](const ProfilePtr& profile) {
        m_analytics.SetUserProperty("profile_count", m_profileManager.Count());
        m_analytics.LogEvent("Add Profile", {{"profile_name", profile->Nickname()}});
    }));
    m_subscriptions.push_back(m_profileManager.OnSelected().Subscribe([this](const ProfilePtr& profile) {
        // A selection can be empty, when no profile is chosen. Nothing is sent then, and
        // "current_profile_name" keeps the last name.
        if (!profile)
            return;
        m_analytics.SetUserProperty("current_profile_name", profile->Nickname());
        m_analytics.LogEvent("Select Profile", {{"profile_name", profile->Nickname()}});
    }));
    m_subscriptions.push_back(
        Scenes().sceneLoaded.Subscribe([this](Scene& scene, LoadSceneMode) { LogSceneIfListed(scene.Name()); }));
}

void AnalyticsManager::Dispose()
{
    // Drops every subscription at once; none of the callbacks may run after the manager is gone,
    // as they reach it through this.
    m_subscriptions.clear();
}

void AnalyticsManager::ApplyUser(const LoginAccess::UserInfoPtr& user)
{
    if (!user)
        return;
    m_analytics.SetUserID(user->Id());
    // The type is not part of the user but is read from the type manager at this moment. A type
    // that is stored after the user has changed is therefore not sent until the user changes
    // again.
    m_analytics.SetUserProperty("user_type", UserTypeName(m_userTypeManager.GetUserType()));
}

void AnalyticsManager::LogSceneIfListed(const std::string& scene)
{
    // Compares whole names, so an empty list records no scene, and a scene that is listed twice is
    // still logged once per load.
    if (std::ranges::count(m_settings.scenes, scene, &Glimmerax::SceneContexts::SceneField::sceneName) > 0)
        m_analytics.LogEvent("Load Scene", {{"scene_name", scene}});
}

void LocaleSelectionAnalyticsListener::Start()
{
    m_selection =
        m_menu.OnLocaleSelected().Subscribe([this](const std::string& culture) { OnLocaleSelected(culture); });
}

void LocaleSelectionAnalyticsListener::OnLocaleSelected(const std::string& cultureName) const
{
    m_analytics.LogEvent("Select Locale", {{"culture_name", cultureName}});
}

void NavigationAnalyticsController::Start()
{
    // Each callback keeps a reference to its element inside m_buttons. The vector must not grow,
    // shrink or be reassigned after Start, or the references would dangle.
    for (const auto& element : m_buttons)
        m_clicks.push_back(element.component.OnClick([this, &element] { LogNavigationAnalyticEvent(element); }));
}

void NavigationAnalyticsController::LogNavigationAnalyticEvent(const NavigationElement& element) const
{
    m_analytics.LogEvent("Navigate Menu", {{"element_name", element.name},
                                           {"element_group_name", element.groupName},
                                           {"element_scene_name", m_sceneName}});
}

void AnalyticsScriptableInstaller::Install(Container& container)
{
    // An analytics that the container can already resolve ends the installation here, before the
    // manager is bound, so this installer then adds neither.
    if (auto* outer = container.TryResolve<IAnalytics>()) {
        Log::Info("Using outer analytics " + NameOf(typeid(*outer)));
        return;
    }
    if (installerSettings.debug) {
        container
            .Bind<Glimmerax::Analytics::DebugLogAnalytics>(
                [](Container&) { return std::make_shared<Glimmerax::Analytics::DebugLogAnalytics>(); })
            .As<IAnalytics>();
    } else {
        container.BindInstance(std::make_shared<Web::AmplitudeWebService>(amplitudeWebServiceSettings));
        container.Bind<Web::AmplitudeWebUnsentEventStorer>(
            [](Container& c) { return std::make_shared<Web::AmplitudeWebUnsentEventStorer>(HostStorage(c)); });
        container
            .Bind<Web::AmplitudeWebAnalytics>([](Container& c) {
                return std::make_shared<Web::AmplitudeWebAnalytics>(c.Resolve<Web::AmplitudeWebService>(),
                                                                    c.Resolve<Web::AmplitudeWebUnsentEventStorer>());
            })
            .As<IAnalytics>();
    }
    // The settings are copied into the factory, which may run after the installer has changed or
    // gone. The last two services are optional: TryResolve yields null where they are not bound,
    // and the manager then skips what depends on them.
    container.Bind<AnalyticsManager>([settings = managerSettings](Container& c) {
        return std::make_shared<AnalyticsManager>(c.Resolve<IAnalytics>(), c.Resolve<IUserTypeManager>(),
                                                  c.Resolve<Brimlo::Profiles::IProfileManager>(),
                                                  c.Resolve<LoginAccess::ILoginAccessController>(), settings,
                                                  c.TryResolve<Glimmerax::Accessibility::AccessibilityManager>(),
                                                  c.TryResolve<Diagnostics::DiagnosticsReporterViewController>());
    });
}

} // namespace Account::Analytics
