/*
 * Relays a provider's signer event to the proxy's own listeners and guards access to the
 * controller that the forwarded calls need.
 */
#include "family/login/login_access_proxy.h"

#include "engine/errors.h"

namespace Family::Login {

void LoginAccessControllerProxy::SetAuthenticatorProvider(IAuthenticatorProvider* provider)
{
    if (!provider)
        throw Engine::ArgumentNullException{"The login access proxy needs a provider of signers"};
    // The handler captures this proxy, so the subscription must not outlive it.
    m_forwarding = provider->OnAuthenticatorSet().Subscribe(
        [this](IAuthenticator* authenticator) { m_authenticatorSet.Raise(authenticator); });
}

ILoginAccessController& LoginAccessControllerProxy::Target() const
{
    if (!m_implementation)
        throw Engine::InvalidOperationException{"The login access controller is not installed yet"};
    return *m_implementation;
}

} // namespace Family::Login
