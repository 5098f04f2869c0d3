#pragma once

#include "account/signin/oauth_manager_interface.h"
#include "foundation/net/authenticator.h"

namespace Account::Backend::OAuth {

/// Signs the user backend's requests with the manager's current token, whichever that is at the time: none after
/// sign-out.
class OAuthenticator : public Glimmerax::IAuthenticator {
public:
    explicit OAuthenticator(IOAuthManager* oauthManager) : m_oauthManager(oauthManager) {}

    bool CanAuthenticate() const override;
    /// Adds "Authorization: Bearer <token>". Throws `ArgumentException` when the headers hold one already, and
    /// `CannotAuthenticateException` when there is no token.
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override;

private:
    IOAuthManager* m_oauthManager;
};

} // namespace Account::Backend::OAuth
