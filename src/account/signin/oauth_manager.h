#pragma once

#include "account/signin/oauth_authentication.h"
#include "account/signin/oauth_manager_interface.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task_scope.h"
#include "foundation/platform/browser.h"
#include "foundation/signin/browser_sign_in.h"

namespace Account::Backend::OAuth {

/// Where the redirect of a sign-in comes back, and how the sign-in page is shown.
struct OAuthManagerOptions {
    /// The redirect comes to 127.0.0.1, as on a desktop. Without, it comes back as a link to `links`.
    std::optional<Glimmerax::SignIn::LoopbackRedirectSettings> loopback;
    std::shared_ptr<Glimmerax::SignIn::RedirectLinkListener> links;
    Glimmerax::SignIn::RedirectPage page;
    /// Seconds of game time for the user to finish in the browser.
    double signInTimeLimit = 300;
    /// Null for the program's browser.
    std::shared_ptr<Brimlo::Browser::IBrowser> browser;
};

/// The account host's OAuth client: one sign-in at a time, through the browser, then the code exchange; refreshes,
/// which overlap into one request; and revocation. It lives for the whole run.
class OAuthManager : public IOAuthManager, public Engine::TaskScope {
public:
    explicit OAuthManager(OAuthSettings settings = {}, OAuthManagerOptions options = {});
    ~OAuthManager() override { EndTasks(); }

    OAuthSettings& Settings() override { return m_settings; }
    void OverrideSettings(OAuthSettings settings) { m_settings = std::move(settings); }
    const std::optional<AuthorizationToken>& CurrentToken() const override { return m_token; }
    void SetCurrentToken(std::optional<AuthorizationToken> token) override;
    /// Headers that every token and revocation request carries.
    Engine::HttpFields& AdditionalHeadersParameters() { return m_additionalHeaders; }

    const Engine::Event<OAuthOperation, const AuthorizationToken&>& AuthorizationTokenReady() const override
    {
        return m_ready;
    }
    const Engine::Event<>& AuthenticationCancelled() const override { return m_cancelled; }
    const Engine::Event<OAuthOperation, std::exception_ptr>& AuthorizationFailed() const override { return m_failed; }
    const Engine::Event<>& TokenRevokeComplete() const { return m_revoked; }
    const Engine::Event<const std::string&>& TokenRevokeError() const { return m_revokeFailed; }

    void Authenticate() override;
    void CancelAuthentication() override;
    void RestartAuthentication();
    void RefreshToken() override;
    void RevokeToken() override;

    bool IsAuthenticating() const { return m_attempt.has_value(); }
    bool IsRefreshing() const { return m_refreshingFor == m_tokenGeneration; }

private:
    struct Attempt {
        long id;
        Engine::CancellationTokenSource cancellation;
    };

    Engine::Task<> RunSignIn(long attempt, Engine::CancellationToken cancellation);
    Engine::Task<> Refresh(long tokenGeneration);
    Engine::Task<> Revoke();
    Brimlo::Browser::IBrowser& Browser() const;
    bool IsCurrent(long attempt) const { return m_attempt && m_attempt->id == attempt; }
    void Fail(OAuthOperation operation, std::exception_ptr error);

    OAuthSettings m_settings;
    OAuthManagerOptions m_options;
    Engine::HttpFields m_additionalHeaders;
    std::optional<AuthorizationToken> m_token;
    std::optional<Attempt> m_attempt;
    long m_nextAttempt = 0;
    /// Counts the changes of the current token, so that a refresh that began before one is dropped.
    long m_tokenGeneration = 0;
    /// The token generation that the running refresh began from.
    std::optional<long> m_refreshingFor;

    Engine::Event<OAuthOperation, const AuthorizationToken&> m_ready;
    Engine::Event<> m_cancelled;
    Engine::Event<OAuthOperation, std::exception_ptr> m_failed;
    Engine::Event<> m_revoked;
    Engine::Event<const std::string&> m_revokeFailed;
};

} // namespace Account::Backend::OAuth
