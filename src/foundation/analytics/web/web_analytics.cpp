/*
 * Queues events, stores the queue after each change and sends batches from its front. `Initialize`
 * describes the device, restores the last run's events and asks for a send; `LogEvent` adds an
 * event and asks for one when enough have gathered. Requests are counted, and one loop works
 * through them, so two batches are never on their way together. Events leave the queue when their
 * batch is accepted or when the full queue drops the oldest.
 */
#include "foundation/analytics/web/web_analytics.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/time.h"
#include "foundation/net/web_request.h"
#include "foundation/platform/app_info_utility.h"

#include <fmt/format.h>

namespace Glimmerax::Analytics::AmplitudeWeb {

using namespace Engine;

namespace {

/// The first send comes early, so that a short visit is counted too.
constexpr int EventsBeforeFirstSend = 5;

std::int64_t NowInMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Time::UtcNow().time_since_epoch()).count();
}

} // namespace

// A negative storage limit counts as zero, because the cast to an unsigned size would otherwise
// make it enormous.
AmplitudeWebAnalytics::AmplitudeWebAnalytics(const AmplitudeWebService& webService,
                                             AmplitudeWebUnsentEventStorer& unsentEventStorer)
    : m_webService(webService),
      m_storer(unsentEventStorer),
      m_events(static_cast<std::size_t>(std::max(0, webService.settings.maxUnsentEventStorage)))
{
    // The oldest event is about to be dropped, and it may be one of the batch.
    m_events.OnCapacityReached
        .Subscribe([this] {
            if (m_inFlight > 0)
                --m_inFlight;
        })
        .Detach();
}

void AmplitudeWebAnalytics::Initialize(const std::string&, const std::string& appName)
{
    // Events copy the user state when they are logged, so these details and the default properties
    // appear only in events logged after this point.
    DescribeDevice();
    for (const auto& [name, value] : DefaultUserProperties(appName))
        SetUserProperty(name, value);
    RestoreOnce();
    RequestSend();
}

void AmplitudeWebAnalytics::DescribeDevice()
{
    const DeviceInfo device = Device().Info();
    const std::string culture = Device().CurrentCulture().displayName;
    auto& general = m_userState.generalUserProperties;
    general.osName = AppInfoUtility::GetOperatingSystem();
    general.deviceModel = device.model;
    // The operating system's name is part of the hashed text and so has to be set first. The hash
    // is cut to 32 bits with a sign, so the text may start with a minus.
    general.deviceId =
        std::to_string(static_cast<std::int32_t>(std::hash<std::string>{}(device.model + ' ' + general.osName)));
    general.platform = NameOf(Application::Platform());
    general.country = device.region;
    // "English (United States)" becomes "English". A name without " (" is kept whole, since
    // `substr` accepts `npos` as a length.
    general.language = culture.substr(0, culture.find(" ("));
}

void AmplitudeWebAnalytics::RestoreOnce()
{
    if (m_restored)
        return;
    auto stored = m_storer.GetUnsentEvents();
    // Puts the oldest at the front, where batches are taken and where a full queue drops. Events
    // of the same millisecond keep their stored order.
    std::ranges::stable_sort(stored, {}, &AmplitudeEvent::time);
    m_events.AddRange(stored);
    m_restored = true;
}

void AmplitudeWebAnalytics::LogEvent(const std::string& eventName, const AnalyticsProperties& properties)
{
    Log::Guarded([&] {
        // An event from before `Initialize` must not replace what the last run left.
        RestoreOnce();
        m_events.Enqueue({eventName, properties, m_userState, NowInMilliseconds()});
        StoreQueue();

        ++m_eventsSinceSend;
        const bool firstIsDue = !m_isFirstRequestDone && m_eventsSinceSend >= EventsBeforeFirstSend;
        // With a minimum of 10, sends are asked for at the 5th event, then at the 15th and the
        // 25th. A minimum below 5 takes effect for the first send as well.
        if (firstIsDue || m_eventsSinceSend >= m_webService.settings.minEventPerBatch) {
            m_isFirstRequestDone = true;
            m_eventsSinceSend = 0;
            RequestSend();
        }
    });
}

void AmplitudeWebAnalytics::SetUserProperty(const std::string& propertyName, const UserPropertyValue& value)
{
    SetProperty(m_userState.customUserProperties, propertyName, ToAnalyticsValue(value));
}

void AmplitudeWebAnalytics::Dispose()
{
    // Without a restore the queue is still empty, and storing it would erase the events of the
    // last run.
    if (m_restored)
        StoreQueue();
}

void AmplitudeWebAnalytics::StoreQueue()
{
    m_storer.Save({m_events.begin(), m_events.end()});
}

void AmplitudeWebAnalytics::RequestSend()
{
    // A count of 1 means that no loop is running, so one is started. Otherwise the request is only
    // counted, and the running loop gets to it. Without a key or address nothing is counted, and
    // events just stay queued and stored.
    if (m_webService.IsConfigured() && ++m_sendsRequested == 1)
        SendWhileRequested();
}

Task<> AmplitudeWebAnalytics::SendWhileRequested()
{
    // The count goes down after the send, so it stays above zero while a batch is on its way and
    // keeps a second loop from starting. An exception that escaped from the send would leave it
    // there, and no later request would start a loop.
    for (; m_sendsRequested > 0; --m_sendsRequested)
        co_await SendAnalytics();
}

Task<> AmplitudeWebAnalytics::SendAnalytics()
{
    const auto size = std::min(m_events.Count(), static_cast<std::size_t>(m_webService.settings.maxEventPerBatch));
    if (size == 0)
        co_return;
    // A copy, because events may be added to the queue or dropped from it during the wait.
    const std::vector<AmplitudeEvent> batch{m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(size)};
    m_inFlight = size;
    try {
        co_await m_webService.PostAnalytics(batch);
        // Not `size`: if 2 events of a batch of 30 were dropped during the wait, 28 are left at
        // the front, and removing 30 would take 2 unsent ones. After a failure nothing is removed,
        // and the next send starts with the same events.
        m_events.Dequeue(m_inFlight);
        StoreQueue();
    } catch (const Net::Http::WebRequestException& error) {
        Log::Info(fmt::format("AmplitudeWebAnalytics batch of {} not sent, Error={} : {}", size, error.ResponseCode(),
                              error.Message()));
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    m_inFlight = 0;
}

} // namespace Glimmerax::Analytics::AmplitudeWeb
