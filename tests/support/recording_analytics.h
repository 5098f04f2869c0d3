#pragma once

#include "foundation/analytics/analytics.h"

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
    void SetUserProperty(const std::string&, const Analytics::UserPropertyValue&) override {}
    void SetUserID(const std::string&) override {}

    std::vector<std::string> events;
};

} // namespace Glimmerax::Testing
