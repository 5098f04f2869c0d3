/*
 * Turns the text of a redirect into an `AuthorizationRedirect`: the query is cut out of the
 * address, split and decoded, and the known parameters are picked from it. No state is kept, and
 * whether the redirect belongs to a sign-in is left to the caller.
 */
#include "foundation/signin/redirect.h"

#include <algorithm>
#include <ranges>

namespace Glimmerax::SignIn {

namespace {

std::string DecodeComponent(std::string_view text)
{
    std::string spaced{text};
    // Plus signs are replaced before decoding, so an escaped one survives: "a%2Bb+c" becomes "a+b
    // c".
    std::ranges::replace(spaced, '+', ' ');
    return Engine::PercentDecode(spaced);
}

} // namespace

Engine::HttpFields ParseQuery(std::string_view query)
{
    Engine::HttpFields fields;
    for (const auto piece : query | std::views::split('&')) {
        const std::string_view parameter{piece.begin(), piece.end()};
        if (parameter.empty())
            continue;
        // The first "=" alone splits, and it is sought before decoding: "a=b=c" gives "a" and
        // "b=c".
        const auto equals = parameter.find('=');
        if (equals == std::string_view::npos)
            fields.emplace_back(DecodeComponent(parameter), "");
        else
            fields.emplace_back(DecodeComponent(parameter.substr(0, equals)),
                                DecodeComponent(parameter.substr(equals + 1)));
    }
    return fields;
}

std::string_view QueryOf(std::string_view url)
{
    // The fragment goes first, so a "?" inside it, as in "/back#x?code=1", does not start a query.
    url = url.substr(0, url.find('#'));
    const auto question = url.find('?');
    return question == std::string_view::npos ? std::string_view{} : url.substr(question + 1);
}

std::string_view WithoutQuery(std::string_view url)
{
    return url.substr(0, url.find_first_of("?#"));
}

std::optional<AuthorizationRedirect> ReadRedirectQuery(std::string_view query)
{
    const auto fields = ParseQuery(query);
    const auto named = [](std::string_view name) { return [name](const auto& field) { return field.first == name; }; };
    for (const std::string_view name : {"code", "state", "error", "error_description"}) {
        // Names are compared decoded, so "code=1&c%6Fde=2" holds two codes.
        if (std::ranges::count_if(fields, named(name)) > 1)
            return std::nullopt;
    }
    const auto value = [&](std::string_view name) {
        const auto found = std::ranges::find_if(fields, named(name));
        return found == fields.end() ? std::string{} : found->second;
    };

    AuthorizationRedirect redirect{Engine::SecretText{value("code")}, Engine::SecretText{value("state")},
                                   value("error"), value("error_description")};
    // An empty code counts as none: "code=&state=x" gives nothing.
    if (redirect.code.Empty() && !redirect.HasError())
        return std::nullopt;
    return redirect;
}

} // namespace Glimmerax::SignIn
