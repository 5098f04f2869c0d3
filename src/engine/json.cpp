/*
 * Wraps the JSON library's parsing and writing, turning its parse errors into `FormatException`.
 */
#include "engine/json.h"

#include "engine/errors.h"

#include <fmt/format.h>

namespace Glimmerax::Engine {

Json ParseJson(std::string_view text)
{
    constexpr int MaxDepth = 100;
    // Called during parsing, so deep nesting is refused before the whole value has been built.
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > MaxDepth)
            throw FormatException{"Invalid JSON: nested too deep"};
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const Json::parse_error& error) {
        const auto line = 1 + std::ranges::count(text.substr(0, error.byte), '\n');
        throw FormatException{fmt::format("Invalid JSON in line {}, at byte {}", line, error.byte)};
    } catch (const Json::exception&) {
        throw FormatException{"Invalid JSON: a number is out of range"};
    }
}

std::string ToJsonText(const Json& value)
{
    // The default handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace Glimmerax::Engine
