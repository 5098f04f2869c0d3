#pragma once

#include "engine/screen.h"
#include "family/settings/backend_settings.h"
#include "family/settings/device_type.h"
#include "foundation/diagnostics/application_logger.h"
#include "foundation/diagnostics/diagnostics_reporter.h"
#include "foundation/diagnostics/file_logger.h"
#include "foundation/diagnostics/report_builder.h"
#include "foundation/scenes/commands.h"

#include <memory>
#include <optional>

namespace Family {

namespace Profiles {
class ProfileSystemInstaller;
}
class ProjectLocaleFilter;
struct TestSettings;

/// The screen orientation of a product, as the engine's screen takes it.
using ScreenOrientation = Glimmerax::Engine::Screen::Orientation;

/// The orientation that the family host puts back after its own portrait screens.
struct OrientationSettings {
    ScreenOrientation screenOrientation = ScreenOrientation::AutoRotation;
    bool autorotateToLandscapeLeftAllowed = true;
    bool autorotateToLandscapeRightAllowed = true;
    bool autorotateToPortraitAllowed = false;
    bool autorotateToPortraitUpsideDownAllowed = false;
};

/// One extra "Key/Value" pair of the tracking header.
struct TrackingPair {
    std::string Key;
    std::string Value;
};

/// How one product talks to the family backend and how the host behaves around it. The host works on its own copy.
struct BrimloFamilyProductSettings {
    std::string brimloAppName;
    std::shared_ptr<BackendSettings> backendSettings;
    std::shared_ptr<Profiles::ProfileSystemInstaller> profileSystemInstaller;
    /// The game's own data goes with a wiped session.
    std::shared_ptr<Glimmerax::Commands::ICommand> clearDataCommand;
    bool showAppsHubAtStart = false;
    bool logoutEnabled = true;
    bool deleteAccountEnabled = false;
    std::int32_t sessionsBeforeShowingAppsHub = 0;
    std::shared_ptr<ProjectLocaleFilter> projectLocaleFilter;
    std::shared_ptr<Glimmerax::Commands::ICommand> beforeShowUIModalCommand;
    std::shared_ptr<Glimmerax::Commands::ICommand> afterClosingUIModalCommand;
    std::optional<OrientationSettings> orientationSettings;
    std::string analyticsProductionAPIKey;
    std::string analyticsExperimentalAPIKey;
    std::vector<TrackingPair> xBrimloTrackingParameters;
    std::string oauthClientIdMobile;
    std::string oauthRedirectUriMobile;
    /// The device-wide list of the maker's apps' accounts on a desktop; empty for the user's data folder's.
    std::string sharedLoginFile;
    bool quickGameProfileOnFocusEnabled = false;
    std::vector<std::string> quickMenuLauncherUnaffectedScenes;
    std::string googleAuthWebClientId;
    /// Empty as shipped, so that no report leaves the machine until a product names its service.
    Glimmerax::Diagnostics::Reports::DiagnosticsReporter::Settings diagnosticsReporterSettings;
    /// The report zips the log's folder, where the saves lie too; the session and a damaged copy of it, which hold
    /// the family's tokens, lie outside it.
    Glimmerax::Diagnostics::Reports::DiagnosticsFolderReportBuilder::Settings diagnosticsFolderReportBuilderSettings{
        .sourceFolder = "data"};
    bool loggerEnabled = true;
    Glimmerax::Diagnostics::Logs::ApplicationLogger::Settings applicationLoggerSettings;
    Glimmerax::Diagnostics::Logs::FileLogger::Settings fileLoggerSettings{.filePath = "data",
                                                                          .maxSize = 8 * 1024 * 1024};
    /// Set by a product to send a header of its own; otherwise the first read builds and keeps it.
    std::string xBrimloTracking;
    /// The testers' launch links (another backend, clearing the device's logins or its secret, diagnostics) count
    /// only with this on.
    bool qaToolsEnabled = false;
    /// The testers' start screen's picks; none without the testers' tools.
    std::shared_ptr<TestSettings> testSettings;
    /// On a desktop, the link schemes of the maker's apps that count as installed besides those that the desktop has
    /// a handler for.
    std::vector<std::string> appsInstalledOnDesktop;

    BackendEnvironment GetBackendEnvironment() const;
    /// Also rewrites the backend's addresses.
    void SetBackendEnvironment(BackendEnvironment environment);
    const std::string& AnalyticsAPIKey() const;
    /// The "X-Brimlo-Tracking" header: the product's pairs, then platform, version, app name and device type.
    const std::string& XBrimloTracking(const std::string& appVersion, DeviceType device);
};

/// The names of the launch and deep-link parameters that the family host reads.
namespace DeepLinkParameters {
inline constexpr const char* ReferrerApp = "referrerApp";
inline constexpr const char* ReferrerProfile = "referrerProfile";
inline constexpr const char* TestDomain = "testDomain";
inline constexpr const char* UserId = "userId";
inline constexpr const char* DeleteSharedLoginData = "deleteSharedLoginData";
inline constexpr const char* EnableQAGUI = "QA";
inline constexpr const char* DeleteDeviceSecret = "DeleteDeviceSecret";
inline constexpr const char* SendDiagnostics = "send-diagnostics";
inline constexpr const char* BypassSharedLoginStorage = "bypass-sls";
} // namespace DeepLinkParameters

} // namespace Family
