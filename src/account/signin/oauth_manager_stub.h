#pragma once

#include "account/signin/oauth_manager_interface.h"

namespace Account::Backend {

/// The OAuth manager of the offline mode: it signs in at once with the token that it was given, with no server.
class OAuthManagerStub : public OAuth::IOAuthManager {
public:
    OAuthManagerStub(OAuth::AuthorizationToken token, OAuth::OAuthSettings settings, bool error = false)
        : m_token(std::move(token)), m_settings(std::move(settings)), m_error(error)
    {}

    OAuth::OAuthSettings& Settings() override { return m_settings; }
    /// The token of the last sign-in; none before one and after sign-out. The given token stays for the next.
    const std::optional<OAuth::AuthorizationToken>& CurrentToken() const override { return m_current; }
    void SetCurrentToken(std::optional<OAuth::AuthorizationToken> token) override { m_current = std::move(token); }
    OAuthManagerStub& BaseManager() { return *this; }
    /// The token that the next sign-in hands out.
    void SetToken(OAuth::AuthorizationToken token) { m_token = std::move(token); }

    const Engine::Event<OAuth::OAuthOperation, const OAuth::AuthorizationToken&>&
    AuthorizationTokenReady() const override
    {
        return m_ready;
    }
    const Engine::Event<>& AuthenticationCancelled() const override { return m_cancelled; }
    const Engine::Event<OAuth::OAuthOperation, std::exception_ptr>& AuthorizationFailed() const override
    {
        return m_failed;
    }

    /// Signs in at once, inside the call, with the given token, which counts as issued now when it has no time of
    /// issue. With `error` set it fails at once instead.
    void Authenticate() override { Answer(OAuth::OAuthOperation::SignIn); }
    void CancelAuthentication() override { m_cancelled.Raise(); }
    /// The same as a sign-in, except that the token handed out counts as issued now, so that a long run stays signed
    /// in.
    void RefreshToken() override { Answer(OAuth::OAuthOperation::Refresh); }
    /// Throws `NotImplementedException`.
    void RevokeToken() override;

private:
    void Answer(OAuth::OAuthOperation operation);

    OAuth::AuthorizationToken m_token;
    OAuth::OAuthSettings m_settings;
    bool m_error;
    std::optional<OAuth::AuthorizationToken> m_current;
    Engine::Event<OAuth::OAuthOperation, const OAuth::AuthorizationToken&> m_ready;
    Engine::Event<> m_cancelled;
    Engine::Event<OAuth::OAuthOperation, std::exception_ptr> m_failed;
};

} // namespace Account::Backend
