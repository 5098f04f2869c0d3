#pragma once

#include "account/session/login_access_controller.h"
#include "account/signin/authorization_token.h"

#include <cstdint>

/// Equality of what the sign-in keeps, by value, for code that compares the session it holds with another.
namespace Account::Login::Utilities {

/// Two tokens are the same grant when the server would take them alike: the ID token and the device secret, which a
/// refresh may bring anew, do not count.
struct AuthorizationTokenEqualityComparer {
    /// Null equals only null.
    static bool Equals(const Backend::OAuth::AuthorizationToken* x, const Backend::OAuth::AuthorizationToken* y);
    /// Agrees with `Equals`.
    static std::int32_t GetHashCode(const Backend::OAuth::AuthorizationToken& token);
};

/// Two saved sessions are the same when their tokens are, and their users by the users' own equality.
struct LoginAccessSaveEqualityComparer {
    static bool Equals(const LoginAccess::LoginAccessState* x, const LoginAccess::LoginAccessState* y);
    static std::int32_t GetHashCode(const LoginAccess::LoginAccessState& save);
};

} // namespace Account::Login::Utilities
