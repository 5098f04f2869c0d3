#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Glimmerax::Analytics {

using AnalyticsValue = std::variant<std::monostate, std::string, bool, int, std::int64_t, float, double>;
/// Named values in the order in which they were given. No name occurs twice.
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;
using UserPropertyValue = std::variant<std::string, int, bool>;

/// Records how the program is used. No operation reports a failure to its caller.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Initialize(const std::string& apiKey, const std::string& appName) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsProperties& properties) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const UserPropertyValue& value) = 0;
    virtual void SetUserID(const std::string& userID) = 0;
};

/// The facts about the program that every user starts with.
std::vector<std::pair<std::string, UserPropertyValue>> DefaultUserProperties(const std::string& appName);

AnalyticsValue ToAnalyticsValue(const UserPropertyValue& value);
/// The same in every language: "True", "0.5", "null".
std::string ToText(const AnalyticsValue& value);
/// Replaces the value of that name where it stands, or adds it.
void SetProperty(AnalyticsProperties& properties, const std::string& name, AnalyticsValue value);

} // namespace Glimmerax::Analytics
