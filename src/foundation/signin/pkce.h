#pragma once

#include "engine/secret_text.h"
#include "foundation/signin/crypto_random.h"

#include <string>
#include <vector>

/// Proof Key for Code Exchange: the sign-in sends the challenge, and only who holds the verifier can exchange the
/// code that comes back.
namespace Glimmerax::SignIn::Pkce {

/// The 66 characters that a verifier is made of.
inline constexpr std::string_view VerifierCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.~";
inline constexpr std::size_t VerifierLength = 43;
inline constexpr std::string_view Method = "S256";

struct CodeVerifier {
    Engine::SecretText verifier;
    /// SHA-256 of the verifier, in base64url: 43 characters.
    std::string challenge;
    std::string method{Method};
};

/// A new verifier, each character drawn alike from `VerifierCharacters`, and its challenge.
CodeVerifier Create(CryptoRandom& random);
std::string ChallengeOf(std::string_view verifier);
/// The state that ties a redirect to its sign-in: a number below 2147483647, in decimal.
Engine::SecretText NewState(CryptoRandom& random);

/// The authorization request's address:
/// endpoint?response_type=code&client_id=..&code_challenge=..&code_challenge_method=S256&state=..
/// then "&redirect_uri=" when one is given and "&scope=" when there are scopes. The client id and the redirect are
/// sent as configured; the scopes are joined by spaces and percent-encoded. An endpoint that has a query already gets
/// "&" in place of "?".
std::string BuildAuthorizationUrl(std::string_view authorizationEndpoint, std::string_view clientId,
                                  const CodeVerifier& codeVerifier, const Engine::SecretText& state,
                                  std::string_view redirectUri, const std::vector<std::string>& scopes);

} // namespace Glimmerax::SignIn::Pkce
