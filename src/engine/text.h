#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

/// All text in the program is UTF-8.
namespace Glimmerax::Engine {

/// Fills the placeholders {0}, {1}, ... of a text that is known only at run time, such as a translation.
/// Throws `FormatException` for a malformed text or a missing argument.
std::string FormatText(std::string_view format, const std::vector<std::string>& arguments = {});

std::size_t CharacterCount(std::string_view text);
std::string_view FirstCharacters(std::string_view text, std::size_t count);
std::string_view LastCharacters(std::string_view text, std::size_t count);

/// These know the letters and the white space of ASCII only.
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view text);

/// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace Glimmerax::Engine
