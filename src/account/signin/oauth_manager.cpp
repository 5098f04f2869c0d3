/*
 * Keeps the session's token and runs the sign-in, refresh and revocation, whose outcomes go out as
 * signals. The sign-in and the refresh are coroutines that may resume after the state has moved
 * on, so each checks that it still counts: the sign-in by its attempt id, the refresh by the token
 * generation it started from. One that no longer counts drops its result. `SetCurrentToken` raises
 * the generation, which leaves a running refresh behind.
 */
#include "account/signin/oauth_manager.h"

#include "engine/log.h"

#include <fmt/format.h>

namespace Account::Backend::OAuth {

using Engine::Task;
namespace SignInKit = Glimmerax::SignIn;

OAuthManager::OAuthManager(OAuthSettings settings, OAuthManagerOptions options)
    : m_settings(std::move(settings)), m_options(std::move(options))
{}

void OAuthManager::SetCurrentToken(std::optional<AuthorizationToken> token)
{
    m_token = std::move(token);
    // Goes up for an empty token too, so that a refresh on its way cannot write its answer into a
    // session that has been cleared.
    ++m_tokenGeneration;
    // The waiters of a refresh on its way hear now that it is left behind, before a refresh of the new token can
    // start: that one is a request of its own, whose waiters must not hear the end of this one.
    if (m_refreshingFor) {
        // Cleared before the signal, so a handler no longer finds the old refresh marked as
        // running.
        m_refreshingFor.reset();
        Engine::Log::Info("Left a refresh behind: the session changed while it was on its way");
        m_failed.Raise(OAuthOperation::Refresh, std::make_exception_ptr(Engine::OperationCanceledException{
                                                    "The session changed during the refresh"}));
    }
}

Brimlo::Browser::IBrowser& OAuthManager::Browser() const
{
    return m_options.browser ? *m_options.browser : Brimlo::Browser::BrowserUtils::PlatformBrowser();
}

void OAuthManager::Fail(OAuthOperation operation, std::exception_ptr error)
{
    Engine::Log::Error(fmt::format("{} failed: {}", operation == OAuthOperation::SignIn ? "The sign-in" : "The refresh",
                                   Engine::Describe(error)));
    m_failed.Raise(operation, std::move(error));
}

namespace {

/// Whether the address is a web page on some host, which a browser can open.
bool IsWebPage(const std::string& address)
{
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (address.starts_with(scheme))
            return address.size() > scheme.size() && address[scheme.size()] != '/' && address[scheme.size()] != '?';
    }
    return false;
}

} // namespace

void OAuthManager::Authenticate()
{
    if (m_attempt) {
        Engine::Log::Info("A sign-in is running already");
        return;
    }
    // This check and the next come before an attempt is made, so a failure here leaves `m_attempt`
    // empty and a later call is not taken for a second sign-in.
    if (!IsWebPage(m_settings.authorizationEndpoint)) {
        Fail(OAuthOperation::SignIn, std::make_exception_ptr(SignInNotSetUpException{
                                         "There is no sign-in page to open: the services file names none"}));
        return;
    }
    if (!m_options.loopback && SignInKit::IsOtherLoopbackAddress(m_settings.redirectUri)) {
        Fail(OAuthOperation::SignIn,
             std::make_exception_ptr(SignInNotSetUpException{
                 "The services file registers the redirect at " + m_settings.redirectUri +
                 ", where the sign-in cannot listen: register it at http://127.0.0.1 with the same port and path"}));
        return;
    }
    Engine::Log::Info(fmt::format("Starting OAuth process: {} redirect, {} scopes, {} additional headers",
                                  m_options.loopback ? "loopback" : "link", m_settings.scope.size(),
                                  m_additionalHeaders.size()));
    // The attempt must be in place before `RunSignIn`, which compares its id after each wait. Ids
    // only go up: when attempt 1 is cancelled and 2 has started, a late answer to 1 is not taken
    // for an answer to 2.
    m_attempt.emplace(Attempt{++m_nextAttempt, {}});
    RunSignIn(m_attempt->id, m_attempt->cancellation.Token());
}

