/*
 * Builds the JSON body for a batch of events and posts it with the key inside the body. Each event
 * carries the custom user properties it was logged with. Whether key and address are set is not
 * checked here; the caller asks `IsConfigured` beforehand.
 */
#include "foundation/analytics/web/web_service.h"

#include "foundation/net/web_request.h"

namespace Glimmerax::Analytics::AmplitudeWeb {

using Engine::Json;

namespace {

Json ToJson(const AnalyticsValue& value)
{
    // The type of the held alternative picks the branch at compile time. An infinite or undefined
    // float becomes null, since its text is not valid JSON and parsing it would throw.
    const auto convert = [&]<class T>(const T& content) -> Json {
        if constexpr (std::is_same_v<T, std::monostate>)
            return nullptr;
        // Through its text, so that 0.1 does not arrive as 0.10000000149.
        else if constexpr (std::is_same_v<T, float>)
            return std::isfinite(content) ? Json::parse(ToText(value)) : Json{};
        else
            return content;
    };
    return std::visit(convert, value);
}

Json ToJson(const AnalyticsProperties& properties)
{
    // Starts as an object so that an event without properties sends {} and not null.
    Json object = Json::object();
    for (const auto& [name, value] : properties)
        object[name] = ToJson(value);
    return object;
}

} // namespace

Engine::Task<Engine::HttpResponse> AmplitudeWebService::PostAnalytics(const std::vector<AmplitudeEvent>& events,
                                                                      Engine::CancellationToken cancellation) const
{
    Json batch = Json::array();
    for (const AmplitudeEvent& event : events) {
        batch.push_back({{"event_type", event.eventType},
                         {"event_properties", ToJson(event.eventProperties)},
                         {"time", event.time},
                         {"user_properties", ToJson(event.userState.customUserProperties)}});
    }
    auto request = Net::Http::WebRequestBuilder::BuildRequest("POST", settings.endpoint, settings.timeout);
    request.headers = {{"Accept", "*/*"}, {"Content-Type", "application/json"}};
    request.body = Engine::ToJsonText({{"api_key", ApiKey()}, {"events", batch}});
    // This is no coroutine: the body is complete before the task is returned, so `events` need not
    // outlive the call.
    return Net::Http::SendWebRequest(std::move(request), std::move(cancellation));
}

} // namespace Glimmerax::Analytics::AmplitudeWeb
