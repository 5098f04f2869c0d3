#pragma once

#include "engine/json.h"

#include <optional>
#include <string_view>

/// What people type into a field and what services send as plain text, read the same way everywhere.
/// White space here is that of ASCII, as `Engine::Trim` knows it.
namespace Glimmerax::PlainText {

/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

/// A whole number in decimal, with an optional "-", and white space around it taken as a person types it.
/// Nothing for any other text, and for a number that does not fit an `int`.
std::optional<int> ParseInteger(std::string_view text);

/// A text for a member that peers read as absent when it is null: the empty text is written as null.
Engine::Json TextOrNull(std::string_view text);

} // namespace Glimmerax::PlainText
