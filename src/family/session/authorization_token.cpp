/*
 * Converts moments to ticks of the device's local clock and back, and derives from them whether a
 * sign-in token has run out. A token carries its issue time as such ticks and its lifetime in
 * seconds; the expiry is worked out from the two at each call and stored nowhere. A token
 * therefore has to be stamped, or bring its own issue time, before it can count as valid.
 */
#include "family/session/authorization_token.h"

#include "family/json_fields.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace Family {

using namespace std::chrono;

namespace {
/// Ticks from the year 1 to 1970.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t TicksPerMicrosecond = 10;
} // namespace

// Shifts to local time before counting: with an offset of one hour, the first moment of 1970 in
// UTC gives 621355968000000000 + 3600000000 * 10 = 621356004000000000.
std::int64_t LocalTicks(Engine::Instant moment)
{
    const auto local = moment + duration_cast<microseconds>(Engine::Time::LocalOffset());
    return UnixEpochTicks + local.time_since_epoch().count() * TicksPerMicrosecond;
}

// Leaves issued_at at 0, so the new token counts as expired until it is stamped; the ID token and
// the device secret stay empty.
AuthorizationToken::AuthorizationToken(std::string accessToken, int expiresIn, std::string refreshToken,
                                       std::string scope, std::string tokenType)
    : access_token(std::move(accessToken)),
      expires_in(expiresIn),
      refresh_token(std::move(refreshToken)),
      scope(std::move(scope)),
      token_type(std::move(tokenType))
{}

// The inverse of LocalTicks, down to the microsecond: the last digit of the ticks is dropped by
// the division.
Engine::Instant AuthorizationToken::IssuedAt() const
{
    // Divided first, so that no number that a file or an answer gives overflows.
    const microseconds local{issued_at / TicksPerMicrosecond - UnixEpochTicks / TicksPerMicrosecond};
    return Engine::Instant{local} - duration_cast<microseconds>(Engine::Time::LocalOffset());
}

void AuthorizationToken::SetIssuedAt(Engine::Instant moment)
{
    issued_at = LocalTicks(moment);
}

Engine::Instant AuthorizationToken::ExpiresAt() const
{
    return IssuedAt() + seconds{expires_in};
}

bool AuthorizationToken::Expired() const
{
    // At the exact moment of expiry the token is still valid, as the comparison is strict.
    return IssuedAtIsNull() || ExpiresAt() < Engine::Time::UtcNow();
}

void AuthorizationToken::Refresh(const AuthorizationToken& other)
{
    *this = other;
    // Without a stamp the token just taken would count as expired at once. One that brings its own
    // time keeps it, so copying an old token does not lengthen its life.
    if (other.IssuedAtIsNull())
        SetIssuedAt(Engine::Time::UtcNow());
}

std::string AuthorizationToken::ToString() const
{
    // The date is shown only where the clock's nanoseconds reach, some 290 years around 1970.
    const auto reach = duration_cast<microseconds>(nanoseconds::max()) - hours{24};
    const auto since = IssuedAt().time_since_epoch();
    // An unstamped token shows "-"; ticks of 1, which lie in the year 1, show "?". The date is in
    // UTC, whereas the raw ticks printed before it are local.
    const auto issued = IssuedAtIsNull()                  ? std::string{"-"}
                        : since < -reach || since > reach ? std::string{"?"}
                                                          : fmt::format("{:%F %T}", floor<seconds>(IssuedAt()));
    return fmt::format("- Expires in     : {}\n- Issued at      : {}\n-                 -> {}\n- Scope          : {}\n"
                       "- Token type     : {}",
                       expires_in, issued_at, issued, scope, token_type);
}

void to_json(Engine::Json& json, const AuthorizationToken& token)
{
    json = {{"access_token", token.access_token},
            {"expires_in", token.expires_in},
            {"issued_at", token.issued_at},
            {"refresh_token", token.refresh_token},
            {"scope", token.scope},
            {"token_type", token.token_type},
            {"id_token", token.id_token},
            {"device_secret", token.device_secret}};
}

// The names have to match those in to_json, or a stored token would lose a member on its way back.
void from_json(const Engine::Json& json, AuthorizationToken& token)
{
    using namespace JsonFields;
    token.access_token = String(json, "access_token");
    token.expires_in = Integer<std::int32_t>(json, "expires_in");
    token.issued_at = Integer<std::int64_t>(json, "issued_at");
    token.refresh_token = String(json, "refresh_token");
    token.scope = String(json, "scope");
    token.token_type = String(json, "token_type");
    token.id_token = String(json, "id_token");
    token.device_secret = String(json, "device_secret");
}

} // namespace Family
