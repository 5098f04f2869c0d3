#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Glimmerax::Engine {

using Json = nlohmann::ordered_json;

/// Throws `FormatException` for a text that is not JSON, or is nested so deep that walking it would be unsafe.
/// The message gives the place of the fault but quotes nothing of the text, which may hold secrets.
Json ParseJson(std::string_view text);

/// Compact text. Bytes that are not UTF-8 become replacement characters.
std::string ToJsonText(const Json& value);

/// A value that may be missing, as a member that is null when it is.
template <class Value>
Json OrNull(const std::optional<Value>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace Glimmerax::Engine
