/*
 * Turns each analytics call into one line of the info log, with values written by `ToText`.
 */
#include "foundation/analytics/debug_log_analytics.h"

#include "engine/log.h"

#include <fmt/format.h>

namespace Glimmerax::Analytics {

using Engine::Log::Info;

void DebugLogAnalytics::Initialize(const std::string&, const std::string& appName)
{
    Info("Set API Key : ; Set Project Name : " + appName);
}

void DebugLogAnalytics::LogEvent(const std::string& eventName)
{
    Info("Analytics Event: " + eventName);
}

void DebugLogAnalytics::LogEvent(const std::string& eventName, const AnalyticsProperties& properties)
{
    std::vector<std::string> entries;
    // Each entry brings its own comma, also the last: level 3 and won true become "[level] = 3,
    // [won] = True,".
    for (const auto& [name, value] : properties)
        entries.push_back(fmt::format("[{}] = {},", name, ToText(value)));
    Info(fmt::format("Analytics Event: {} with properties {}", eventName, fmt::join(entries, " ")));
}

void DebugLogAnalytics::SetUserProperty(const std::string& propertyName, const UserPropertyValue& value)
{
    // `ToText` takes only the wider variant, hence the conversion first; a `bool` therefore reads
    // the same here as in an event.
    Info("User property: " + propertyName + " = " + ToText(ToAnalyticsValue(value)));
}

void DebugLogAnalytics::SetUserID(const std::string& userID)
{
    Info("Set user ID : " + userID);
}

} // namespace Glimmerax::Analytics
