/*
 * Supplies the starting user properties, and converts, prints and stores analytics values.
 */
#include "foundation/analytics/analytics.h"

#include "foundation/platform/app_info_utility.h"

#include <fmt/format.h>

namespace Glimmerax::Analytics {

std::vector<std::pair<std::string, UserPropertyValue>> DefaultUserProperties(const std::string& appName)
{
    // The platform does not tell which store, if any, installed the program.
    return {{"app_name", appName},
            {"app_version", Engine::Application::Version()},
            {"app_identifier", Engine::Application::Identifier()},
            {"app_installer_name", ""},
            {"app_install_mode", "Unknown"},
            {"app_bundle_id", AppInfoUtility::GetBundleId()},
            {"app_full_version", AppInfoUtility::GetFullVersion()},
            {"app_is_debug_build", AppInfoUtility::IsDebugBuild}};
}

AnalyticsValue ToAnalyticsValue(const UserPropertyValue& value)
{
    // Each alternative of `UserPropertyValue` is also one of `AnalyticsValue`, so the type carries
    // over: a `bool` stays a `bool` and later prints as "True", not as 1.
    return std::visit([](const auto& content) { return AnalyticsValue{content}; }, value);
}

std::string ToText(const AnalyticsValue& value)
{
    // The empty value and `bool` get words of their own, since `fmt` would write "true" in lower
    // case. A plain `{}` ignores the locale, so 0.5 keeps its point.
    const auto write = []<class T>(const T& content) -> std::string {
        if constexpr (std::is_same_v<T, std::monostate>)
            return "null";
        else if constexpr (std::is_same_v<T, bool>)
            return content ? "True" : "False";
        else
            return fmt::format("{}", content);
    };
    return std::visit(write, value);
}

void SetProperty(AnalyticsProperties& properties, const std::string& name, AnalyticsValue value)
{
    // This search keeps names unique and the order stable: setting a to 3 in {a=1, b=2} gives
    // {a=3, b=2}, while a new c goes to the end.
    const auto found = std::ranges::find(properties, name, &AnalyticsProperties::value_type::first);
    if (found == properties.end())
        properties.emplace_back(name, std::move(value));
    else
        found->second = std::move(value);
}

} // namespace Glimmerax::Analytics
