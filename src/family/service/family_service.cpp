/*
 * Maps a profile's play record to and from the family service's JSON. Writing gives each field a
 * member, with null for an absent number, and reading takes a missing or null number as absent, so
 * a record keeps its gaps on the way out and back.
 */
#include "family/service/family_service.h"

#include "family/json_fields.h"

namespace Family {

using Engine::Json;
using Engine::OrNull;

namespace {

std::optional<std::int32_t> OptionalNumber(const Json& json, const char* name)
{
    const auto member = json.find(name);
    // A fraction such as 2.5, a string or null gives no value here instead of an exception.
    if (member == json.end() || !member->is_number_integer())
        return std::nullopt;
    return member->get<std::int32_t>();
}

} // namespace

void to_json(Json& json, const LearningPathPayload& payload)
{
    json = {{"type", payload.type},
            {"version", OrNull(payload.version)},
            {"readingSkill", OrNull(payload.readingSkill)},
            {"mathSkill", OrNull(payload.mathSkill)},
            {"lastPlayTime", payload.lastPlayTime},
            {"lastPlayDuration", OrNull(payload.lastPlayDuration)},
            {"cumulativePlayDuration", OrNull(payload.cumulativePlayDuration)}};
}

void from_json(const Json& json, LearningPathPayload& payload)
{
    payload.type = JsonFields::String(json, "type");
    // This overwrites the default of 1 as well: an answer without a version leaves the field
    // empty.
    payload.version = OptionalNumber(json, "version");
    payload.readingSkill = OptionalNumber(json, "readingSkill");
    payload.mathSkill = OptionalNumber(json, "mathSkill");
    payload.lastPlayTime = JsonFields::Integer<std::int64_t>(json, "lastPlayTime");
    payload.lastPlayDuration = OptionalNumber(json, "lastPlayDuration");
    payload.cumulativePlayDuration = OptionalNumber(json, "cumulativePlayDuration");
}

} // namespace Family
