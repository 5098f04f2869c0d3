/*
 * Asks Android's package manager for a package and takes an exception as the answer no.
 */
#include "foundation/platform/app_installed_checker.h"

#include "foundation/platform/android.h"

namespace Yarv::AppsInstalled {

using namespace Glimmerax;

bool AppInstalledChecker::IsAppInstalled(const std::string& bundleID)
{
    constexpr int NoFlags = 0;
    Glimmerax::Engine::IAndroidBridge* android = Glimmerax::Engine::Device().Android();
    if (!android)
        return false;
    try {
        const auto packages = Android::CallForObject(android->CurrentActivity(), "getPackageManager");
        // The result is not needed: `getPackageInfo` throws for an unknown package, and
        // `CallForObject` throws for a null.
        Android::CallForObject(packages, "getPackageInfo", {bundleID, NoFlags});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Yarv::AppsInstalled
