#pragma once

#include "engine/json.h"
#include "engine/time.h"
#include "family/family.h"

#include <cstdint>
#include <string>

namespace Family {

/// The family sign-in's token, with the token endpoint's member names, which are also the names under which the
/// session stores it. The issue time is in ticks of the device's local clock (100 ns since the year 1), as the maker's
/// other apps read it; 0 means that nobody stamped it, and such a token counts as expired.
struct AuthorizationToken {
    AuthorizationToken() = default;
    AuthorizationToken(std::string accessToken, int expiresIn, std::string refreshToken, std::string scope,
                       std::string tokenType);

    std::string access_token;
    std::int32_t expires_in = 0;
    std::int64_t issued_at = 0;
    std::string refresh_token;
    std::string scope;
    std::string token_type;
    std::string id_token;
    std::string device_secret;

    bool IssuedAtIsNull() const { return issued_at == 0; }
    Engine::Instant IssuedAt() const;
    void SetIssuedAt(Engine::Instant moment);
    Engine::Instant ExpiresAt() const;
    bool Expired() const;
    /// Takes every member of `other`, and stamps the token now when `other` has no issue time.
    void Refresh(const AuthorizationToken& other);

    /// The members that are no secret, a line each.
    std::string ToString() const;
};

void to_json(Engine::Json& json, const AuthorizationToken& token);
void from_json(const Engine::Json& json, AuthorizationToken& token);

/// The ticks of a moment on the device's local clock.
std::int64_t LocalTicks(Engine::Instant moment);

} // namespace Family
