/*
 * Formats, measures, cuts and searches UTF-8 text. Lengths are counted in code points by skipping
 * continuation bytes, so a cut never falls inside one. The functions that return a view point into
 * the caller's text, which must outlive the result.
 */
#include "engine/text.h"

#include "engine/errors.h"

#include <fmt/args.h>

namespace Glimmerax::Engine {

namespace {

bool StartsCharacter(char byte)
{
    // Continuation bytes have the form 10xxxxxx; any other byte begins a code point.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

std::string FormatText(std::string_view format, const std::vector<std::string>& arguments)
{
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& argument : arguments)
        store.push_back(argument);
    try {
        return fmt::vformat(format, store);
    } catch (const fmt::format_error& error) {
        throw FormatException{fmt::format("Cannot format \"{}\": {}", format, error.what())};
    }
}

std::size_t CharacterCount(std::string_view text)
{
    return std::ranges::count_if(text, StartsCharacter);
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    for (std::size_t end = 0; end < text.size(); ++end) {
        // The cut falls at the start of the first character too many. For "é1" and a count of 1,
        // byte 0 lowers the count to 0, byte 1 is skipped, and byte 2 ends the view after two
        // bytes.
        if (StartsCharacter(text[end]) && count-- == 0)
            return text.substr(0, end);
    }
    return text;
}

std::string_view LastCharacters(std::string_view text, std::size_t count)
{
    // The minimum keeps the subtraction from wrapping: the last 9 of 5 characters skip none, the
    // last 2 skip 3.
    const auto all = CharacterCount(text);
    return text.substr(FirstCharacters(text, all - std::min(all, count)).size());
}

std::string ToLower(std::string_view text)
{
    std::string lower{text};
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return ToLower(a) == ToLower(b);
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    // Positions are relative to what remains. "a,,b" gives "a", "" and "b"; an empty text gives
    // one empty piece.
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // An empty `from` would match at 0 forever, so it leaves the text as it is. Replacements are
    // not searched again: "aaa" with "aa" to "a" gives "aa".
    for (auto at = text.find(from); at != text.npos && !from.empty(); at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

} // namespace Glimmerax::Engine
