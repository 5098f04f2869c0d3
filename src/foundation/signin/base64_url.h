#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The URL-safe base64 alphabet, without padding: "-" for "+", "_" for "/", and no "=".
namespace Glimmerax::SignIn::Base64Url {

std::string Encode(std::string_view bytes);
/// Standard base64 of URL-safe text, its padding restored.
std::string ToBase64(std::string_view text);
/// Nothing when the text is not base64url.
std::optional<std::string> Decode(std::string_view text);

} // namespace Glimmerax::SignIn::Base64Url
