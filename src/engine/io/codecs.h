#pragma once

#include "engine/time.h"

#include <optional>
#include <string>
#include <string_view>

namespace Glimmerax::Engine {

/// Standard encodings, and the orders of words, that the platform's libraries know.
class ICodecs {
public:
    virtual ~ICodecs() = default;
    /// The 16 raw bytes.
    virtual std::string Md5(std::string_view bytes) const = 0;
    /// The 32 raw bytes.
    virtual std::string Sha256(std::string_view bytes) const = 0;
    virtual std::string ToBase64(std::string_view bytes) const = 0;
    virtual std::optional<std::string> FromBase64(std::string_view text) const = 0;
    /// Reads ISO 8601, an HTTP date or "MM/dd/yyyy HH:mm:ss", to the millisecond. A time without a zone is UTC.
    virtual std::optional<Instant> ParseDate(std::string_view text) const = 0;
    /// Below 0, 0 or above 0 as `a` comes before, with or after `b` where the culture ("de-DE") sorts words. A culture
    /// that the platform does not know sorts as the common one.
    virtual int Collate(std::string_view a, std::string_view b, std::string_view culture) const = 0;
};

const ICodecs& Codecs();

/// Formats a moment in UTC with the conversions of `strftime`, to the second.
std::string FormatDate(Instant instant, std::string_view pattern);
/// "2024-05-01T10:20:30.1230000Z"
std::string ToIsoDate(Instant instant);
/// "Wed, 01 May 2024 10:20:30 GMT"
std::string ToHttpDate(Instant instant);

} // namespace Glimmerax::Engine
