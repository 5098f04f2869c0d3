#pragma once

#include "account/signin/authorization_token.h"
#include "account/signin/oauth_exceptions.h"
#include "account/signin/oauth_settings.h"
#include "engine/io/http.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waiting.h"
#include "foundation/signin/pkce.h"

namespace Account::Backend::OAuth {

/// The protocol steps of one OAuth operation: a sign-in's authorization address and code exchange, a refresh, or a
/// revocation. The manager makes one for each operation; the sign-in's object keeps the verifier between the address
/// and the exchange.
class OAuthAuthentication {
public:
    /// Seconds that a token or revocation request may take.
    static constexpr int TokenRequestTimeLimit = 20;
    static constexpr std::string_view GrantType = "authorization_code";

    explicit OAuthAuthentication(OAuthSettings settings, Engine::HttpFields additionalHeaders = {});

    /// The authorization request's address. With PKCE, the challenge of `codes`, whose verifier the exchange then
    /// sends; without, the older form with the additional parameters. Both carry the state.
    std::string AuthorizationUrl(const Glimmerax::SignIn::Pkce::CodeVerifier& codes, const Engine::SecretText& state,
                                 const std::string& redirectUri);

    /// Exchanges the code. Fails with `TokenRequestException`, or `OperationCanceledException`.
    Engine::Task<AuthorizationToken> DoTokenRequest(Engine::SecretText code, std::string redirectUri,
                                                    Engine::CancellationToken cancellation = {}) const;
    /// Fails as `DoTokenRequest` does.
    Engine::Task<AuthorizationToken> DoRefreshRequest(AuthorizationToken token) const;
    /// Revokes the access token, then the refresh token. Without an endpoint or a token it logs so and does nothing.
    /// Fails with `Net::Http::WebRequestException` when a revocation fails, and then tries no further one.
    Engine::Task<> DoRevokeToken(std::optional<AuthorizationToken> token) const;

private:
    Engine::HttpFields ClientFields() const;

    OAuthSettings m_settings;
    Engine::HttpFields m_additionalHeaders;
    /// Empty unless the sign-in uses PKCE.
    Engine::SecretText m_codeVerifier;
};

/// Sets each header of the map in its order, in place of one of the same name.
void AddExtraHeaders(Engine::HttpRequest& request, const Engine::HttpFields& headers);

} // namespace Account::Backend::OAuth
