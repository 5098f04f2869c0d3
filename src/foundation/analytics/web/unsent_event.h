#pragma once

#include "engine/json.h"
#include "foundation/analytics/web/event.h"

namespace Glimmerax::Analytics::AmplitudeWeb {

/// The stored form of an event. Each property is the text "key;type;value".
struct UnsentEvent {
    std::string eventType;
    std::int64_t date = 0;
    AmplitudeGeneralUserProperties generalUserProperties;
    std::vector<std::string> eventProperties;
    std::vector<std::string> userProperties;
};

void to_json(Engine::Json& json, const UnsentEvent& event);
void from_json(const Engine::Json& json, UnsentEvent& event);

/// Reading throws `FormatException` for a text that is no property, and for a repeated key.
namespace AmplitudeEventConversion {

UnsentEvent ToUnsentEvent(const AmplitudeEvent& event);
AmplitudeEvent ToAmplitudeEvent(const UnsentEvent& event);

/// A null comes back as the text "null".
std::string CreateAmplitudePropertyString(const AnalyticsProperties::value_type& property);
/// Keys and values may hold ";".
AnalyticsProperties::value_type CreateAmplitudePropertyKeyValuePair(const std::string& text);
AnalyticsProperties CreateAmplitudePropertyDictionary(const std::vector<std::string>& texts);

} // namespace AmplitudeEventConversion
} // namespace Glimmerax::Analytics::AmplitudeWeb
