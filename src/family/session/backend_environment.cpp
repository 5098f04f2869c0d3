/*
 * Translates between an environment and its text through one table, in which the position of a
 * name is the environment's number.
 */
#include "family/session/backend_environment.h"

#include <array>
#include <charconv>

namespace Family {

namespace {
// The order must follow the enum's values, as both functions index by them.
constexpr std::array<const char*, 5> Names{"production", "experimental", "stage", "qa", "stub"};
}

std::string NameOf(BackendEnvironment environment)
{
    const auto index = static_cast<std::size_t>(environment);
    return index < Names.size() ? Names[index] : std::to_string(index);
}

std::optional<BackendEnvironment> ParseBackendEnvironment(const std::string& text)
{
    for (std::size_t index = 0; index < Names.size(); ++index) {
        if (text == Names[index])
            return static_cast<BackendEnvironment>(index);
    }
    // The number must fill the whole text: "3" gives qa, while "3x", " 3", "5", "-1" and an empty
    // text give nothing.
    int number = -1;
    const auto end = text.data() + text.size();
    if (const auto [last, error] = std::from_chars(text.data(), end, number);
        error == std::errc{} && last == end && number >= 0 && number < static_cast<int>(Names.size()))
        return static_cast<BackendEnvironment>(number);
    return std::nullopt;
}

} // namespace Family
