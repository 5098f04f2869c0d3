#pragma once

#include "engine/event.h"
#include "foundation/analytics/analytics.h"

#include <optional>

namespace Glimmerax::Analytics {

/// The analytics library of a phone, which delivers, batches and stores events by itself.
class INativeAnalytics {
public:
    virtual ~INativeAnalytics() = default;
    virtual void SetLogging(bool logging) = 0;
    /// The children's-privacy control: no identifiers of the device are collected.
    virtual void EnableCoppaControl() = 0;
    virtual void Init(const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& eventName, const std::optional<AnalyticsProperties>& properties) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const UserPropertyValue& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

/// The program's one way to the native library. Without a library, as on a desktop, or without a key, all is dropped.
namespace AnalyticsHelper {

/// Offers the platform's library until the subscription ends. That forgets the initialisation too.
Engine::Subscription ProvideLibrary(INativeAnalytics& library);
/// Null until the library has been set up.
INativeAnalytics* API();

/// Only the first call counts.
void InitAnalytics(const std::string& apiKey, const std::string& appName = {});
/// An event from before the initialisation is dropped; one from within it is logged at its end.
void LogEvent(const std::string& eventName, std::optional<AnalyticsProperties> properties = std::nullopt);
void SetUserProperty(const std::string& propertyName, const UserPropertyValue& value);
void SetUserID(const std::string& userID);

} // namespace AnalyticsHelper

/// The analytics of phones. All instances share the state of `AnalyticsHelper`.
class AmplitudeAnalytics : public IAnalytics {
public:
    void Initialize(const std::string& apiKey, const std::string& appName) override
    {
        AnalyticsHelper::InitAnalytics(apiKey, appName);
    }
    void LogEvent(const std::string& eventName) override { AnalyticsHelper::LogEvent(eventName); }
    void LogEvent(const std::string& eventName, const AnalyticsProperties& properties) override
    {
        AnalyticsHelper::LogEvent(eventName, properties);
    }
    void SetUserProperty(const std::string& propertyName, const UserPropertyValue& value) override
    {
        AnalyticsHelper::SetUserProperty(propertyName, value);
    }
    void SetUserID(const std::string& userID) override { AnalyticsHelper::SetUserID(userID); }
};

} // namespace Glimmerax::Analytics
