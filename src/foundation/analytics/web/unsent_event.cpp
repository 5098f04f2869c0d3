/*
 * Turns a queued event into the form that is stored as JSON, and back. On the way out each
 * property becomes one text, with the tag of its type between key and value; on the way in the tag
 * is found again and picks the parser. One table of tags serves both directions, so changing a tag
 * makes properties stored earlier unreadable. A single bad property throws and so fails the
 * conversion of its whole event.
 */
#include "foundation/analytics/web/unsent_event.h"

#include "engine/errors.h"
#include "engine/text.h"

#include <charconv>

namespace Glimmerax::Analytics::AmplitudeWeb {

using namespace Engine;

namespace {

using General = AmplitudeGeneralUserProperties;

// Drives both writing and reading, with each name as the key in the stored JSON. A field without
// an entry here would be lost when an event is stored.
constexpr std::pair<const char*, std::string General::*> GeneralFields[] = {
    {"userId", &General::userId},           {"deviceId", &General::deviceId},
    {"platform", &General::platform},       {"osName", &General::osName},
    {"osVersion", &General::osVersion},     {"country", &General::country},
    {"language", &General::language},       {"deviceModel", &General::deviceModel},
    {"deviceBrand", &General::deviceBrand}, {"deviceManufacturer", &General::deviceManufacturer},
};

template <class T>
AnalyticsValue Parse(std::string_view text)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string{text};
    } else if constexpr (std::is_same_v<T, bool>) {
        if (EqualsIgnoringCase(text, "True") || EqualsIgnoringCase(text, "False"))
            return EqualsIgnoringCase(text, "True");
    } else {
        T number{};
        // The number must fill the whole text. For an int, "12x" stops at the x, an empty text
        // holds no number and 3000000000 is out of range, so these end in the exception below.
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc{} && stop == text.data() + text.size())
            return number;
    }
    throw FormatException{"A stored property's value is not of its type"};
}

struct ValueType {
    /// With the separators around it.
    std::string_view tag;
    AnalyticsValue (*parse)(std::string_view);
};

/// In the order of the alternatives of `AnalyticsValue`.
constexpr ValueType ValueTypes[] = {
    {";System.String;", Parse<std::string>}, {";System.String;", Parse<std::string>}, {";System.Boolean;", Parse<bool>},
    {";System.Int32;", Parse<int>},          {";System.Int64;", Parse<std::int64_t>}, {";System.Single;", Parse<float>},
    {";System.Double;", Parse<double>},
};
// The index of a variant's alternative is used as the position in the table, so an alternative
// without an entry would be read past the end. This compares the counts, not the order, which has
// to be kept by hand.
static_assert(std::size(ValueTypes) == std::variant_size_v<AnalyticsValue>);

std::vector<std::string> ToTexts(const AnalyticsProperties& properties)
{
    std::vector<std::string> texts;
    for (const auto& property : properties)
        texts.push_back(AmplitudeEventConversion::CreateAmplitudePropertyString(property));
    return texts;
}

} // namespace

void to_json(Json& json, const UnsentEvent& event)
{
    Json general;
    for (const auto& [name, field] : GeneralFields)
        general[name] = event.generalUserProperties.*field;
    json = {{"eventType", event.eventType},
            {"date", event.date},
            {"generalUserProperties", general},
            {"eventProperties", event.eventProperties},
            {"userProperties", event.userProperties}};
}

void from_json(const Json& json, UnsentEvent& event)
{
    // Type and date are required, and `at` throws without them. The members read below fall back
    // to empty when they are absent.
    json.at("eventType").get_to(event.eventType);
    json.at("date").get_to(event.date);
    const Json general = json.value("generalUserProperties", Json::object());
    for (const auto& [name, field] : GeneralFields)
        event.generalUserProperties.*field = general.value(name, "");
    event.eventProperties = json.value("eventProperties", std::vector<std::string>{});
    event.userProperties = json.value("userProperties", std::vector<std::string>{});
}

namespace AmplitudeEventConversion {

UnsentEvent ToUnsentEvent(const AmplitudeEvent& event)
{
    return {event.eventType, event.time, event.userState.generalUserProperties, ToTexts(event.eventProperties),
            ToTexts(event.userState.customUserProperties)};
}

AmplitudeEvent ToAmplitudeEvent(const UnsentEvent& event)
{
    return {event.eventType,
            CreateAmplitudePropertyDictionary(event.eventProperties),
            {event.generalUserProperties, CreateAmplitudePropertyDictionary(event.userProperties)},
            event.date};
}

std::string CreateAmplitudePropertyString(const AnalyticsProperties::value_type& property)
{
    const auto& [key, value] = property;
    // The int 7 under the key "level" becomes "level;System.Int32;7".
    return fmt::format("{}{}{}", key, ValueTypes[value.index()].tag, ToText(value));
}

AnalyticsProperties::value_type CreateAmplitudePropertyKeyValuePair(const std::string& text)
{
    // The earliest tag in the text wins, so a value may contain a tag itself:
    // "note;System.String;a;System.Int32;5" has tags at 4 and 20, and gives the string
    // "a;System.Int32;5". A tag that is absent yields `npos`, the greatest size, and loses to one
    // that is found. If none is found, the search below yields `npos` too.
    const ValueType& type = *std::ranges::min_element(ValueTypes, {}, [&](const auto& t) { return text.find(t.tag); });
    const std::size_t position = text.find(type.tag);
    if (position == std::string::npos)
        throw FormatException{"A stored property does not name its type"};
    // In "level;System.Int32;7" the tag starts at 5 and is 14 long, so the key is "level" and the
    // parser gets the text from 19 on, "7".
    return {text.substr(0, position), type.parse(std::string_view{text}.substr(position + type.tag.size()))};
}

AnalyticsProperties CreateAmplitudePropertyDictionary(const std::vector<std::string>& texts)
{
    AnalyticsProperties properties;
    for (const auto& text : texts) {
        auto [key, value] = CreateAmplitudePropertyKeyValuePair(text);
        SetProperty(properties, key, std::move(value));
    }
    // Two texts with the same key leave fewer properties than texts, which is how a repetition is
    // noticed.
    if (properties.size() != texts.size())
        throw FormatException{"A stored property occurs twice"};
    return properties;
}

} // namespace AmplitudeEventConversion
} // namespace Glimmerax::Analytics::AmplitudeWeb
