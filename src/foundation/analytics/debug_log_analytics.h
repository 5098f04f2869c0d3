#pragma once

#include "foundation/analytics/analytics.h"

namespace Glimmerax::Analytics {

/// Writes each call to the log, and sends nothing. The key is never written.
class DebugLogAnalytics : public IAnalytics {
public:
    void Initialize(const std::string& apiKey, const std::string& appName) override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const AnalyticsProperties& properties) override;
    void SetUserProperty(const std::string& propertyName, const UserPropertyValue& value) override;
    void SetUserID(const std::string& userID) override;
};

} // namespace Glimmerax::Analytics
