#pragma once

#include "engine/io/http.h"
#include "engine/secret_text.h"

#include <optional>

namespace Glimmerax::SignIn {

/// What the authorization server sends back through the browser: a code, or an error, each with the state that the
/// sign-in sent.
struct AuthorizationRedirect {
    Engine::SecretText code;
    Engine::SecretText state;
    /// The server's error code, such as "access_denied", with its optional description.
    std::string error;
    std::string errorDescription;

    bool HasError() const { return !error.empty(); }
};

/// The parameters of a query ("a=1&b=2"), in order, names and values percent-decoded and "+" read as a space, as in a
/// form. A parameter without "=" has an empty value; empty pieces are skipped.
Engine::HttpFields ParseQuery(std::string_view query);
/// The query of an address: after the first "?" and before any "#"; empty without one.
std::string_view QueryOf(std::string_view url);
/// The address without its query and fragment.
std::string_view WithoutQuery(std::string_view url);

/// Reads a redirect's query. Nothing when it holds neither a code nor an error, or when it names one of its
/// parameters twice, which a server never does.
std::optional<AuthorizationRedirect> ReadRedirectQuery(std::string_view query);

} // namespace Glimmerax::SignIn
