#pragma once

#include "engine/json.h"

namespace Yarv::Persistence {

/// Reads one member of a stored record. When it is missing, null or of another kind, the field keeps its default, so
/// that one bad value does not cost the player the whole record. False when a value was there but could not be taken.
template <class T>
bool ReadField(const Glimmerax::Engine::Json& record, const char* name, T& field)
{
    const auto member = record.find(name);
    if (member == record.end())
        return true;
    if constexpr (std::is_same_v<T, int>) {
        if (!member->is_number_integer())
            return member->is_null();
    }
    try {
        field = member->template get<T>();
    } catch (const Glimmerax::Engine::Json::type_error&) {
        return member->is_null();
    }
    return true;
}

} // namespace Yarv::Persistence
