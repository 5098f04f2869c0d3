/*
 * Builds the family service and the login controller and ties both to the manager's proxy. The
 * service holds the proxy and not the controller, so it can be made before the controller exists.
 * InstallLoginAccessController then makes the controller from the settings, profiles and session
 * of the manager and plugs it into that proxy. The manager must already have its proxy before
 * either function runs.
 */
#include "family/login/login_installer.h"

#include "family/app/family_installer.h"
#include "family/app/family_manager.h"
#include "family/login/access_controller.h"
#include "family/login/shared_login_file.h"
#include "family/service/family_service_backend.h"

namespace Family::LoginInstaller {

namespace {
/// Seconds for the token exchange and the stub accounts.
constexpr int FamilyServiceTimeout = 20;
constexpr const char* TrackingHeader = "X-Brimlo-Tracking";
} // namespace

void InstallFamilyService(BrimloFamilyManager& manager, const std::string& xBrimloTracking)
{
    auto& backend = manager.GetBackendSettings();
    // The cleanup handlers below capture these plain pointers, which keep nothing alive, so the
    // proxy and the session must still exist whenever a handler runs.
    auto* proxy = manager.LoginAccessController.get();
    auto* session = manager.session.get();
    manager.Service = std::make_shared<BrimloFamilyServiceBackend>(
        backend, *proxy, xBrimloTracking, backend.oauthSettings, FamilyServiceTimeout,
        // The list is cleared as soon as no other app holds it; the refusal is told meanwhile.
        SharedLoginCleanup{[proxy] { proxy->ClearSharedKeystore(); }, [session] { session->Delete(); }});
}

void InstallLoginAccessController(BrimloFamilyManager& manager, const std::string& xBrimloTracking,
                                  LoginInstallOptions options)
{
    auto& oauthSettings = manager.GetBackendSettings().oauthSettings;
    // The web login puts its page into the settings before each attempt.
    auto oauth = std::make_shared<OAuth::OAuthManager>(
        [backend = manager.Settings->backendSettings] { return backend->oauthSettings; },
        OAuth::OAuthOptions{.loopback = options.loopback, .browser = options.browser});
    const auto& file = manager.Settings->sharedLoginFile;
    // An empty setting selects the default path; otherwise its text is used as the path.
    auto sharedLogins = std::make_shared<SharedLoginFileStorage>(file.empty() ? SharedLoginFileStorage::DefaultPath()
                                                                              : std::filesystem::path{file});
    // The browser is moved only here, after the sign-in options above took their copy of it.
    auto controller = std::make_shared<Login::LoginAccessController>(
        oauthSettings, std::move(oauth), std::move(sharedLogins), manager.ProfileManager, manager.session,
        manager.ProfileStateManagerFactory,
        BrimloFamilyInstaller::LaunchParamPresent(DeepLinkParameters::BypassSharedLoginStorage),
        std::move(options.browser));
    // Done before the controller is plugged in, so the header is in place by the first call
    // through the proxy, and while this pointer still holds the controller.
    controller->AdditionalHeadersParameters()[TrackingHeader] = xBrimloTracking;
    manager.LoginAccessController->SetImplementation(std::move(controller));
}

} // namespace Family::LoginInstaller
