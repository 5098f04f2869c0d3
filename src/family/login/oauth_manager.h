#pragma once

#include "engine/io/http.h"
#include "engine/secret_text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/session/authorization_token.h"
#include "family/settings/backend_settings.h"
#include "foundation/platform/browser.h"
#include "foundation/signin/browser_sign_in.h"

#include <functional>
#include <map>

namespace Family::OAuth {

using HeaderParameters = std::map<std::string, std::string>;

/// A token or revocation request that failed, or a sign-in in the browser that ended without a code. It keeps the
/// request's failure as its cause; its message never holds a token, a code or an answer's body.
class OAuthException : public Engine::NamedException<"OAuthException"> {
public:
    using NamedException::NamedException;
    /// The status of the answer that refused the request; 0 when none came.
    int ResponseCode() const;
};

/// Where the redirect of a sign-in comes back, and through which browser.
struct OAuthOptions {
    /// The redirect comes to 127.0.0.1, as on a desktop. Without, it comes back as a link to `links`.
    std::optional<Glimmerax::SignIn::LoopbackRedirectSettings> loopback;
    std::shared_ptr<Glimmerax::SignIn::RedirectLinkListener> links;
    Glimmerax::SignIn::RedirectPage page;
    /// Seconds of game time for the user to finish in the browser.
    double signInTimeLimit = 600;
    /// Null for the program's browser.
    std::shared_ptr<Brimlo::Browser::IBrowser> browser;
};

/// The family sign-in's protocol: authorization code with PKCE in a browser, refresh and revocation.
class IOAuthManager {
public:
    virtual ~IOAuthManager() = default;
    /// Ends with `OperationCanceledException` when cancelled, and then stops listening for the redirect at once.
    virtual Engine::Task<AuthorizationToken> LoginWithOAuth(HeaderParameters additionalHeaders,
                                                            Engine::CancellationToken cancellation) = 0;
    /// The new token, stamped now, with the refresh token given when the answer names none.
    virtual Engine::Task<AuthorizationToken> RefreshToken(Engine::SecretText refreshToken,
                                                          HeaderParameters additionalHeaders,
                                                          Engine::CancellationToken cancellation) = 0;
    /// Revokes the access token and the refresh token together; fails when either fails, once both have ended.
    virtual Engine::Task<> RevokeToken(AuthorizationToken token, HeaderParameters additionalHeaders,
                                       Engine::CancellationToken cancellation) = 0;
};

/// The family host's OAuth client over the shared sign-in kit. It holds only its settings and options; each
/// operation stands alone.
class OAuthManager : public IOAuthManager {
public:
    /// Seconds that a token or revocation request may take.
    static constexpr int RequestTimeLimit = 10;

    /// Where each operation reads its settings when it starts, so that a change made meanwhile, such as the web
    /// login's page as the authorization address, counts from the next operation on.
    using SettingsSource = std::function<OAuthSettings()>;

    explicit OAuthManager(OAuthSettings settings, OAuthOptions options = {})
        : OAuthManager([settings = std::move(settings)] { return settings; }, std::move(options))
    {}
    OAuthManager(SettingsSource settings, OAuthOptions options)
        : m_settings(std::move(settings)), m_options(std::move(options))
    {}

    OAuthSettings Settings() const { return m_settings(); }

    Engine::Task<AuthorizationToken> LoginWithOAuth(HeaderParameters additionalHeaders,
                                                    Engine::CancellationToken cancellation) override;
    Engine::Task<AuthorizationToken> RefreshToken(Engine::SecretText refreshToken, HeaderParameters additionalHeaders,
                                                  Engine::CancellationToken cancellation) override;
    Engine::Task<> RevokeToken(AuthorizationToken token, HeaderParameters additionalHeaders,
                               Engine::CancellationToken cancellation) override;

    /// The authorization request's address. The client id and the redirect go out as configured, escaped only where
    /// they would change the address's structure.
    static std::string AuthorizationUrl(const OAuthSettings& settings,
                                        const Glimmerax::SignIn::Pkce::CodeVerifier& codes,
                                        const Engine::SecretText& state, const std::string& redirectUri);

private:
    Brimlo::Browser::IBrowser& Browser() const;

    SettingsSource m_settings;
    OAuthOptions m_options;
};

/// The form of the token endpoint, as the family sign-in, the stub accounts and the shared login post it: the token
/// of its answer, stamped now. Fails with `OAuthException`, or `OperationCanceledException`.
Engine::Task<AuthorizationToken> PostTokenForm(std::string endpoint, Engine::HttpFields form, HeaderParameters headers,
                                               int timeLimit, Engine::CancellationToken cancellation = {});

} // namespace Family::OAuth
