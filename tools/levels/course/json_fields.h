/*
 * Takes typed values out of a level's JSON and turns a missing key or a wrong type into a
 * `LevelError` that quotes the key or the value. The list and integer readers go through `Field`
 * first, so their later `at` finds the key.
 */
#pragma once

#include "levels/course/level_error.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Glimmerax::Levels {

inline const nlohmann::json& Field(const nlohmann::json& object, const char* key)
{
    // `contains` is false for a value that is no object, so that too is reported as a missing key.
    Require(object.contains(key), "\"{}\" is missing", key);
    return object.at(key);
}

inline const nlohmann::json& ListField(const nlohmann::json& object, const char* key)
{
    Require(Field(object, key).is_array(), "\"{}\" must be a list", key);
    return object.at(key);
}

/// The game refuses 2.0 where it expects 2.
inline int IntegerField(const nlohmann::json& object, const char* key)
{
    Require(Field(object, key).is_number_integer(), "\"{}\" must be a whole number", key);
    return object.at(key).get<int>();
}

inline std::string Text(const nlohmann::json& value)
{
    Require(value.is_string(), "{} must be a text", value.dump());
    return value.get<std::string>();
}

inline std::optional<std::string> TextOrNull(const nlohmann::json& value)
{
    // Only null gives nothing; a number or a list still fails in `Text`.
    return value.is_null() ? std::nullopt : std::optional{Text(value)};
}

} // namespace Glimmerax::Levels
