/*
 * Trades a browser sign-in or a refresh token for an `AuthorizationToken`, and revokes tokens at
 * the server. Sign-in and renewal each build their own form, then share `PostTokenForm`, which
 * posts it, parses the JSON and refuses an answer without an access token. That request and the
 * revocations go out through `Send`, where a failed request becomes an `OAuthException` around its
 * cause, while a cancellation stays a cancellation. Each operation asks `m_settings` once, when it
 * starts, and keeps to that answer to its end.
 */
#include "family/login/oauth_manager.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/service/url_parts.h"
#include "family/service/web_failures.h"
#include "foundation/net/web_request.h"
#include "foundation/signin/sign_in_exception.h"

#include <fmt/format.h>

namespace Family::OAuth {

using Engine::HttpFields;
using Engine::SecretText;
using Engine::Task;
namespace Http = Glimmerax::Net::Http;
namespace SignInKit = Glimmerax::SignIn;

namespace {

void SetHeaders(Engine::HttpRequest& request, const HeaderParameters& headers)
{
    for (const auto& [name, value] : headers)
        Engine::SetField(request.headers, name, value);
}

/// Sends and gives the answer, or fails with `OAuthException` around the request's failure.
Task<Engine::HttpResponse> Send(Engine::HttpRequest request, std::string what, Engine::CancellationToken cancellation)
{
    // `Settle` hands back the outcome instead of throwing, so cancellation and failure can be told
    // apart below.
    auto answer = co_await Engine::Settle(Http::SendWebRequest(std::move(request), std::move(cancellation)));
    // Must come before the error test: a cancelled request leaves as it is and is not wrapped as
    // an `OAuthException`.
    if (answer.Canceled())
        answer.RethrowIfFailed();
    if (answer.error)
        throw OAuthException{fmt::format("{}: {}", what, Engine::MessageOf(answer.error)), answer.error};
    co_return std::move(*answer.value);
}

} // namespace

int OAuthException::ResponseCode() const
{
    // The code is read from the wrapped failure, so a throw of `OAuthException` has to pass its
    // cause along, as those in this code do.
    return ResponseCodeOf(Inner());
}

Task<AuthorizationToken> PostTokenForm(std::string endpoint, HttpFields form, HeaderParameters headers, int timeLimit,
                                       Engine::CancellationToken cancellation)
{
    Engine::Log::Info("RequestAuthorizationToken");
    auto request = Http::WebRequestBuilder::BuildRequest("POST", std::move(endpoint), timeLimit);
    Http::WebRequestBuilder::AppendFormData(request, form);
    // Set after the caller's headers were taken in, so these two replace the caller's entries
    // under the same names. The body is a form and the parser below expects JSON.
    headers["Accept"] = "application/json";
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    SetHeaders(request, headers);
    const auto response = co_await Send(std::move(request), "The token request failed", std::move(cancellation));
    AuthorizationToken token;
    try {
        token = Http::WebRequestBuilder::DeserializeJsonResponse<AuthorizationToken>(response);
    } catch (const std::exception&) {
        // The body is left out: it may hold the very tokens that could not be read.
        throw OAuthException{"The token answer cannot be read",
                             std::make_exception_ptr(UnreadableAnswerException{"Unreadable answer", response.status})};
    }
    // JSON that parses can still lack a token. Failing here lets the callers count on a non-empty
    // `access_token`; the response status travels in the inner exception.
    if (token.access_token.empty())
        throw OAuthException{"The token answer holds no access token",
                             std::make_exception_ptr(UnreadableAnswerException{"No access token", response.status})};
    token.Refresh(token);
    co_return token;
}

std::string OAuthManager::AuthorizationUrl(const OAuthSettings& settings, const SignInKit::Pkce::CodeVerifier& codes,
                                           const SecretText& state, const std::string& redirectUri)
{
    return SignInKit::Pkce::BuildAuthorizationUrl(settings.authorizationEndpoint,
                                                  UrlParts::QueryValue(settings.clientId), codes, state,
                                                  UrlParts::QueryValue(redirectUri), settings.scope);
}

Brimlo::Browser::IBrowser& OAuthManager::Browser() const
{
    // An injected browser wins over the platform's one. The choice is made at each call.
    return m_options.browser ? *m_options.browser : Brimlo::Browser::BrowserUtils::PlatformBrowser();
}

Task<AuthorizationToken> OAuthManager::LoginWithOAuth(HeaderParameters additionalHeaders,
                                                      Engine::CancellationToken cancellation)
{
    Engine::Log::Info("PerformBrowserAuthentication");
    const OAuthSettings settings = m_settings();
    SignInKit::BrowserSignInSettings browserSettings{
        .authorizationEndpoint = settings.authorizationEndpoint,
        .clientId = settings.clientId,
        .scopes = settings.scope,
        .redirectUri = settings.redirectUri,
        .loopback = m_options.loopback,
        .page = m_options.page,
        .timeLimit = m_options.signInTimeLimit,
        .authorizationUrl =
            [settings](const SignInKit::Pkce::CodeVerifier& codes, const SecretText& state,
                       const std::string& redirectUri) {
                // Uses the redirect address handed in by the sign-in, which need not be the one in
                // the settings. The lambda holds its own copy of the settings, as it is moved away
                // with `browserSettings`.
                return AuthorizationUrl(settings, codes, state, redirectUri);
            },
    };
    Engine::Log::Info("RequestAuthorizationCode");
    // The callback that opens the page captures `this`, so the manager must outlive the sign-in.
    const auto grant = co_await Engine::Settle(SignInKit::SignInInBrowser(
        std::move(browserSettings), [this](const std::string& url) { Browser().OpenURL(url, false, true); },
        m_options.links, cancellation));
    if (grant.Canceled())
        grant.RethrowIfFailed();
    if (grant.error) {
        // A sign-in failure found among the causes lends its message to the `OAuthException`; any
        // other error goes on unchanged.
        if (const auto* failure = FindCause<SignInKit::SignInException>(grant.error))
            throw OAuthException{failure->Message(), grant.error};
        grant.RethrowIfFailed();
    }
    // Catches a cancellation that came as the browser step finished, before the code is sent for
    // exchange.
    cancellation.ThrowIfCancellationRequested();

    Engine::Log::Info("ExchangeAuthorizationCodeForAccessToken");
    // OAuth wants the same redirect address here as in the authorization request, so it is taken
    // from the grant and not from the settings.
    HttpFields form{{"grant_type", "authorization_code"},
                    {"code", grant.value->code.Reveal()},
                    {"redirect_uri", grant.value->redirectUri},
                    {"client_id", settings.clientId}};
    if (!settings.clientSecret.empty())
        form.emplace_back("client_secret", settings.clientSecret);
    // With PKCE the server checks this verifier against the challenge sent with the authorization
    // request. A grant without one leaves the field out.
    if (!grant.value->verifier.Empty())
        form.emplace_back("code_verifier", grant.value->verifier.Reveal());
    co_return co_await PostTokenForm(settings.tokenEndpoint, std::move(form), std::move(additionalHeaders),
                                     RequestTimeLimit, std::move(cancellation));
}

Task<AuthorizationToken> OAuthManager::RefreshToken(SecretText refreshToken, HeaderParameters additionalHeaders,
                                                    Engine::CancellationToken cancellation)
{
    Engine::Log::Info("RefreshAccessToken");
    const OAuthSettings settings = m_settings();
    HttpFields form{
        {"grant_type", "refresh_token"}, {"refresh_token", refreshToken.Reveal()}, {"client_id", settings.clientId}};
    if (!settings.clientSecret.empty())
        form.emplace_back("client_secret", settings.clientSecret);
    // `refreshToken` is still needed after this wait: if "r1" was sent and the answer holds only
    // access token "a2", the caller gets "a2" together with "r1".
    auto token = co_await PostTokenForm(settings.tokenEndpoint, std::move(form), std::move(additionalHeaders),
                                        RequestTimeLimit, std::move(cancellation));
    // A server that keeps the refresh token may leave it out of its answer.
    if (token.refresh_token.empty())
        token.refresh_token = refreshToken.Reveal();
    co_return token;
}

Task<> OAuthManager::RevokeToken(AuthorizationToken token, HeaderParameters additionalHeaders,
                                 Engine::CancellationToken cancellation)
{
    Engine::Log::Info("RevokeAuthorizationTokens");
    const auto endpoint = m_settings().revokeTokenEndpoint;
    // Checked before any request is built, so without an endpoint neither token is sent.
    if (endpoint.empty())
        throw Engine::InvalidOperationException{"RevokeTokenEndpoint is null"};
    // Captures nothing and takes its arguments by value: a coroutine keeps its parameters in its
    // own frame, but a lambda's captures stay in the lambda object.
    const auto revoke = [](std::string endpoint, HeaderParameters headers, SecretText value, std::string hint,
                           Engine::CancellationToken cancellation) -> Task<> {
        auto request = Http::WebRequestBuilder::BuildRequest("POST", std::move(endpoint), RequestTimeLimit);
        Http::WebRequestBuilder::AppendFormData(request, {{"token", value.Reveal()}, {"token_type_hint", hint}});
        SetHeaders(request, headers);
        // The hint also names the token in the error text, as in "Revoking the access_token
        // failed: ...", so it is copied into the form above and not moved.
        co_await Send(std::move(request), "Revoking the " + hint + " failed", std::move(cancellation));
    };
    // The access token goes with its scheme word in front, as the maker's service has always been sent it.
    std::vector<Task<>> revocations;
    // Endpoint, headers and cancellation are copied because the second revocation needs them too.
    revocations.push_back(
        revoke(endpoint, additionalHeaders, SecretText{"Bearer " + token.access_token}, "access_token", cancellation));
    revocations.push_back(
        revoke(endpoint, additionalHeaders, SecretText{token.refresh_token}, "refresh_token", cancellation));
    // Both revocations are awaited as one, so the caller has a single task to wait for.
    co_await Engine::WhenAll(std::move(revocations));
}

} // namespace Family::OAuth
