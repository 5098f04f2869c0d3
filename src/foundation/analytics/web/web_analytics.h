#pragma once

#include "foundation/analytics/web/unsent_event_storer.h"
#include "foundation/analytics/web/web_service.h"
#include "foundation/core/capped_queue.h"

namespace Glimmerax::Analytics::AmplitudeWeb {

/// The analytics of platforms without a native library. It queues events, sends them in batches, one at a time, and
/// keeps what is unsent for the next run.
class AmplitudeWebAnalytics : public IAnalytics, public Engine::IDisposable, public Engine::TaskScope {
public:
    AmplitudeWebAnalytics(const AmplitudeWebService& webService, AmplitudeWebUnsentEventStorer& unsentEventStorer);

    /// Sends a batch of what the last run left. The key that counts is the service's, not this one.
    void Initialize(const std::string& apiKey, const std::string& appName) override;
    void LogEvent(const std::string& eventName) override { LogEvent(eventName, {}); }
    void LogEvent(const std::string& eventName, const AnalyticsProperties& properties) override;
    void SetUserProperty(const std::string& propertyName, const UserPropertyValue& value) override;
    void SetUserID(const std::string& userID) override { m_userState.generalUserProperties.userId = userID; }
    void Dispose() override;

private:
    void DescribeDevice();
    void RestoreOnce();
    void StoreQueue();
    void RequestSend();
    Engine::Task<> SendWhileRequested();
    Engine::Task<> SendAnalytics();

    const AmplitudeWebService& m_webService;
    AmplitudeWebUnsentEventStorer& m_storer;
    AmplitudeUserState m_userState;
    Utilities::CappedQueue<AmplitudeEvent> m_events;
    bool m_restored = false;
    bool m_isFirstRequestDone = false;
    int m_eventsSinceSend = 0;
    /// The running one and those that wait for it.
    int m_sendsRequested = 0;
    /// How many events at the front of the queue belong to the batch that is on its way.
    std::size_t m_inFlight = 0;
};

} // namespace Glimmerax::Analytics::AmplitudeWeb
