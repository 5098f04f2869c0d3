/*
 * Makes the random values of one sign-in and the address that the browser opens with them. The
 * verifier goes back to the caller, while only its hash, the challenge, enters the address beside
 * the state. Nothing is kept between calls, so the caller must hold the verifier and the state
 * until the redirect is back.
 */
#include "foundation/signin/pkce.h"

#include "engine/io/codecs.h"
#include "engine/io/http.h"
#include "foundation/signin/base64_url.h"

namespace Glimmerax::SignIn::Pkce {

CodeVerifier Create(CryptoRandom& random)
{
    std::string verifier;
    verifier.reserve(VerifierLength);
    for (std::size_t index = 0; index < VerifierLength; ++index)
        verifier += VerifierCharacters[static_cast<std::size_t>(random.Next(int{VerifierCharacters.size()}))];
    // The hash is taken before the next line moves the verifier's text away, after which the
    // string can no longer be relied on.
    std::string challenge = ChallengeOf(verifier);
    return {Engine::SecretText{std::move(verifier)}, std::move(challenge)};
}

std::string ChallengeOf(std::string_view verifier)
{
    return Base64Url::Encode(Engine::Codecs().Sha256(verifier));
}

Engine::SecretText NewState(CryptoRandom& random)
{
    constexpr int StateBound = 2147483647;
    return Engine::SecretText{std::to_string(random.Next(StateBound))};
}

std::string BuildAuthorizationUrl(std::string_view authorizationEndpoint, std::string_view clientId,
                                  const CodeVerifier& codeVerifier, const Engine::SecretText& state,
                                  std::string_view redirectUri, const std::vector<std::string>& scopes)
{
    std::string url{authorizationEndpoint};
    url += authorizationEndpoint.find('?') == std::string_view::npos ? '?' : '&';
    url += "response_type=code&client_id=";
    url += clientId;
    url += "&code_challenge=" + codeVerifier.challenge + "&code_challenge_method=" + codeVerifier.method;
    url += "&state=" + state.Reveal();
    if (!redirectUri.empty()) {
        url += "&redirect_uri=";
        url += redirectUri;
    }
    std::string scope;
    for (std::size_t index = 0; index < scopes.size(); ++index)
        scope += (index == 0 ? "" : " ") + scopes[index];
    // Encoding comes after joining, so the space in "openid email" is escaped too and cannot break
    // the address.
    if (!scope.empty())
        url += "&scope=" + Engine::PercentEncode(scope);
    return url;
}

} // namespace Glimmerax::SignIn::Pkce
