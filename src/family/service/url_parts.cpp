#include "family/service/url_parts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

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

std::string Masked(std::string_view url)
{
    const auto query = url.find('?');
    if (query == std::string_view::npos)
        return std::string{url};
    const auto end = std::min(url.size(), url.find('#', query));
    std::string masked{url.substr(0, query + 1)};
    for (std::size_t start = query + 1; start <= end;) {
        const auto next = std::min(end, url.find('&', start));
        const auto parameter = url.substr(start, next - start);
        const auto name = parameter.substr(0, parameter.find('='));
        std::string lower{name};
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool secret = lower == "code" || lower == "state" || lower.find("token") != std::string::npos ||
                            lower.find("secret") != std::string::npos || lower.find("verifier") != std::string::npos ||
                            lower.find("password") != std::string::npos;
        masked += secret && name.size() < parameter.size() ? std::string{name} + "=***" : std::string{parameter};
        if (next < end)
            masked += '&';
        start = next + 1;
    }
    masked += url.substr(end);
    return masked;
}

} // namespace Family::UrlParts
