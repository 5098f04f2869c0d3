#pragma once

#include <fmt/format.h>

#include <stdexcept>

namespace Glimmerax::Levels {

/// Something that the author of a level has to mend.
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename... Arguments>
void Require(bool condition, fmt::format_string<Arguments...> complaint, Arguments&&... arguments)
{
    if (!condition)
        throw LevelError{fmt::format(complaint, std::forward<Arguments>(arguments)...)};
}

} // namespace Glimmerax::Levels
