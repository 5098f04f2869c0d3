/*
 * Judges text after trimming it, except for the null test, where a single space still counts as
 * text.
 */
#include "foundation/text/plain_text.h"

#include "engine/text.h"

#include <charconv>

namespace Glimmerax::PlainText {

bool IsBlank(std::string_view text)
{
    return Engine::Trim(text).empty();
}

std::optional<int> ParseInteger(std::string_view text)
{
    text = Engine::Trim(text);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so "12a" is refused for its rest.
    // "+5" is refused too, since from_chars takes no plus sign.
    if (error != std::errc{} || stop != text.data() + text.size())
        return std::nullopt;
    return value;
}

Engine::Json TextOrNull(std::string_view text)
{
    return text.empty() ? Engine::Json(nullptr) : Engine::Json(text);
}

} // namespace Glimmerax::PlainText
