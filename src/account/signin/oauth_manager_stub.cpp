/*
 * Answers both sign-in and refresh inside the call from one stored token, so listeners hear the
 * outcome before the call returns; on the error setting, the current token stays as it was.
 */
#include "account/signin/oauth_manager_stub.h"

#include "account/signin/oauth_exceptions.h"

namespace Account::Backend {

void OAuthManagerStub::Answer(OAuth::OAuthOperation operation)
{
    if (m_error) {
        m_failed.Raise(operation, std::make_exception_ptr(OAuth::LoginException{"Emulated error"}));
        return;
    }
    // Works on a copy, so the time stamped below never reaches the given token and a later refresh
    // stamps afresh.
    m_current = m_token;
    if (operation == OAuth::OAuthOperation::Refresh || m_current->IssuedAtIsNull())
        m_current->SetIssuedAt(OAuth::LocalTicksNow());
    m_ready.Raise(operation, *m_current);
}

void OAuthManagerStub::RevokeToken()
{
    throw Engine::NotImplementedException{"The offline mode revokes no token"};
}

} // namespace Account::Backend
