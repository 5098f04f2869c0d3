#pragma once

#include "engine/event.h"
#include "family/login/login_access_controller.h"

namespace Family::Testing {

/// Signs with a bearer token that the test sets.
struct BearerSigner : Glimmerax::IAuthenticator {
    bool CanAuthenticate() const override { return !token.empty(); }
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override
    {
        Engine::SetField(headers, "Authorization", "Bearer " + token);
    }
    std::string token;
};

/// Tells the family clients of the signer that the test hands it.
struct SignerProvider : Login::IAuthenticatorProvider {
    const Engine::Event<Glimmerax::IAuthenticator*>& OnAuthenticatorSet() const override { return set; }
    void Tell(Glimmerax::IAuthenticator* signer) { set.Raise(signer); }
    Engine::Event<Glimmerax::IAuthenticator*> set;
};

} // namespace Family::Testing
