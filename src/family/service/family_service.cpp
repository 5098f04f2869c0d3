#include "family/service/family_service.h"

#include "family/json_fields.h"

namespace Family {

using Engine::Json;

namespace {

void PutOptional(Json& json, const char* name, const std::optional<std::int32_t>& value)
{
    json[name] = value ? Json(*value) : Json(nullptr);
}

std::optional<std::int32_t> OptionalNumber(const Json& json, const char* name)
{
    const auto member = json.find(name);
    if (member == json.end() || !member->is_number_integer())
        return std::nullopt;
    return member->get<std::int32_t>();
}

} // namespace

void to_json(Json& json, const LearningPathPayload& payload)
{
    json = {{"type", payload.type}};
    PutOptional(json, "version", payload.version);
    PutOptional(json, "readingSkill", payload.readingSkill);
    PutOptional(json, "mathSkill", payload.mathSkill);
    json["lastPlayTime"] = payload.lastPlayTime;
    PutOptional(json, "lastPlayDuration", payload.lastPlayDuration);
    PutOptional(json, "cumulativePlayDuration", payload.cumulativePlayDuration);
}

void from_json(const Json& json, LearningPathPayload& payload)
{
    payload.type = JsonFields::String(json, "type");
    payload.version = OptionalNumber(json, "version");
    payload.readingSkill = OptionalNumber(json, "readingSkill");
    payload.mathSkill = OptionalNumber(json, "mathSkill");
    payload.lastPlayTime = JsonFields::Integer<std::int64_t>(json, "lastPlayTime");
    payload.lastPlayDuration = OptionalNumber(json, "lastPlayDuration");
    payload.cumulativePlayDuration = OptionalNumber(json, "cumulativePlayDuration");
}

} // namespace Family
