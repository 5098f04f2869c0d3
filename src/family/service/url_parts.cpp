#include "family/service/url_parts.h"

#include <fmt/format.h>

namespace Family::UrlParts {

namespace {

std::string Escaped(std::string_view value, std::string_view structural)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f || structural.find(c) != std::string_view::npos)
            escaped += fmt::format("%{:02X}", byte);
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

std::string PathSegment(std::string_view value)
{
    if (value == "." || value == "..")
        return value.size() == 1 ? "%2E" : "%2E%2E";
    return Escaped(value, "/?#%\\");
}

std::string QueryValue(std::string_view value)
{
    return Escaped(value, "&#+%");
}

} // namespace Family::UrlParts
