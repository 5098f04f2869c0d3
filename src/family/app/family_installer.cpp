/*
 * Builds the family host step by step and hands the finished manager to the caller. `Install`
 * first settles the settings and the backend environment, then the log, the diagnostics and the
 * session, then the login and profile services, and last the analytics and the helpers that read
 * what came before. The environment chosen at the start decides between stub and real services and
 * whether the stored session survives. Steps share the manager, and clean-up work is queued in its
 * `Disposables`, so moving a step means checking what it reads from earlier ones.
 */
#include "family/app/family_installer.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "family/abtesting/ab_test_manager.h"
#include "family/analytics/analytics_handlers.h"
#include "family/app/test_settings.h"
#include "family/family_store.h"
#include "family/gates/internet_gate.h"
#include "family/localisation/localization_provider.h"
#include "family/login/login_access_stub.h"
#include "family/login/login_installer.h"
#include "family/login/login_service.h"
#include "family/milestones/brimlo_event_manager.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/orientation/ui_compatibility_manager.h"
#include "family/service/family_service_stub.h"
#include "family/support/diagnostics.h"
#include "foundation/analytics/debug_log_analytics.h"
#include "foundation/platform/app_info_utility.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <ranges>

namespace Family {

using namespace Engine;
namespace AppInfoUtility = Glimmerax::Analytics::AppInfoUtility;

namespace {

/// The launch link's parameter names, in their order, with neither values nor anything else of the link.
std::vector<std::string> LaunchParameterNames(const std::string& link)
{
    std::vector<std::string> names;
    const auto query = link.find('?');
    // A link without a question mark has no parameters, so the list is empty.
    if (query == std::string::npos)
        return names;
    const auto end = link.find('#', query);
    const auto text = std::string_view{link}.substr(query + 1, end == std::string::npos ? end : end - query - 1);
    for (const auto part : std::views::split(text, '&')) {
        const std::string_view pair{part.begin(), part.end()};
        // A part without an equals sign is a name as a whole, since `substr` with npos keeps
        // everything. A part such as "=x" has an empty name and is dropped, so the example above
        // gives "user" and "flag".
        if (const auto name = pair.substr(0, pair.find('=')); !name.empty())
            names.emplace_back(name);
    }
    return names;
}

/// The link as far as it names what it opens: its values may hold an account's id, so they stay out of the log.
std::string LaunchLinkForLog(const std::string& link)
{
    if (link.empty())
        return "none";
    const auto names = LaunchParameterNames(link);
    const auto address = link.substr(0, std::min(link.find('?'), link.find('#')));
    return names.empty() ? address : fmt::format("{} with {}", address, fmt::join(names, ", "));
}

/// Says which of the link's parameters the family host does not know, and so ignores.
void LogUnknownLaunchParameters(const std::string& link)
{
    static constexpr std::array known{DeepLinkParameters::ReferrerApp,
                                      DeepLinkParameters::ReferrerProfile,
                                      DeepLinkParameters::TestDomain,
                                      DeepLinkParameters::UserId,
                                      DeepLinkParameters::DeleteSharedLoginData,
                                      DeepLinkParameters::EnableQAGUI,
                                      DeepLinkParameters::DeleteDeviceSecret,
                                      DeepLinkParameters::SendDiagnostics,
                                      DeepLinkParameters::BypassSharedLoginStorage};
    for (const auto& name : LaunchParameterNames(link)) {
        // Both sides are lowered before comparing, so a difference in letter case alone raises no
        // warning. A parameter that the host learns to read must be added to `known`, or it is
        // reported here as ignored.
        if (std::ranges::none_of(known, [&](const char* member) { return ToLower(member) == ToLower(name); }))
            Log::Warning("The launch link's parameter \"" + name +
                         "\" means nothing to the family host, which ignores it");
    }
}

/// The product's copy, with copies of its backend settings; the environment is the product's unless a tester's
/// launch link names a known one while the testers' tools are on.
std::shared_ptr<BrimloFamilyProductSettings> InstallSettings(const ProductSettingsSource& productSettings,
                                                             bool& clearSession)
{
    // An empty source counts the same as one that returns null: both end in the exception below,
    // before anything is dereferenced.
    const auto asset = productSettings ? productSettings() : nullptr;
    if (!asset || !asset->backendSettings || !asset->profileSystemInstaller)
        throw InvalidOperationException{
            "No settings found with resource path BrimloFamilyProductSettings, or they lack the backend or profiles"};
    auto settings = std::make_shared<BrimloFamilyProductSettings>(*asset);
    // Copying the settings copies only the pointer to the backend settings. This second copy keeps
    // changes made to them here from reaching the product's own object.
    settings->backendSettings = std::make_shared<BackendSettings>(*asset->backendSettings);
    // The product's own choice is remembered for the fallback further down. The environment is
    // then decided in rising priority: the product, the test settings, the launch link.
    const auto configured = settings->GetBackendEnvironment();
    auto environment = configured;
    if (const auto& test = settings->testSettings; test && test->TestEnvironment) {
        // A fresh start asked for by the test settings is added to what the caller passed in and
        // never takes a true back.
        clearSession = clearSession || test->freshStart;
        environment = test->backendEnvironment;
        settings->profileSystemInstaller->syncMode = test->profileSystemInstallationSyncMode;
    }
    if (const auto domain = AppInfoUtility::ExtractLaunchParameter(DeepLinkParameters::TestDomain);
        domain && !domain->empty()) {
        const auto named = ParseBackendEnvironment(*domain);
        // The tools switch is checked before the name, so with the tools off even a known name
        // changes nothing. An empty value is skipped above without a warning.
        if (!settings->qaToolsEnabled)
            Log::Warning("A launch link asks for another backend, but the testers' tools are off");
        else if (!named)
            Log::Warning("A launch link names an unknown backend, which is ignored");
        else
            environment = *named;
    }
    settings->SetBackendEnvironment(environment);
    // Only an environment that differs from the product's falls back here. When the product's own
    // one has no token endpoint, it passes this point and `Install` throws for it. The stub is
    // exempt because it is allowed to have no addresses.
    if (environment != configured && environment != BackendEnvironment::stub &&
        settings->backendSettings->oauthSettings.tokenEndpoint.empty()) {
        Log::Warning(fmt::format("The testers ask for the backend {}, which has no addresses here, so {} stays",
                                 NameOf(environment), NameOf(configured)));
        environment = configured;
        settings->SetBackendEnvironment(environment);
    }
    Log::Info(fmt::format("{}: {}", "ConfigureBackendEnvironment", NameOf(environment)));
    const auto& link = Application::LaunchUrl();
    Log::Info(fmt::format("ConfigureReferrer app:{}   profile:{}    launch link: {}",
                          AppInfoUtility::ExtractLaunchParameter(DeepLinkParameters::ReferrerApp).value_or(""),
                          AppInfoUtility::ExtractLaunchParameter(DeepLinkParameters::ReferrerProfile).value_or(""),
                          LaunchLinkForLog(link)));
    LogUnknownLaunchParameters(link);
    return settings;
}

/// Loads the session, wipes it for another backend, gives it its default id and stamps the backend into it.
std::shared_ptr<Session> InstallSession(BrimloFamilyManager& manager,
                                        const std::shared_ptr<Yarv::Persistence::IDataStorage>& store,
                                        bool clearSession)
{
    auto session = std::make_shared<Session>(store);
    // The environment was settled by `InstallSettings`, so this compares the last run's stamp with
    // the final choice of this run.
    const auto environment = manager.Settings->GetBackendEnvironment();
    // A record that cannot be read tells of no other backend: the family's profiles and saves stay.
    const bool fresh = clearSession || (!session->Unreadable() && session->Data.backendEnvironment != environment);
    if (session->Unreadable())
        Log::Warning("The family session could not be read; the family's data is kept and the sign-in starts anew");
    Log::Info(fmt::format("brimlo Family Installing. Fresh session {}, backend environment {}",
                          fresh ? "True" : "False", NameOf(environment)));
    // The old stamp is logged before the wipe, because `Session.backendEnvironment` is part of
    // what the wipe deletes.
    if (fresh) {
        const auto* test = manager.Settings->testSettings.get();
        Log::Info(fmt::format("Brimlo Family Cleaning Session Data: TestSettings.TestEnvironment {},"
                              "TestSettings.freshStart {}, TestSettings.backendEnvironment {} "
                              "Session.backendEnvironment {}",
                              test && test->TestEnvironment ? "True" : "False",
                              test && test->freshStart ? "True" : "False",
                              NameOf(test ? test->backendEnvironment : BackendEnvironment::production),
                              NameOf(session->Data.backendEnvironment)));
        // The whole store is emptied, not just the session's record, so everything else kept in it
        // goes too. The session is then saved anew, before the default id and the new stamp are
        // set below.
        store->DeleteAll();
        session->Delete();
        session->Save();
        // This function is no coroutine and cannot await the product's command: it starts it and
        // the installation goes on.
        if (const auto clear = manager.Settings->clearDataCommand)
            clear->Execute().OnDone([] {});
    }
    // An id that was stored before is kept, so it stays the same from start to start. That matters
    // to `ABTestManager`, which is given this id further down.
    if (session->Data.defaultUserId.empty())
        session->Data.GenerateDefaultUserId();
    // The stamp lets the next start tell whether the backend changed. A session stamped production
    // that starts with stub is wiped and stamped stub; the next stub start finds them equal and
    // keeps the data, and going back to production wipes again.
    session->Data.backendEnvironment = environment;
    session->Save();
    return session;
}

/// The product's file log, "debugger.log" in its folder under the program's data, written from now on.
void InstallLogger(BrimloFamilyManager& manager)
{
    namespace Logs = Glimmerax::Diagnostics::Logs;
    const auto& settings = *manager.Settings;
    // With the logger switched off, `Logger` and `LogAppenders` stay as they were, so their users
    // must expect no logger.
    if (!settings.loggerEnabled)
        return;
    auto file = std::make_shared<Logs::FileLogger>(Logs::FileLogger::Settings{
        .filePath = Application::PersistentDataPath() / settings.fileLoggerSettings.filePath / "debugger.log",
        .maxSize = settings.fileLoggerSettings.maxSize});
    file->Initialize();
    // The logger below receives the appender as a raw pointer, so this shared pointer is what
    // keeps the file logger alive for it.
    manager.LogAppenders = {file};
    manager.Logger = std::make_shared<Logs::ApplicationLogger>(std::vector<Logs::ILogAppender*>{file.get()},
                                                               settings.applicationLoggerSettings);
    manager.Logger->Initialize();
    manager.Disposables.push_back([logger = manager.Logger] { logger->Dispose(); });
}

} // namespace

bool BrimloFamilyInstaller::LaunchParamPresent(const std::string& name)
{
    return ToLower(Application::LaunchUrl()).find(ToLower(name) + "=true") != std::string::npos;
}

/// The diagnostics report of the log folder and its sender, and the testers' links.
void InstallDiagnostics(BrimloFamilyManager& manager)
{
    namespace Reports = Glimmerax::Diagnostics::Reports;
    struct Reporting {
        explicit Reporting(const BrimloFamilyProductSettings& settings, std::string endPoint)
            : builder(settings.diagnosticsFolderReportBuilderSettings),
              reporter({.endPoint = std::move(endPoint)}, builder)
        {}
        // Members are built in the order of their declaration, and the reporter is built from the
        // builder, so the builder has to stand first.
        DiagnosticsFolderReportBuilder builder;
        Reports::DiagnosticsReporter reporter;
    };
    // An address in the product's reporter settings wins; the one of the chosen backend serves
    // when that is empty.
    auto endPoint = manager.Settings->diagnosticsReporterSettings.endPoint;
    if (endPoint.empty())
        endPoint = manager.GetBackendSettings().diagnosticsEndPoint;
    const auto reporting = std::make_shared<Reporting>(*manager.Settings, std::move(endPoint));
    // This pointer shows the reporter but shares ownership of the whole `Reporting`, so the
    // builder lives as long as anyone holds the reporter.
    manager.DiagnosticsReporter = std::shared_ptr<Reports::DiagnosticsReporter>(reporting, &reporting->reporter);
    manager.Diagnostics = std::make_shared<DiagnosticsManager>(manager.DiagnosticsReporter);
    manager.DeepLinkManager->AddListener(std::make_shared<SendDiagnosticsListener>());
    manager.DeepLinkManager->AddListener(std::make_shared<QADeepLinkListener>());
}

std::unique_ptr<BrimloFamilyManager> BrimloFamilyInstaller::Install(const ProductSettingsSource& productSettings)
{
    // The static pointer doubles as the mark that a host exists, so a second call returns before
    // it opens the store or reads the settings.
    if (BrimloFamilyManager::Instance)
        return nullptr;
    auto manager = std::make_unique<BrimloFamilyManager>();
    // The instance is published before the steps run. If one of them throws, the unique pointer
    // destroys the manager, whose destructor runs the disposers queued so far and clears the
    // instance, so a later call can try again.
    BrimloFamilyManager::Instance = manager.get();
    const auto store = OpenFamilyStore();

    bool clearSession = false;
    manager->Settings = InstallSettings(productSettings, clearSession);
    InstallLogger(*manager);
    manager->DeepLinkManager = std::make_shared<com::brimlo::deeplink::DeepLinkManager>();
    manager->Disposables.push_back([links = manager->DeepLinkManager] { links->Dispose(); });
    InstallDiagnostics(*manager);
    const bool stubEnvironment = manager->Settings->GetBackendEnvironment() == BackendEnvironment::stub;
    // This stands before `InstallSession`, so a start that has no backend to talk to fails without
    // wiping the stored session.
    if (!stubEnvironment && manager->GetBackendSettings().oauthSettings.tokenEndpoint.empty())
        throw NotSupportedException{"The family backend has no addresses: name its services with --services"};
    manager->session = InstallSession(*manager, store, clearSession);
    // The stub environment needs no network; the others ask the device each time.
    if (stubEnvironment)
        manager->internetReachable = [] { return true; };
    else
        manager->internetReachable = [] { return Device().NetworkReachable(); };
    manager->screenOrientation = std::make_shared<ScreenOrientationUtility>(
        manager->Settings->orientationSettings.value_or(OrientationSettings{}));
    const auto tracking =
        manager->Settings->XBrimloTracking(Application::Version(), manager->screenOrientation->GetDeviceType());

    Log::Info("InstallLoginAccessProxy");
    // The proxy exists before its implementation, so the services built in between can already
    // hold it. The stub branch below fills it in with `SetImplementation`.
    manager->LoginAccessController = std::make_shared<Login::LoginAccessControllerProxy>();
    manager->DeepLinkManager->AddListener(std::make_shared<DeleteDeviceSecretListener>());
    // The subscription is made before an implementation is set, so that a signer announced at that
    // moment reaches the diagnostics reporter. The shared pointer lets the disposer own the
    // subscription beyond this function.
    auto signers =
        std::make_shared<Engine::Subscription>(manager->LoginAccessController->OnAuthenticatorSet().Subscribe(
            [reporter = manager->DiagnosticsReporter](Glimmerax::IAuthenticator* signer) {
                reporter->SetAuthenticator(signer);
            }));
    manager->Disposables.push_back([signers] { signers->Dispose(); });
    if (stubEnvironment)
        manager->Service = std::make_shared<BrimloFamilyServiceStub>(manager->GetBackendSettings().stub.token);
    else
        LoginInstaller::InstallFamilyService(*manager, tracking);

    manager->ProfileSystemInstaller = manager->Settings->profileSystemInstaller;
    manager->ProfileSystemInstaller->Install(*manager, store);

    // This second choice by environment follows the profile system's installation, unlike the one
    // for `Service` above, which precedes it.
    if (stubEnvironment) {
        const auto& test = manager->Settings->testSettings;
        const auto sharedLogins =
            std::make_shared<SharedLoginStorageStub>(test ? test->sharedLoginJsonUsersList : std::string{});
        auto controller = std::make_shared<Login::LoginAccessControllerStub>(sharedLogins, *manager->session,
                                                                             manager->GetBackendSettings().stub.token);
        controller->AdditionalHeadersParameters()["X-Brimlo-Tracking"] = tracking;
        manager->LoginAccessController->SetImplementation(controller);
    } else {
        LoginInstaller::InstallLoginAccessController(*manager, tracking);
    }

    manager->Analytics = std::make_shared<Glimmerax::Analytics::DebugLogAnalytics>();
    const auto& test = manager->Settings->testSettings;
    // The test key needs test settings, their environment switch and `useTestAnalytics` together;
    // if one is missing, the product's key is used.
    manager->Analytics->Initialize(test && test->TestEnvironment && test->useTestAnalytics
                                       ? test->analyticsTestAPIKey
                                       : manager->Settings->AnalyticsAPIKey(),
                                   manager->Settings->brimloAppName);
    // The gate, the login service and the event manager receive the manager itself. It lives on
    // the heap, so its address still holds after the unique pointer is returned.
    manager->internetGate = std::make_shared<InternetGate>(*manager);
    manager->loginService = std::make_shared<LoginService>(*manager);
    manager->BrimloEventManager =
        std::make_shared<Events::BrimloEventManager>(manager.get(), manager->GetBackendSettings().brimloEventEndPoint);
    manager->LocalizationProvider =
        std::make_shared<Localization::LocalizationProvider>("BrimloFamily", manager->Settings->projectLocaleFilter);
    // The function holds a raw pointer to the provider that the manager owns. Whoever replaces
    // `LocalizationProvider` must set `localizedText` again, or it may point to a dead object.
    manager->localizedText = [provider = manager->LocalizationProvider.get()](const std::string& key) {
        return provider->LocalizeText(key);
    };

    // `ProfileManager` is dereferenced here, so it must have been set by the steps above. The
    // setters are held by their disposers alone, which keeps them alive and at a fixed address for
    // their callbacks until the manager is destroyed.
    const auto profileId =
        std::make_shared<Analytics::AnalyticsProfileIdSetter>(*manager->ProfileManager, manager->Analytics);
    const auto userId = std::make_shared<Analytics::AnalyticsUserIdSetter>(*manager->session, manager->Analytics);
    manager->Disposables.push_back([profileId] { profileId->Dispose(); });
    manager->Disposables.push_back([userId] { userId->Dispose(); });
    manager->ABTestManager = std::make_shared<ABTests::ABTestManager>(
        manager->Analytics, store, manager->Settings->backendSettings->splitToolEndPoint,
        [session = manager->session] { return session->Data.defaultUserId; });
    manager->uiCompatibilityManager = std::make_shared<UICompatibilityManager>(
        manager->Settings->beforeShowUIModalCommand, manager->Settings->afterClosingUIModalCommand);
    return manager;
}

} // namespace Family
