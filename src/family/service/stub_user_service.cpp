#include "family/service/stub_user_service.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/login/oauth_manager.h"
#include "family/service/family_service_backend.h"
#include "family/service/url_parts.h"
#include "family/service/web_failures.h"
#include "foundation/net/web_request.h"

#include <fmt/format.h>

namespace Family {

using Engine::SecretText;
using Engine::Task;
namespace Http = Glimmerax::Net::Http;

namespace {

constexpr int LargestState = 2147483647;

/// Percent-encoded, with a space as "+", as a form writes it.
std::string FormStyle(std::string_view text)
{
    std::string encoded = Engine::PercentEncode(text);
    for (auto at = encoded.find("%20"); at != std::string::npos; at = encoded.find("%20", at + 1))
        encoded.replace(at, 3, "+");
    return encoded;
}

} // namespace

SecretText PasswordGenerator::GeneratePassword(int length, Glimmerax::SignIn::CryptoRandom& random)
{
    std::string password;
    password.reserve(static_cast<std::size_t>(std::max(length, 0)));
    for (int index = 0; index < length; ++index)
        password += Alphabet[static_cast<std::size_t>(random.Next(static_cast<int>(Alphabet.size())))];
    return SecretText{std::move(password)};
}

StubUserService::StubUserService(std::string oAuthClientId, std::string redirectUri, std::string userDataEndPoint,
                                 std::string tokenEndPoint, int timeout)
    : m_oAuthClientId(std::move(oAuthClientId)),
      m_redirectUri(std::move(redirectUri)),
      m_userDataEndPoint(std::move(userDataEndPoint)),
      m_tokenEndPoint(std::move(tokenEndPoint)),
      m_timeout(timeout),
      m_state(m_random.Next(LargestState)),
      m_codes(Glimmerax::SignIn::Pkce::Create(m_random))
{}

std::string StubUserService::AuthorizationCodeUrl() const
{
    const Engine::HttpFields query{{"client_id", m_oAuthClientId},
                                   {"redirect_uri", m_redirectUri},
                                   {"response_type", "code"},
                                   {"scope", std::string{Scope}},
                                   {"state", std::to_string(m_state)},
                                   {"code_challenge", m_codes.challenge},
                                   {"code_challenge_method", m_codes.method}};
    std::string url = m_userDataEndPoint + "/stub";
    for (const auto& [name, value] : query) {
        url += url.find('?') == std::string::npos ? '?' : '&';
        url += FormStyle(name) + '=' + FormStyle(value);
    }
    return url;
}

Task<AuthorizationToken> StubUserService::CreateStubUser(Engine::CancellationToken cancellation)
{
    auto code = co_await RequestAuthorizationCode(cancellation);
    co_return co_await GetOAuthTokens(std::move(code), std::move(cancellation));
}

Task<SecretText> StubUserService::RequestAuthorizationCode(Engine::CancellationToken cancellation)
{
    Engine::Log::Info("RequestAuthorizationCode");
    auto request = Http::WebRequestBuilder::BuildRequest("POST", AuthorizationCodeUrl(), m_timeout);
    const auto password = PasswordGenerator::GeneratePassword(PasswordLength, m_random);
    // Single-quoted, as the service has always been sent it; the password holds no quote.
    request.body = "{'password':'" + password.Reveal() + "','primary_usage':'social','primary_usage_type':'FAMILY'}";
    Http::WebRequestBuilder::SetHeaders(request, {{"Content-Type", "application/json"}});
    const auto response = co_await Http::SendWebRequest(std::move(request), std::move(cancellation));
    AuthenticateData data;
    try {
        data = Http::WebRequestBuilder::DeserializeJsonResponse<AuthenticateData>(response);
    } catch (const std::exception&) {
        // The answer's body stays out of the message: it carries the code.
        throw Engine::ArgumentException{
            "OAuthAuthentication : Failed to parse data into Brimlo.Family.AuthenticateData"};
    }
    if (data.access_token.empty())
        throw Engine::ArgumentException{"OAuthAuthentication : The answer holds no authorization code"};
    co_return SecretText{std::move(data.access_token)};
}

Task<AuthorizationToken> StubUserService::GetOAuthTokens(SecretText authorizationCode,
                                                         Engine::CancellationToken cancellation)
{
    Engine::Log::Info("GetOAuthTokens");
    Engine::HttpFields form{{"grant_type", "authorization_code"},
                            {"code", authorizationCode.Reveal()},
                            {"redirect_uri", m_redirectUri},
                            {"client_id", m_oAuthClientId},
                            {"code_verifier", m_codes.verifier.Reveal()}};
    co_return co_await OAuth::PostTokenForm(m_tokenEndPoint, std::move(form), {}, m_timeout, std::move(cancellation));
}

Task<> StubUserService::MigrateStubUser(std::string sourceUserId, SecretText sourceUserAccessToken,
                                        std::string destinationUserId, Engine::CancellationToken cancellation)
{
    Engine::Log::Info("MigrateStubUser");
    const auto url = fmt::format("{}/stub/{}/migrate?destUserId={}", m_userDataEndPoint,
                                 UrlParts::PathSegment(sourceUserId), UrlParts::QueryValue(destinationUserId));
    auto request = Http::WebRequestBuilder::BuildRequest("POST", url, m_timeout);
    Http::WebRequestBuilder::SetHeaders(
        request, {{"Authorization", "Bearer " + sourceUserAccessToken.Reveal()}, {"Content-Type", "application/json"}});
    Engine::Log::Info("POST: " + url);
    auto outcome = co_await Engine::Settle(Http::SendWebRequest(std::move(request), std::move(cancellation)));
    const int code = outcome.value ? outcome.value->status : ResponseCodeOf(outcome.error);
    Engine::Log::Info(fmt::format("MigrateStubUser ended with {}", code));
    outcome.RethrowIfFailed();
}

} // namespace Family
