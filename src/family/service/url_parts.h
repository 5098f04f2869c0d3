#pragma once

#include "family/family.h"

#include <string>
#include <string_view>

/// Ids and values that the family clients put into an address. Each escapes only what would change the address's
/// structure, so that an ordinary value goes out byte for byte as it is.
namespace Family::UrlParts {

/// One path segment: "/", "?", "#", "%", spaces and control characters are escaped, and a segment that is "." or ".."
/// has its dots escaped, so that it can name nothing above itself.
std::string PathSegment(std::string_view value);
/// A query value: "&", "#", "+", "%", spaces and control characters are escaped.
std::string QueryValue(std::string_view value);

/// The address for a log line: the values of the query's parameters that carry credentials ("code", "state",
/// "stubUserToken", tokens, secrets and verifiers) read "***".
std::string Masked(std::string_view url);

} // namespace Family::UrlParts
