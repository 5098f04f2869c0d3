/*
 * Adds the manager's current token to a request as a bearer header, reading it anew on each call,
 * so a refreshed token is used from the next request on.
 */
#include "account/signin/oauthenticator.h"

namespace Account::Backend::OAuth {

bool OAuthenticator::CanAuthenticate() const
{
    return m_oauthManager && m_oauthManager->CurrentToken();
}

void OAuthenticator::AuthenticateRequestHeaders(Engine::HttpFields& headers) const
{
    // Both checks come before the append, so a throw leaves the headers unchanged.
    if (!CanAuthenticate())
        throw Glimmerax::CannotAuthenticateException{};
    if (Engine::FindField(headers, "Authorization"))
        throw Engine::ArgumentException{"An item with the same key has already been added. Key: Authorization"};
    headers.emplace_back("Authorization", "Bearer " + m_oauthManager->CurrentToken()->AccessToken().Reveal());
}

} // namespace Account::Backend::OAuth
