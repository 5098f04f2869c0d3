#pragma once

#include "engine/secret_text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/session/authorization_token.h"
#include "foundation/signin/pkce.h"

namespace Family {

/// Passwords for the anonymous accounts, which nobody types: sent once and never kept.
namespace PasswordGenerator {
/// Letters, digits twice over, and "_<>!:", so no quote that could end the text that carries it.
inline constexpr std::string_view Alphabet =
    "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_<>!:";
Engine::SecretText GeneratePassword(int length, Glimmerax::SignIn::CryptoRandom& random);
} // namespace PasswordGenerator

/// Makes the anonymous "stub_user_" accounts with which a family plays before any sign-in: registers one with a random
/// password and a PKCE code request, then redeems the code at the token endpoint, all without a browser. The state and
/// the PKCE pair are made once, and serve every account that this instance makes.
class StubUserService {
public:
    static constexpr int PasswordLength = 12;
    static constexpr std::string_view Scope = "openid device_sso";

    StubUserService(std::string oAuthClientId, std::string redirectUri, std::string userDataEndPoint,
                    std::string tokenEndPoint, int timeout);

    /// Fails with the request's `WebRequestException`, with `ArgumentException` for an answer that cannot be read,
    /// and with `OperationCanceledException`.
    Engine::Task<AuthorizationToken> CreateStubUser(Engine::CancellationToken cancellation);
    /// Moves a stub account's data to another account.
    Engine::Task<> MigrateStubUser(std::string sourceUserId, Engine::SecretText sourceUserAccessToken,
                                   std::string destinationUserId, Engine::CancellationToken cancellation);

    /// The address of the code request, with the query that it sends.
    std::string AuthorizationCodeUrl() const;

private:
    Engine::Task<Engine::SecretText> RequestAuthorizationCode(Engine::CancellationToken cancellation);
    Engine::Task<AuthorizationToken> GetOAuthTokens(Engine::SecretText authorizationCode,
                                                    Engine::CancellationToken cancellation);

    std::string m_oAuthClientId;
    std::string m_redirectUri;
    std::string m_userDataEndPoint;
    std::string m_tokenEndPoint;
    int m_timeout;
    Glimmerax::SignIn::CryptoRandom m_random;
    int m_state;
    Glimmerax::SignIn::Pkce::CodeVerifier m_codes;
};

} // namespace Family
