#pragma once

#include "account/account.h"
#include "engine/errors.h"

namespace Account::Backend::OAuth {

/// A sign-in or a refresh that cannot be done: no token to refresh, or no redirect to take.
using LoginException = Engine::NamedException<"LoginException">;
using OAuthException = Engine::NamedException<"OAuthException">;
/// A sign-in that cannot start because the settings name no sign-in page: the program was given no services.
using SignInNotSetUpException = Engine::NamedException<"SignInNotSetUpException", LoginException>;

/// Why a token request ended without a token.
enum class TokenFailure {
    /// The server turned the grant down (400 or 401): the code or the refresh token is no good any more.
    Refused,
    /// No whole answer came in time, or the server failed: the grant may still be good.
    Unreachable,
    /// The server answered with something other than a token.
    Garbled,
};

/// A token request that gave no token. Its message holds the status and the server's error description, never a
/// body, a code or a token.
class TokenRequestException : public OAuthException {
public:
    TokenRequestException(TokenFailure failure, int responseCode, const std::string& message,
                          std::exception_ptr inner = nullptr)
        : OAuthException(message, std::move(inner)), m_failure(failure), m_responseCode(responseCode)
    {}
    std::string TypeName() const override { return "TokenRequestException"; }

    TokenFailure Failure() const { return m_failure; }
    /// 0 when no answer came.
    int ResponseCode() const { return m_responseCode; }

private:
    TokenFailure m_failure;
    int m_responseCode;
};

/// Whether a failed refresh means that the session is over: the server refused the refresh token, or there is none.
/// Any other failure leaves the session as it was, to be refreshed later.
bool EndsTheSession(const std::exception_ptr& refreshFailure);

} // namespace Account::Backend::OAuth