Task<> OAuthManager::RunSignIn(long attempt, Engine::CancellationToken cancellation)
{
    // Lives in the coroutine until it ends, so the reference in the lambda below stays valid and
    // the verifier is still there for the exchange. It works on a copy of the settings as they are
    // now.
    OAuthAuthentication authentication{m_settings, m_additionalHeaders};
    SignInKit::BrowserSignInSettings browserSettings{
        .authorizationEndpoint = m_settings.authorizationEndpoint,
        .clientId = m_settings.clientId,
        .scopes = m_settings.scope,
        .redirectUri = m_settings.redirectUri,
        .loopback = m_options.loopback,
        .page = m_options.page,
        .timeLimit = m_options.signInTimeLimit,
        .authorizationUrl =
            [&authentication](const SignInKit::Pkce::CodeVerifier& codes, const Engine::SecretText& state,
                              const std::string& redirectUri) {
                return authentication.AuthorizationUrl(codes, state, redirectUri);
            },
    };
    const auto grant = co_await Engine::Settle(SignInKit::SignInInBrowser(
        std::move(browserSettings), [this](const std::string& url) { Browser().OpenURL(url, false, false); },
        m_options.links, cancellation));
    // `CancelAuthentication` has already told the listeners and dismissed the browser. By now
    // `m_attempt` and the browser may belong to a newer sign-in, so nothing is touched here.
    if (grant.Canceled() || !IsCurrent(attempt))
        co_return;
    Browser().Dismiss();
    if (grant.error) {
        // Reset before the failure is raised, so that a handler can call `Authenticate` again at
        // once.
        m_attempt.reset();
        co_return Fail(OAuthOperation::SignIn, grant.error);
    }

    const auto token = co_await Engine::Settle(
        authentication.DoTokenRequest(grant.value->code, grant.value->redirectUri, cancellation));
    if (token.Canceled() || !IsCurrent(attempt)) {
        Engine::Log::Info("Dropped the token of a cancelled sign-in");
        co_return;
    }
    m_attempt.reset();
    if (token.error)
        co_return Fail(OAuthOperation::SignIn, token.error);
    // If a refresh of the old token is still running, its waiters hear here that it was left
    // behind, before the new session is announced.
    SetCurrentToken(token.value);
    Engine::Log::Info("Signed in");
    m_ready.Raise(OAuthOperation::SignIn, *m_token);
}

void OAuthManager::CancelAuthentication()
{
    Engine::Log::Info("Cancelling OAuth process");
    if (!m_attempt)
        return;
    // Copied out because the reset destroys the attempt. The reset comes before `Cancel`, so a
    // coroutine that resumes during `Cancel` already finds its attempt no longer current.
    const auto cancellation = m_attempt->cancellation;
    m_attempt.reset();
    cancellation.Cancel();
    m_cancelled.Raise();
    Browser().Dismiss();
}

void OAuthManager::RestartAuthentication()
{
    // Without a running attempt this only writes a log line, so a restart also works as a first
    // start.
    CancelAuthentication();
    Authenticate();
}

void OAuthManager::RefreshToken()
{
    Engine::Log::Info("Refreshing OAuth token");
    // These two cases throw straight to the caller and raise no failure signal, unlike a refresh
    // that was sent and failed.
    if (!m_token)
        throw LoginException{"Refresh token can only be done if a valid access token has already been received."};
    if (m_token->RefreshToken().Empty())
        throw LoginException{"Refresh token is null or not granted"};
    // A second call sends no second request; its caller hears the signal of the refresh already on
    // its way.
    if (IsRefreshing())
        return;
    m_refreshingFor = m_tokenGeneration;
    Refresh(m_tokenGeneration);
}

Task<> OAuthManager::Refresh(long tokenGeneration)
{
    const OAuthAuthentication authentication{m_settings, m_additionalHeaders};
    const auto token = co_await Engine::Settle(authentication.DoRefreshRequest(*m_token));
    // After a session change the mark may belong to a newer refresh: one started for generation 3
    // must not clear a mark set for 4.
    if (m_refreshingFor == tokenGeneration)
        m_refreshingFor.reset();
    if (tokenGeneration != m_tokenGeneration) {
        // Its waiters have heard already, when the token changed.
        Engine::Log::Info("Dropped a refresh that ended after the session changed");
        co_return;
    }
    if (token.error)
        co_return Fail(OAuthOperation::Refresh, token.error);
    // Updates the stored token in place and not through `SetCurrentToken`. The generation still
    // has to go up, as the token is no longer the one that the old number stood for.
    m_token->Refresh(*token.value);
    ++m_tokenGeneration;
    Engine::Log::Info("Refreshed the OAuth token");
    m_ready.Raise(OAuthOperation::Refresh, *m_token);
}

void OAuthManager::RevokeToken()
{
    Revoke();
}

Task<> OAuthManager::Revoke()
{
    const OAuthAuthentication authentication{m_settings, m_additionalHeaders};
    // Noted before the wait, as `m_token` may change during it. `DoRevokeToken` also ends without
    // an error when it had nothing to do, and `m_revoked` must not be raised then.
    const bool canRevoke = !m_settings.revokeTokenEndpoint.empty() && m_token;
    // Works on a copy of the token; the stored one stays in place whatever the outcome.
    const auto revoked = co_await Engine::Settle(authentication.DoRevokeToken(m_token));
    if (revoked.error) {
        const std::string message = Engine::MessageOf(revoked.error);
        Engine::Log::Error(message);
        m_revokeFailed.Raise(message);
    } else if (canRevoke) {
        m_revoked.Raise();
    }
}

} // namespace Account::Backend::OAuth
