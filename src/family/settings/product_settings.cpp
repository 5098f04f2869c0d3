/*
 * Answers product-wide questions of the family host: the environment, the matching analytics key
 * and the tracking text. The environment is kept in the backend settings and passed through, so
 * those have to be set before it or the key is asked for.
 */
#include "family/settings/product_settings.h"

#include "engine/errors.h"

#include <fmt/format.h>

namespace Family {

namespace {

// The one place where the backend settings are reached, so that missing ones give a clear error
// instead of a null access.
BackendSettings& Backend(const BrimloFamilyProductSettings& settings)
{
    if (!settings.backendSettings)
        throw Engine::InvalidOperationException{"The family product settings have no backend settings"};
    return *settings.backendSettings;
}

/// Phones and tablets name themselves; every other platform is the desktop.
constexpr const char* PlatformName = "Editor";

} // namespace

BackendEnvironment BrimloFamilyProductSettings::GetBackendEnvironment() const
{
    return Backend(*this).GetBackendEnvironment();
}

void BrimloFamilyProductSettings::SetBackendEnvironment(BackendEnvironment environment)
{
    Backend(*this).SetBackendEnvironment(environment);
}

const std::string& BrimloFamilyProductSettings::AnalyticsAPIKey() const
{
    // The four environments other than production share the experimental key.
    return GetBackendEnvironment() == BackendEnvironment::production ? analyticsProductionAPIKey
                                                                     : analyticsExperimentalAPIKey;
}

const std::string& BrimloFamilyProductSettings::XBrimloTracking(const std::string& appVersion, DeviceType device)
{
    // The text is built once. Later calls return it whatever their arguments, and the parameters
    // are not appended a second time.
    if (!xBrimloTracking.empty())
        return xBrimloTracking;
    xBrimloTrackingParameters.push_back({"Platform", PlatformName});
    xBrimloTrackingParameters.push_back({"AppVersion", appVersion});
    xBrimloTrackingParameters.push_back({"AppName", brimloAppName});
    xBrimloTrackingParameters.push_back({"DeviceType", device == DeviceType::Phone ? "phone" : "tablet"});
    std::vector<std::string> pairs;
    pairs.reserve(xBrimloTrackingParameters.size());
    for (const auto& pair : xBrimloTrackingParameters)
        pairs.push_back(pair.Key + "/" + pair.Value);
    // Parameters already in the list come first, then for instance
    // "Platform/Editor;AppVersion/1.2" and the rest, parted by semicolons.
    xBrimloTracking = fmt::to_string(fmt::join(pairs, ";"));
    return xBrimloTracking;
}

} // namespace Family
