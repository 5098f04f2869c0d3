/*
 * Splits card text by counting bracket depth from left to right, which keeps nested groups whole.
 * One call handles one level; deeper levels are split by calling again on the pieces.
 */
#include "equations/notation/string_utility.h"

#include "engine/errors.h"

#include <fmt/format.h>

namespace Glimmerax::Algebra::Core::StringUtility {
namespace {

int DepthChange(char character)
{
    if (character == '(')
        return 1;
    return character == ')' ? -1 : 0;
}

} // namespace

std::optional<BracketBloc> FindBracketBloc(std::string_view text)
{
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    int depth = 0;
    // Starting on the bracket itself makes the depth 1 at once, so the first return to 0 is its
    // partner. "-add(N1;N2)" gives "-add", "N1;N2" and an empty rest.
    for (std::size_t index = open; index < text.size(); ++index) {
        depth += DepthChange(text[index]);
        if (depth == 0)
            return BracketBloc{text.substr(0, open), text.substr(open + 1, index - open - 1), text.substr(index + 1)};
    }
    throw Engine::ArgumentOutOfRangeException(fmt::format("Unclosed bracket in card text \"{:.80}\"", text));
}

std::vector<std::string_view> FindParam(std::string_view text)
{
    std::vector<std::string_view> arguments;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        depth += DepthChange(text[index]);
        // "mult(N2;Key);-N3" splits at the second ";" only, as the first lies at depth 1.
        if (text[index] == ';' && depth == 0) {
            arguments.push_back(text.substr(start, index - start));
            start = index + 1;
        }
    }
    // The last argument has no ";" after it. Empty text yields one empty argument.
    arguments.push_back(text.substr(start));
    return arguments;
}

int FindNumIndex(std::string_view text)
{
    const std::size_t index = text.find_first_of("0123456789");
    return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

} // namespace Glimmerax::Algebra::Core::StringUtility
