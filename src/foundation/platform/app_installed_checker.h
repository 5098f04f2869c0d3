#pragma once

#include <string>

namespace Yarv::AppsInstalled::AppInstalledChecker {

/// False after any failure, and anywhere but on Android.
bool IsAppInstalled(const std::string& bundleID);

} // namespace Yarv::AppsInstalled::AppInstalledChecker
