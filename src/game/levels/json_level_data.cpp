/*
 * Looks up keys in parsed JSON and converts their values, throwing `FormatException` on a missing
 * key or wrong type. The typed readers go through `Required`, then apply their own rule for null
 * and type.
 */
#include "game/levels/json_level_data.h"

#include "engine/errors.h"

#include <fmt/format.h>

#include <utility>

namespace Glimmerax::Algebra::JsonLevelData {
namespace {

[[noreturn]] void ThrowWrongType(const Json& value, const std::string& key, const char* expected)
{
    throw Engine::FormatException(fmt::format("Expected {} of type {} but was {}", key, expected, value.type_name()));
}

} // namespace

// The result refers into `object`, so it is valid only as long as that document lives and is
// unchanged.
const Json& Required(const Json& object, const std::string& key)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw Engine::FormatException("Missing " + key);
    return *found;
}

int AsInt(const Json& value, const std::string& key)
{
    // Unsigned values are checked as 64-bit unsigned first: read as signed, 18446744073709551615
    // would turn into -1 and pass. 3000000000 fails the range check, and 5.0 fails because it is
    // stored as a floating-point number.
    const bool fits = value.is_number_unsigned()
                          ? std::in_range<int>(value.get<std::uint64_t>())
                          : value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
    if (!fits)
        throw Engine::FormatException("Expected " + key + " of type int");
    return value.get<int>();
}

int RequiredInt(const Json& object, const std::string& key)
{
    return AsInt(Required(object, key), key);
}

bool RequiredBool(const Json& object, const std::string& key)
{
    const Json& value = Required(object, key);
    if (!value.is_boolean())
        ThrowWrongType(value, key, "bool");
    return value.get<bool>();
}

std::string RequiredString(const Json& object, const std::string& key)
{
    const Json& value = Required(object, key);
    if (value.is_null())
        return {};
    if (!value.is_string())
        ThrowWrongType(value, key, "String");
    return value.get<std::string>();
}

// Only absence and null are forgiven: a number under the key still throws.
std::string OptionalString(const Json& object, const std::string& key)
{
    return object.contains(key) ? RequiredString(object, key) : std::string{};
}

// Null is tested before the type so that it is reported as missing. An empty list is accepted.
const Json& RequiredList(const Json& object, const std::string& key)
{
    const Json& value = Required(object, key);
    if (value.is_null())
        throw Engine::FormatException("Missing " + key);
    if (!value.is_array())
        ThrowWrongType(value, key, "List<object>");
    return value;
}

} // namespace Glimmerax::Algebra::JsonLevelData
