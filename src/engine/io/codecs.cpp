/*
 * Formats instants as UTC text, with `FormatDate` doing the work for the ISO and HTTP forms.
 */
#include "engine/io/codecs.h"

#include <fmt/chrono.h>

namespace Glimmerax::Engine {

using std::chrono::floor;
using std::chrono::seconds;

std::string FormatDate(Instant instant, std::string_view pattern)
{
    const std::time_t time = floor<seconds>(instant).time_since_epoch().count();
    return fmt::format(fmt::runtime("{:" + std::string{pattern} + '}'), fmt::gmtime(time));
}

std::string ToIsoDate(Instant instant)
{
    // Flooring keeps the rest non-negative before 1970 too. Six digits and a fixed 0 make seven:
    // 123000 gives ".1230000".
    const auto microseconds = (instant - floor<seconds>(instant)).count();
    return fmt::format("{}.{:06}0Z", FormatDate(instant, "%Y-%m-%dT%H:%M:%S"), microseconds);
}

std::string ToHttpDate(Instant instant)
{
    return FormatDate(instant, "%a, %d %b %Y %H:%M:%S GMT");
}

} // namespace Glimmerax::Engine
