/*
 * Runs one browser sign-in up to its authorization code. A fresh verifier and state are made, and
 * a single RedirectWait built on the state is shared by the loopback listener and the links, so
 * whichever brings the redirect ends the same wait. Both listen before the browser opens, so an
 * early answer is not missed.
 */
#include "foundation/signin/browser_sign_in.h"

#include "engine/log.h"
#include "foundation/signin/pkce.h"

namespace Glimmerax::SignIn {

using namespace Engine;

Task<AuthorizationGrant> SignInInBrowser(BrowserSignInSettings settings,
                                         std::function<void(const std::string&)> openBrowser,
                                         std::shared_ptr<RedirectLinkListener> links, CancellationToken cancellation)
{
    CryptoRandom random;
    const Pkce::CodeVerifier codes = Pkce::Create(random);
    const SecretText state = Pkce::NewState(random);
    const RedirectWait wait{state};

    std::optional<LoopbackRedirectListener> listener;
    std::string redirectUri = settings.redirectUri;
    if (settings.loopback) {
        listener.emplace(*settings.loopback, settings.page);
        listener->Serve(wait);
        // Asked of the listener, since settings without a port leave the choice to the system and
        // the real one is known only now.
        redirectUri = listener->RedirectUri();
    } else if (!links) {
        throw InvalidOperationException{"A sign-in needs a loopback listener or links for its redirect"};
    }
    // A redirect to the listener's address may also come as a link, which a second start of the program forwards.
    if (links)
        links->Serve(wait, redirectUri);

    const auto code = wait.Code(settings.timeLimit, std::move(cancellation));
    try {
        openBrowser(settings.authorizationUrl
                        ? settings.authorizationUrl(codes, state, redirectUri)
                        : Pkce::BuildAuthorizationUrl(settings.authorizationEndpoint, settings.clientId, codes, state,
                                                      redirectUri, settings.scopes));
        Log::Info("Waiting for the sign-in in the browser");
    } catch (...) {
        // Ending the wait with the error lets the listener close as after any other end; the
        // co_await below then throws it to the caller.
        wait.Fail(std::current_exception());
    }
    SecretText received = co_await code;
    co_return AuthorizationGrant{std::move(received), codes.verifier, std::move(redirectUri)};
}

} // namespace Glimmerax::SignIn
