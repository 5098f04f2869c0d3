/*
 * Builds the authorization address and sends the token, refresh and revocation requests. In a PKCE
 * sign-in `AuthorizationUrl` must run before `DoTokenRequest` on the same object, because it
 * stores the verifier that `ClientFields` adds to the form. The code exchange and the refresh
 * share `PostTokenForm`, which sorts a failed request or an unusable answer into a `TokenFailure`.
 * `EndsTheSession` reads that kind to tell whether a session survives a failed refresh.
 * Revocations go through `PostRevocation`, which reports a `WebRequestException` instead.
 */
#include "account/signin/oauth_authentication.h"

#include "engine/log.h"
#include "foundation/net/web_request.h"

#include <fmt/format.h>

namespace Account::Backend::OAuth {

using Engine::HttpFields;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::Json;
using Engine::SecretText;
using Engine::Task;
namespace Http = Glimmerax::Net::Http;

namespace {

constexpr int HttpOk = 200;
constexpr int HttpBadRequest = 400;
constexpr int HttpUnauthorized = 401;

// Encodes after joining, so the spaces between the scopes are encoded too: "a" and "b" give
// "a%20b". An empty list gives an empty string.
std::string JoinScopes(const std::vector<std::string>& scopes)
{
    std::string joined;
    for (const auto& scope : scopes)
        joined += (joined.empty() ? "" : " ") + scope;
    return Engine::PercentEncode(joined);
}

/// The older authorization address, which names the parameters in a map: later parameters of the same key take the
/// earlier one's place.
std::string UrlWithoutPkce(const OAuthSettings& settings, const SecretText& state, const std::string& redirectUri)
{
    HttpFields parameters{{"response_type", "code"},     {"scope", JoinScopes(settings.scope)},
                          {"redirect_uri", redirectUri}, {"client_id", settings.clientId},
                          {"access_type", "offline"},    {"prompt", "consent"}};
    // A replaced parameter keeps its position. An additional "prompt" changes the value of the
    // sixth entry and adds no second one, while a key not yet in the list, such as "locale", goes
    // to the end.
    const auto set = [&](const std::string& key, const std::string& value) {
        for (auto& parameter : parameters)
            if (parameter.first == key) {
                parameter.second = value;
                return;
            }
        parameters.emplace_back(key, value);
    };
    // The additional parameters go in before the state, so one that happens to be named "state"
    // cannot displace the value of this sign-in.
    for (const auto& [key, value] : settings.AdditionalAuthorizationParameters())
        set(key, value);
    set("state", state.Reveal());
    std::string url = settings.authorizationEndpoint + "?";
    for (std::size_t index = 0; index < parameters.size(); ++index)
        url += fmt::format("{}{}={}", index == 0 ? "" : "&", parameters[index].first, parameters[index].second);
    return url;
}

JsonError ReadJsonError(const std::string& body)
{
    JsonError record;
    // Anything but a JSON object is no error record, such as the empty body of a refusal.
    const Json json = Json::parse(body, nullptr, false);
    // With exceptions turned off, `parse` marks malformed text as discarded, which is no object
    // either. The record then stays empty, and callers take an empty `error` to mean that none was
    // reported.
    if (!json.is_object())
        return record;
    if (const auto error = json.find("error"); error != json.end() && error->is_string())
        record.error = error->get<std::string>();
    if (const auto text = json.find("error_description"); text != json.end() && text->is_string())
        record.error_description = text->get<std::string>();
    return record;
}

AuthorizationToken ReadToken(const std::string& body)
{
    AuthorizationToken token;
    // Malformed JSON and a failure inside `FromJson` both end as `Garbled`. The caught error is
    // not passed on as the inner one, because a parser's message can quote the text it read and
    // this exception must not hold any of the body.
    try {
        token = AuthorizationToken::FromJson(Json::parse(body));
    } catch (const std::exception&) {
        throw TokenRequestException{TokenFailure::Garbled, HttpOk,
                                    "OAuthAuthentication : Failed to parse data into "
                                    "Yarv.Backend.OAuth.AuthorizationToken"};
    }
    if (token.AccessToken().Empty())
        throw TokenRequestException{TokenFailure::Garbled, HttpOk, "The token answer holds no access token"};
    return token;
}

// Sends the form and gives back a token that has an issue time, or throws. The checks run from the
// outside in: cancellation, an error status, no answer, an error record in a successful answer,
// and last the token itself.
Task<AuthorizationToken> PostTokenForm(std::string endpoint, HttpFields headers, HttpFields form,
                                       Engine::CancellationToken cancellation = {})
{
    HttpRequest request =
        Http::WebRequestBuilder::BuildRequest("POST", std::move(endpoint), OAuthAuthentication::TokenRequestTimeLimit);
    Http::WebRequestBuilder::AppendFormData(request, form);
    Http::WebRequestBuilder::SetHeaders(request, {{"Accept", "application/json"}});
    // Set after `Accept`, so an additional header of that name takes its place.
    AddExtraHeaders(request, headers);

    const auto answer = co_await Engine::Settle(Http::SendWebRequest(std::move(request), cancellation));
    // Cancellation has to be taken out first and goes on unchanged. Further down it would pass for
    // a network failure and reach the caller as `Unreachable`.
    if (answer.Canceled())
        answer.RethrowIfFailed();
    if (const auto* status = Engine::ErrorAs<Http::HttpStatusException>(answer.error)) {
        // Only 400 and 401 count as a refusal, which ends the session when it answers a refresh. A
        // 403 or a 503 becomes `Unreachable`, so the stored token is kept for a later try.
        const int code = status->ResponseCode();
        const auto failure =
            code == HttpBadRequest || code == HttpUnauthorized ? TokenFailure::Refused : TokenFailure::Unreachable;
        throw TokenRequestException{
            failure, code,
            fmt::format("Error {} --> {}", code, ReadJsonError(status->ResponseText()).error_description)};
    }
    // Status 0 means that no answer came. The message has no description to show, so the cause
    // travels as the inner exception.
    if (answer.error)
        throw TokenRequestException{TokenFailure::Unreachable, 0, "Error 0 --> ", answer.error};

    const HttpResponse& response = *answer.value;
    // A successful status can still come with an error record. It counts as `Garbled`, not
    // `Refused`, so a refresh answered this way does not end the session.
    if (const JsonError error = ReadJsonError(response.body); !error.error.empty())
        throw TokenRequestException{TokenFailure::Garbled, response.status,
                                    fmt::format("Error : {}\n{}", error.error, error.error_description)};
    AuthorizationToken token = ReadToken(response.body);
    // An issue time that the answer brought is kept; otherwise the local clock at arrival stands
    // in for it.
    if (token.IssuedAtIsNull())
        token.SetIssuedAt(LocalTicksNow());
    co_return token;
}

Task<> PostRevocation(std::string endpoint, HttpFields headers, SecretText token, std::string hint)
{
    HttpRequest request =
        Http::WebRequestBuilder::BuildRequest("POST", std::move(endpoint), OAuthAuthentication::TokenRequestTimeLimit);
    Http::WebRequestBuilder::AppendFormData(request, {{"token", token.Reveal()}, {"token_type_hint", hint}});
    AddExtraHeaders(request, headers);
    const auto answer = co_await Engine::Settle(Http::SendWebRequest(std::move(request)));
    if (answer.Canceled())
        answer.RethrowIfFailed();
    if (!answer.error)
        co_return;
    // A failure that is not a `WebRequestException` has no status, and the message then shows 0.
    const auto* failure = Engine::ErrorAs<Http::WebRequestException>(answer.error);
    const int code = failure ? failure->ResponseCode() : 0;
    throw Http::WebRequestException{
        fmt::format("Error revoking {} {} --> {}", hint, code, Engine::MessageOf(answer.error)), answer.error};
}

} // namespace

bool EndsTheSession(const std::exception_ptr& refreshFailure)
{
    // `OAuthManager::RefreshToken` throws this before it sends anything, when there is no token or
    // no refresh token.
    if (Engine::ErrorAs<LoginException>(refreshFailure))
        return true;
    const auto* failure = Engine::ErrorAs<TokenRequestException>(refreshFailure);
    // `Unreachable` and `Garbled` give false, and so does an exception of another type, for which
    // `failure` is null.
    return failure && failure->Failure() == TokenFailure::Refused;
}

void AddExtraHeaders(HttpRequest& request, const HttpFields& headers)
{
    Http::WebRequestBuilder::SetHeaders(request, headers);
}

OAuthAuthentication::OAuthAuthentication(OAuthSettings settings, HttpFields additionalHeaders)
    : m_settings(std::move(settings)), m_additionalHeaders(std::move(additionalHeaders))
{}

std::string OAuthAuthentication::AuthorizationUrl(const Glimmerax::SignIn::Pkce::CodeVerifier& codes,
                                                  const SecretText& state, const std::string& redirectUri)
{
    if (m_settings.disablePKCE) {
        // Drops the verifier of an earlier call. Otherwise `ClientFields` would send a
        // `code_verifier` although this address carried no challenge.
        m_codeVerifier = {};
        return UrlWithoutPkce(m_settings, state, redirectUri);
    }
    m_codeVerifier = codes.verifier;
    return Glimmerax::SignIn::Pkce::BuildAuthorizationUrl(m_settings.authorizationEndpoint, m_settings.clientId, codes,
                                                          state, redirectUri, m_settings.scope);
}

// Gives the fields that identify the client in both the exchange and the refresh. An empty secret
// or verifier is left out, not sent blank. A refresh runs on an object that never built an
// address, so its form has no `code_verifier`.
HttpFields OAuthAuthentication::ClientFields() const
{
    HttpFields fields{{"client_id", m_settings.clientId}};
    if (!m_settings.clientSecret.Empty())
        fields.emplace_back("client_secret", m_settings.clientSecret.Reveal());
    if (!m_codeVerifier.Empty())
        fields.emplace_back("code_verifier", m_codeVerifier.Reveal());
    return fields;
}

Task<AuthorizationToken> OAuthAuthentication::DoTokenRequest(SecretText code, std::string redirectUri,
                                                             Engine::CancellationToken cancellation) const
{
    HttpFields form{{"grant_type", std::string{GrantType}}, {"code", code.Reveal()}, {"redirect_uri", redirectUri}};
    for (auto& field : ClientFields())
        form.push_back(std::move(field));
    // This method is no coroutine: all that the request needs moves or is copied into the
    // parameters of `PostTokenForm`, so the returned task does not refer to this object.
    return PostTokenForm(m_settings.tokenEndpoint, m_additionalHeaders, std::move(form), std::move(cancellation));
}

Task<AuthorizationToken> OAuthAuthentication::DoRefreshRequest(AuthorizationToken token) const
{
    HttpFields form{{"grant_type", "refresh_token"}, {"refresh_token", token.RefreshToken().Reveal()}};
    for (auto& field : ClientFields())
        form.push_back(std::move(field));
    return PostTokenForm(m_settings.tokenEndpoint, m_additionalHeaders, std::move(form));
}

Task<> OAuthAuthentication::DoRevokeToken(std::optional<AuthorizationToken> token) const
{
    const std::string endpoint = m_settings.revokeTokenEndpoint;
    const HttpFields headers = m_additionalHeaders;
    // Neither this case nor a missing token throws, so to a caller both look like a revocation
    // that went well. `OAuthManager::Revoke` therefore tests the same two conditions itself.
    if (endpoint.empty()) {
        Engine::Log::Exception(Engine::InvalidOperationException{"revokeToken endpoint is null"});
        co_return;
    }
    if (!token) {
        Engine::Log::Info("no token to revoke");
        co_return;
    }
    // The access token goes with its "Bearer " prefix, as it stands in a request's header.
    co_await PostRevocation(endpoint, headers, SecretText{"Bearer " + token->AccessToken().Reveal()}, "access_token");
    co_await PostRevocation(endpoint, headers, token->RefreshToken(), "refresh_token");
    Engine::Log::Info("RevokeToken complete");
}

} // namespace Account::Backend::OAuth
