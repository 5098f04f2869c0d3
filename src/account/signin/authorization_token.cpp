/*
 * Converts a token between its JSON form and its fields, and works out its expiry on the device's
 * local clock. Moments are whole ticks throughout; the calendar text appears only in the saved
 * form, where `FormatLocalTicks` writes it and `ParseLocalTicks` reads it back without losing a
 * tick. A time of issue of 0 stands for "not set", which `Refresh` relies on.
 */
#include "account/signin/authorization_token.h"

#include "engine/errors.h"
#include "engine/time.h"
#include "foundation/text/plain_text.h"

#include <fmt/format.h>

#include <charconv>

namespace Account::Backend::OAuth {

using Engine::Json;
using Engine::SecretText;
using Glimmerax::PlainText::TextOrNull;

namespace {

constexpr LocalTicks TicksPerSecond = 10'000'000;
constexpr LocalTicks TicksPerDay = TicksPerSecond * 86'400;
/// 1970-01-01 in ticks since 0001-01-01.
constexpr LocalTicks UnixEpochTicks = 621'355'968'000'000'000;
// Day 0 of the tick count. `sys_days` counts from 1970, 719,162 days later, so both conversions go
// through this date.
constexpr std::chrono::sys_days CalendarStart = std::chrono::year{1} / std::chrono::January / 1;
/// The last tick of 9999-12-31, the end of the calendar that the saved form of a moment can write.
constexpr LocalTicks LastTick = 3'155'378'975'999'999'999;

bool InCalendar(LocalTicks ticks)
{
    return ticks >= 0 && ticks <= LastTick;
}

// An absent key and a null both give empty text; a value of another type throws rather than being
// converted.
std::string StringMember(const Json& json, const char* name)
{
    const auto member = json.find(name);
    if (member == json.end() || member->is_null())
        return {};
    if (!member->is_string())
        throw Engine::FormatException{fmt::format("The token's {} is not text", name)};
    return member->get<std::string>();
}

// Gives 0 for an absent key or a null. A number sent as text, such as "3600", throws.
template <class Integer>
Integer IntegerMember(const Json& json, const char* name)
{
    const auto member = json.find(name);
    if (member == json.end() || member->is_null())
        return 0;
    if (!member->is_number_integer())
        throw Engine::FormatException{fmt::format("The token's {} is not a whole number", name)};
    return member->get<Integer>();
}

std::vector<std::string> SplitAtSpaces(const std::string& text)
{
    std::vector<std::string> parts;
    // Without this, the last push below would give one empty entry for an empty text.
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (std::size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1)
        parts.push_back(text.substr(start, space - start));
    // What follows the last space, or the whole text when there is none. A trailing space
    // therefore adds an empty entry.
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

LocalTicks LocalTicksNow()
{
    const auto local = Engine::Time::UtcNow().time_since_epoch() + Engine::Time::LocalOffset();
    // Cut to whole microseconds, each 10 ticks, so the last digit of a moment taken here is 0.
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(local).count() * 10;
}

std::string FormatLocalTicks(LocalTicks ticks)
{
    // Whole days give the date and the remainder the time: 864,015,000,000 ticks are one day and
    // 1.5 seconds, written "0001-01-02T00:00:01.5".
    const std::chrono::days days{ticks / TicksPerDay};
    const std::chrono::year_month_day date{CalendarStart + days};
    LocalTicks rest = ticks % TicksPerDay;
    const LocalTicks fraction = rest % TicksPerSecond;
    rest /= TicksPerSecond;
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), rest / 3600,
                                   rest / 60 % 60, rest % 60);
    if (fraction != 0) {
        // Padded to seven digits before the trailing zeros go: 5,000 ticks become "0005000" and
        // then ".0005". Without the padding they would read back as half a second.
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text;
}

LocalTicks ParseLocalTicks(std::string_view text)
{
    const auto fail = [&] { return Engine::FormatException{"The moment is not of the form 2026-12-29T06:31:20"}; };
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        // The length is tested first, so that nothing is read past the end of the text. The number
        // must also fill its whole field: "6:" in a two-digit place fails.
        if (text.size() < at + length ||
            std::from_chars(text.data() + at, text.data() + at + length, value).ptr != text.data() + at + length)
            throw fail();
        return value;
    };
    // The size test comes first, as the index tests after it need 19 characters.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        throw fail();
    const std::chrono::year_month_day date{std::chrono::year{number(0, 4)},
                                           std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                           std::chrono::day{static_cast<unsigned>(number(8, 2))}};
    const int hours = number(11, 2), minutes = number(14, 2), seconds = number(17, 2);
    // `ok` refuses dates such as 30 February; a leap second, written as 60, is refused too.
    if (!date.ok() || hours > 23 || minutes > 59 || seconds > 59)
        throw fail();
    LocalTicks fraction = 0;
    if (text.size() > 19) {
        const auto digits = text.substr(20);
        // After the seconds only a point with one to seven digits may follow, so a zone suffix
        // such as "Z" fails.
        if (text[19] != '.' || digits.empty() || digits.size() > 7)
            throw fail();
        fraction = number(20, digits.size());
        // Scales the digits up to ticks: ".5" reads as 5 and takes six steps to 5,000,000.
        for (auto count = digits.size(); count < 7; ++count)
            fraction *= 10;
    }
    const LocalTicks days = (std::chrono::sys_days{date} - CalendarStart).count();
    const LocalTicks ticks = days * TicksPerDay + ((hours * 60LL + minutes) * 60 + seconds) * TicksPerSecond + fraction;
    // The year 0000 passes the date check above but lies before the first tick, so it is refused
    // here.
    if (!InCalendar(ticks))
        throw fail();
    return ticks;
}

AuthorizationToken::AuthorizationToken(std::string accessToken, int expiresIn, std::string refreshToken,
                                       std::string scope, std::string tokenType)
    : access_token(std::move(accessToken)),
      expires_in(expiresIn),
      refresh_token(std::move(refreshToken)),
      scope(std::move(scope)),
      token_type(std::move(tokenType))
{}

LocalTicks AuthorizationToken::ExpiresAt() const
{
    // Computed in 64 bits: a life of 3600 seconds is 36,000,000,000 ticks, more than a 32-bit int
    // holds.
    return issued_at + static_cast<LocalTicks>(expires_in) * TicksPerSecond;
}

bool AuthorizationToken::Expired() const
{
    // At the exact tick of expiry the token still counts as valid.
    return ExpiresAt() < LocalTicksNow();
}

std::vector<std::string> AuthorizationToken::Scope() const
{
    return SplitAtSpaces(scope);
}

void AuthorizationToken::Refresh(const AuthorizationToken& other)
{
    access_token = other.access_token;
    expires_in = other.expires_in;
    token_type = other.token_type;
    if (!other.refresh_token.Empty())
        refresh_token = other.refresh_token;
    // Unlike the refresh token, the scope, the ID token and the device secret are replaced even
    // when the other token has none.
    scope = other.scope;
    id_token = other.id_token;
    device_secret = other.device_secret;
    // A time of issue left at 0 would make the refreshed token count as expired at once.
    issued_at = other.issued_at != 0 ? other.issued_at : LocalTicksNow();
}

AuthorizationToken AuthorizationToken::FromJson(const Json& json)
{
    if (!json.is_object())
        throw Engine::FormatException{"The token is not a JSON object"};
    AuthorizationToken token;
    token.access_token = SecretText{StringMember(json, "access_token")};
    token.expires_in = IntegerMember<int>(json, "expires_in");
    token.issued_at = IntegerMember<LocalTicks>(json, "issued_at");
    // The saved form writes the moment as a date too, which must read back.
    if (!InCalendar(token.issued_at))
        throw Engine::FormatException{"The token's issued_at is no moment of the calendar"};
    token.refresh_token = SecretText{StringMember(json, "refresh_token")};
    token.scope = StringMember(json, "scope");
    token.token_type = StringMember(json, "token_type");
    token.id_token = SecretText{StringMember(json, "id_token")};
    token.device_secret = SecretText{StringMember(json, "device_secret")};
    // Read last, so that it wins over `issued_at` when both are there. With neither, the time
    // stays 0 until `SetIssuedAt` or `Refresh` sets it.
    if (const auto issuedAt = StringMember(json, "IssuedAt"); !issuedAt.empty())
        token.issued_at = ParseLocalTicks(issuedAt);
    return token;
}

Json AuthorizationToken::ToJson() const
{
    const auto nullable = [](const SecretText& text) { return TextOrNull(text.Reveal()); };
    // Starts as an array, so that a token without scopes writes [] and not null.
    Json scopes = Json::array();
    for (auto& entry : Scope())
        scopes.push_back(std::move(entry));
    // Of the members after the first eight, `FromJson` reads back only `IssuedAt`. `Expired`
    // records the state at the moment of writing, so a reader has to work it out anew. The secrets
    // stand here as revealed text.
    return Json{
        {"access_token", nullable(access_token)},
        {"expires_in", expires_in},
        {"issued_at", issued_at},
        {"refresh_token", nullable(refresh_token)},
        {"scope", TextOrNull(scope)},
        {"token_type", TextOrNull(token_type)},
        {"id_token", nullable(id_token)},
        {"device_secret", nullable(device_secret)},
        {"AccessToken", nullable(access_token)},
        {"ExpiresIn", expires_in},
        {"ExpiresAt", FormatLocalTicks(ExpiresAt())},
        {"IssuedAt", FormatLocalTicks(issued_at)},
        {"Expired", Expired()},
        {"RefreshToken", nullable(refresh_token)},
        {"Scope", std::move(scopes)},
        {"TokenType", TextOrNull(token_type)},
        {"IdToken", nullable(id_token)},
        {"DeviceSecret", nullable(device_secret)},
    };
}

} // namespace Account::Backend::OAuth
