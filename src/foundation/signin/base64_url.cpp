/*
 * Converts between standard base64 and its URL-safe form by swapping two characters and dropping
 * or restoring the padding; the engine's codec does the rest.
 */
#include "foundation/signin/base64_url.h"

#include "engine/io/codecs.h"

#include <algorithm>

namespace Glimmerax::SignIn::Base64Url {

std::string Encode(std::string_view bytes)
{
    std::string text = Engine::Codecs().ToBase64(bytes);
    std::erase(text, '=');
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

std::string ToBase64(std::string_view text)
{
    std::string base64{text};
    std::ranges::replace(base64, '-', '+');
    std::ranges::replace(base64, '_', '/');
    // Fills up to a multiple of four: 6 characters get 2 signs, and 8 get none through the outer
    // remainder.
    base64.append((4 - base64.size() % 4) % 4, '=');
    return base64;
}

std::optional<std::string> Decode(std::string_view text)
{
    if (std::ranges::any_of(text, [](char c) { return c == '+' || c == '/' || c == '='; }))
        return std::nullopt;
    return Engine::Codecs().FromBase64(ToBase64(text));
}

} // namespace Glimmerax::SignIn::Base64Url
