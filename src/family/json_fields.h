#pragma once

#include "engine/json.h"
#include "family/family.h"

namespace Family {

/// Members as the family services and the maker's other apps write them: any member may be missing or null, and
/// reads then as empty.
namespace JsonFields {

inline std::string String(const Engine::Json& json, const char* name)
{
    const auto member = json.find(name);
    return member != json.end() && member->is_string() ? member->get<std::string>() : std::string{};
}

template <class Number>
Number Integer(const Engine::Json& json, const char* name)
{
    const auto member = json.find(name);
    return member != json.end() && member->is_number_integer() ? member->get<Number>() : Number{};
}

/// A nested record, or nothing when the member is missing or null.
template <class Record>
std::optional<Record> Optional(const Engine::Json& json, const char* name)
{
    const auto member = json.find(name);
    if (member == json.end() || member->is_null())
        return std::nullopt;
    return member->get<Record>();
}

} // namespace JsonFields
} // namespace Family
