#pragma once

#include "account/signin/authorization_token.h"
#include "account/signin/oauth_settings.h"
#include "engine/event.h"

#include <optional>

namespace Account::Backend::OAuth {

/// Which operation a failure ended.
enum class OAuthOperation { SignIn, Refresh };

/// Signs the user in through the browser and keeps the current token. The session holds it; the stub of the offline
/// mode stands in for it.
class IOAuthManager {
public:
    virtual ~IOAuthManager() = default;

    /// The settings in use. The binders of the authorization parameters change them in place.
    virtual OAuthSettings& Settings() = 0;
    virtual const std::optional<AuthorizationToken>& CurrentToken() const = 0;
    /// Setting a token, or none at sign-out, drops whatever refresh is still on its way.
    virtual void SetCurrentToken(std::optional<AuthorizationToken> token) = 0;

    /// A new or refreshed token is current; the operation says which.
    virtual const Engine::Event<OAuthOperation, const AuthorizationToken&>& AuthorizationTokenReady() const = 0;
    virtual const Engine::Event<>& AuthenticationCancelled() const = 0;
    /// A sign-in or a refresh failed; the error says why, and no token changed. A refresh that the session leaves
    /// behind, by a sign-out or a new sign-in, ends with `OperationCanceledException` as the token changes.
    virtual const Engine::Event<OAuthOperation, std::exception_ptr>& AuthorizationFailed() const = 0;

    /// Starts a sign-in unless one is running.
    virtual void Authenticate() = 0;
    /// Ends the running sign-in, if any, with `AuthenticationCancelled`.
    virtual void CancelAuthentication() = 0;
    /// Starts a refresh of the current token, or joins the one that is on its way. Throws `LoginException` when
    /// there is no token, or no refresh token.
    virtual void RefreshToken() = 0;
    virtual void RevokeToken() = 0;
};

} // namespace Account::Backend::OAuth
