#pragma once

#include <optional>
#include <string_view>
#include <vector>

/// Scanning of the card notation. The results are views into the text given.
namespace Glimmerax::Algebra::Core::StringUtility {

struct BracketBloc {
    std::string_view before;
    std::string_view inside;
    std::string_view after;
};

/// Splits a text at its first "(" and the matching ")"; nothing when it has no "(". Throws when that is never closed.
std::optional<BracketBloc> FindBracketBloc(std::string_view text);
/// Splits at each ";" outside brackets. There is always at least one argument.
std::vector<std::string_view> FindParam(std::string_view text);
/// The index of the first decimal digit, or −1.
int FindNumIndex(std::string_view text);

} // namespace Glimmerax::Algebra::Core::StringUtility
