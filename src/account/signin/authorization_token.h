#pragma once

#include "account/account.h"
#include "engine/json.h"
#include "engine/secret_text.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Account::Backend::OAuth {

/// A moment of the device's local clock, as a count of 100-nanosecond ticks since 0001-01-01 00:00.
using LocalTicks = std::int64_t;

/// The device's local time now, in ticks.
LocalTicks LocalTicksNow();
/// "2026-12-29T06:31:20.1234567", the form that a saved session keeps a moment of the local clock in.
std::string FormatLocalTicks(LocalTicks ticks);
/// Reads `FormatLocalTicks`' form back; throws `FormatException` for anything else.
LocalTicks ParseLocalTicks(std::string_view text);

/// What the token endpoint grants: the bearer token that signs the user backend's requests, and the refresh token that
/// gets the next one. The saved session keeps it, so its JSON form is a stored format: the eight fields under their own
/// names, then the derived members, in the order of `to_json`.
class AuthorizationToken {
public:
    AuthorizationToken() = default;
    /// Leaves the time of issue, the ID token and the device secret unset.
    AuthorizationToken(std::string accessToken, int expiresIn, std::string refreshToken, std::string scope,
                       std::string tokenType);

    const Engine::SecretText& AccessToken() const { return access_token; }
    int ExpiresIn() const { return expires_in; }
    const Engine::SecretText& RefreshToken() const { return refresh_token; }
    const std::string& TokenType() const { return token_type; }
    const Engine::SecretText& IdToken() const { return id_token; }
    const Engine::SecretText& DeviceSecret() const { return device_secret; }
    const std::string& ScopeText() const { return scope; }

    LocalTicks IssuedAt() const { return issued_at; }
    void SetIssuedAt(LocalTicks ticks) { issued_at = ticks; }
    bool IssuedAtIsNull() const { return issued_at == 0; }
    LocalTicks ExpiresAt() const;
    /// A token never issued counts as issued at the start of the calendar, and so has expired.
    bool Expired() const;
    /// The granted scopes, split at every single space, so that two spaces give an empty entry. No scope at all
    /// gives no entries.
    std::vector<std::string> Scope() const;

    /// Takes the values of a token that a refresh brought. The refresh token is kept when the answer has none, as a
    /// server may keep using the one it gave; the time of issue is now when the answer gives none.
    void Refresh(const AuthorizationToken& other);

    /// Reads a token endpoint's answer or a saved token: the eight fields, then `IssuedAt` when it is there. Keys that
    /// are absent leave their field empty; others are ignored. Throws `FormatException` for a value of another type,
    /// and for a time of issue outside the years 1 to 9999, which the saved form could not write.
    static AuthorizationToken FromJson(const Engine::Json& json);
    Engine::Json ToJson() const;

    bool operator==(const AuthorizationToken&) const = default;

private:
    Engine::SecretText access_token;
    int expires_in = 0;
    LocalTicks issued_at = 0;
    Engine::SecretText refresh_token;
    std::string scope;
    std::string token_type;
    Engine::SecretText id_token;
    Engine::SecretText device_secret;
};

inline void to_json(Engine::Json& json, const AuthorizationToken& token)
{
    json = token.ToJson();
}
inline void from_json(const Engine::Json& json, AuthorizationToken& token)
{
    token = AuthorizationToken::FromJson(json);
}

} // namespace Account::Backend::OAuth
