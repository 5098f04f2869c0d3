#pragma once

#include "foundation/analytics/analytics.h"

#include <map>
#include <string>
#include <vector>

namespace Glimmerax::Testing {

/// Writes down the names of the events, each with its properties as text: "Try Login user_type=Student".
class RecordingAnalytics : public Analytics::IAnalytics {
public:
    void Initialize(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& name) override { events.push_back(name); }
    void LogEvent(const std::string& name, const Analytics::AnalyticsProperties& properties) override
    {
        auto line = name;
        for (const auto& [key, value] : properties)
            line += " " + key + "=" + Analytics::ToText(value);
        events.push_back(line);
    }
    void SetUserProperty(const std::string& name, const Analytics::UserPropertyValue& value) override
    {
        userProperties[name] = Analytics::ToText(Analytics::ToAnalyticsValue(value));
    }
    void SetUserID(const std::string& id) override { userIds.push_back(id); }

    std::vector<std::string> events;
    /// The last value of each, as text.
    std::map<std::string, std::string> userProperties;
    std::vector<std::string> userIds;
};

} // namespace Glimmerax::Testing
