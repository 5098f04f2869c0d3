/*
 * Converts versions between dotted text and a list of numbers; leading zeros are lost on the way,
 * so `1.02` comes back as `1.2`.
 */
#include "foundation/appversion/version.h"

#include "engine/errors.h"
#include "engine/text.h"

#include <charconv>

namespace Glimmerax::AccountServices::AppVersion {

Version Version::Parse(std::string_view text)
{
    const auto parts = Engine::Split(Engine::Trim(text), '.');
    if (parts.size() < 2 || parts.size() > 4)
        throw Engine::FormatException{"A version has two to four numbers"};

    Version version;
    // A default version holds 0.0, so without this `1.2` would become 0.0.1.2.
    version.m_components.clear();
    for (const std::string& part : parts) {
        int number = 0;
        const char* end = part.data() + part.size();
        const auto [stop, error] = std::from_chars(part.data(), end, number);
        // For `3b` the parser stops before the end; a number too large for an int sets `error`.
        if (error != std::errc{} || stop != end || number < 0)
            throw Engine::FormatException{"A part of a version is not a whole number from zero up"};
        version.m_components.push_back(number);
    }
    return version;
}

std::string Version::ToString() const
{
    return fmt::to_string(fmt::join(m_components, "."));
}

} // namespace Glimmerax::AccountServices::AppVersion
