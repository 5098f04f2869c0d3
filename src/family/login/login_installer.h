#pragma once

#include "family/family.h"
#include "foundation/platform/browser.h"
#include "foundation/signin/loopback_redirect_listener.h"

#include <string>

namespace Family {

class BrimloFamilyManager;

/// How the family sign-in reaches its user on this device.
struct LoginInstallOptions {
    /// The redirect of a browser sign-in comes to 127.0.0.1, as on a desktop.
    Glimmerax::SignIn::LoopbackRedirectSettings loopback{.port = 0};
    /// Null for the program's browser.
    std::shared_ptr<Brimlo::Browser::IBrowser> browser;
};

namespace LoginInstaller {

/// The family service over HTTP, signed through the manager's login access proxy; its token exchange clears the
/// device's list or the session when the backend refuses the saved credentials for good.
void InstallFamilyService(BrimloFamilyManager& manager, const std::string& xBrimloTracking);
/// The OAuth client and the login access controller, plugged into the manager's proxy, with the device-wide list in
/// the product's file.
void InstallLoginAccessController(BrimloFamilyManager& manager, const std::string& xBrimloTracking,
                                  LoginInstallOptions options = {});

} // namespace LoginInstaller
} // namespace Family
