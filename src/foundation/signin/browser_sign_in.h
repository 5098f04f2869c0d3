#pragma once

#include "foundation/signin/loopback_redirect_listener.h"
#include "foundation/signin/pkce.h"
#include "foundation/signin/redirect_link_listener.h"

namespace Glimmerax::SignIn {

struct BrowserSignInSettings {
    std::string authorizationEndpoint;
    std::string clientId;
    std::vector<std::string> scopes;
    /// Where the redirect comes back as a link, as on a phone. The loopback listener sends its own address instead.
    std::string redirectUri;
    /// With these, the redirect comes to a listener on 127.0.0.1, as on a desktop.
    std::optional<LoopbackRedirectSettings> loopback;
    RedirectPage page;
    /// Seconds of game time for the user to finish in the browser.
    double timeLimit = 300;
    /// Makes the authorization address from the codes, the state and the redirect address, in place of
    /// `Pkce::BuildAuthorizationUrl`, for a server that takes another form. It must send the state.
    std::function<std::string(const Pkce::CodeVerifier&, const Engine::SecretText&, const std::string&)>
        authorizationUrl;
};

/// What the token exchange needs: the code, its verifier, and the redirect address that the request carried.
struct AuthorizationGrant {
    Engine::SecretText code;
    Engine::SecretText verifier;
    std::string redirectUri;
};

/// A sign-in in the browser, up to its code: makes the verifier and the state, listens for the redirect, and only then
/// opens the authorization page with `openBrowser`. Fails with `SignInException`, with `OperationCanceledException` on
/// cancellation, or with what `openBrowser` throws; in every case nothing is left listening. Without a loopback
/// listener the redirect must reach `links`; with both, either may bring it.
Engine::Task<AuthorizationGrant> SignInInBrowser(BrowserSignInSettings settings,
                                                 std::function<void(const std::string&)> openBrowser,
                                                 std::shared_ptr<RedirectLinkListener> links,
                                                 Engine::CancellationToken cancellation = {});

} // namespace Glimmerax::SignIn
