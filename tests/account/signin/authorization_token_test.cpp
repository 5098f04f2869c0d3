/*
 * Fixes the saved JSON form of an authorization token, the range of its time of issue, its expiry
 * and what a refresh keeps. ToJson writes the plain members and a second set derived from them,
 * and FromJson has to rebuild an equal token from that text. Expiry follows the clock of the
 * fixture's session. The last test covers how older OAuth settings are converted and cloned.
 */
#include "account/signin/authorization_token.h"
#include "account/signin/backend_settings.h"
#include "tests/account/signin/fixture.h"

namespace Account::Backend::OAuth {
namespace {

using Engine::Json;

TEST_F(OAuthTest, ASavedTokenKeepsItsMembersInOrderWithItsTimeOfIssueInTicks)
{
    // The double space is deliberate: scope keeps it as written, while the derived Scope list gets
    // an empty entry between the two names.
    AuthorizationToken token{"access", 3600, "refresh", "public  read", "Bearer"};
    // A second is 10,000,000 ticks, so the half second appears as the 5000000 at the end of
    // 637239114805000000. ExpiresAt is 3600 seconds later, at 07:31:20.5.
    const LocalTicks issued = ParseLocalTicks("2020-05-01T06:31:20.5");
    token.SetIssuedAt(issued);

    // Comparing the dumped text checks the order of members too, and that unset ones are written
    // as null instead of being left out.
    EXPECT_EQ(token.ToJson().dump(),
              R"({"access_token":"access","expires_in":3600,"issued_at":637239114805000000,"refresh_token":"refresh",)"
              R"("scope":"public  read","token_type":"Bearer","id_token":null,"device_secret":null,)"
              R"("AccessToken":"access","ExpiresIn":3600,"ExpiresAt":"2020-05-01T07:31:20.5",)"
              R"("IssuedAt":"2020-05-01T06:31:20.5","Expired":true,"RefreshToken":"refresh",)"
              R"("Scope":["public","","read"],"TokenType":"Bearer","IdToken":null,"DeviceSecret":null})");
    EXPECT_EQ(AuthorizationToken::FromJson(token.ToJson()), token);
    EXPECT_EQ(FormatLocalTicks(0), "0001-01-01T00:00:00");
}

TEST_F(OAuthTest, ReadingASavedTokenTakesItsMomentOfIssueFromTheDerivedMemberThatCarriesIt)
{
    // The two times disagree on purpose, and IssuedAt wins over issued_at. Scope is not treated
    // that way: only the plain scope member is read, so the derived list is ignored.
    const auto token = AuthorizationToken::FromJson(
        Json::parse(R"({"access_token":"a","issued_at":5,"IssuedAt":"2030-01-02T03:04:05","Scope":["x"]})"));
    EXPECT_EQ(FormatLocalTicks(token.IssuedAt()), "2030-01-02T03:04:05");
    EXPECT_THAT(token.Scope(), IsEmpty());
    EXPECT_THROW(AuthorizationToken::FromJson(Json::parse(R"({"expires_in":"soon"})")), Engine::FormatException);
    EXPECT_THROW(ParseLocalTicks("2030-13-02T03:04:05"), Engine::FormatException);
}

TEST_F(OAuthTest, ATimeOfIssueOutsideTheCalendarIsRefusedSinceTheSavedSessionCouldNotReadItBack)
{
    // The first number fits in 64 bits but lies beyond the year 9999. In the two texts the minus
    // sign takes the place of a digit, so the fields keep their usual width and a check of length
    // alone would let them through.
    for (const char* token :
         {R"({"access_token":"a","issued_at":6389999999999999999})", R"({"access_token":"a","issued_at":-1})",
          R"({"access_token":"a","IssuedAt":"-001-01-01T00:00:00"})",
          R"({"access_token":"a","IssuedAt":"0001-01-01T-1:00:00"})"})
        EXPECT_THROW(AuthorizationToken::FromJson(Json::parse(token)), Engine::FormatException) << token;
    // This is the last tick before the year 10000; the upper limit itself is accepted and survives
    // a round trip.
    const auto last =
        AuthorizationToken::FromJson(Json::parse(R"({"access_token":"a","issued_at":3155378975999999999})"));
    EXPECT_EQ(FormatLocalTicks(last.IssuedAt()), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(AuthorizationToken::FromJson(last.ToJson()), last);
}

TEST_F(OAuthTest, ATokenWithoutScopeSavesAnEmptyList)
{
    const auto token = AuthorizationToken::FromJson(Json::parse(R"({"access_token":"a","expires_in":60})"));
    EXPECT_THAT(token.Scope(), IsEmpty());
    // An absent scope must give an empty list, not a list holding one empty string.
    EXPECT_EQ(token.ToJson()["Scope"], Json::array());
}

TEST_F(OAuthTest, ATokenExpiresItsLifeAfterItsIssueAndOneNeverIssuedHasExpired)
{
    AuthorizationToken token{"a", 60, "r", "public", "Bearer"};
    // The constructor sets no time of issue, and such a token counts as expired whatever its
    // lifetime.
    EXPECT_TRUE(token.IssuedAtIsNull());
    EXPECT_TRUE(token.Expired());
    token.SetIssuedAt(LocalTicksNow());
    EXPECT_FALSE(token.Expired());
    // One second more than the lifetime of 60.
    session.RunFor(61);
    EXPECT_TRUE(token.Expired());
}

TEST_F(OAuthTest, ARefreshKeepsTheRefreshTokenWhenTheAnswerHasNone)
{
    AuthorizationToken held{"old", 60, "keep-me", "public", "Bearer"};
    // An empty refresh token means that the answer had none, so the held one stays; losing it
    // would make a further refresh impossible.
    held.Refresh(AuthorizationToken{"new", 120, "", "public", "Bearer"});
    EXPECT_EQ(held.AccessToken().Reveal(), "new");
    EXPECT_EQ(held.RefreshToken().Reveal(), "keep-me");
    // Neither token had a time of issue, so Refresh itself has to set it.
    EXPECT_FALSE(held.IssuedAtIsNull());

    held.Refresh(AuthorizationToken{"newer", 120, "rotated", "public", "Bearer"});
    EXPECT_EQ(held.RefreshToken().Reveal(), "rotated");
}

TEST_F(OAuthTest, SettingsOfTheOlderFormGainTheirRedirectAndACloneSharesNothing)
{
    const auto older = Json::parse(R"({"customUriScheme":"myapp","redirectPath":"oauth/callback","clientSecret":"s"})")
                           .get<OAuthSettings>();
    // The scheme and path are joined with \"://\" into redirectUri, and the two older members are
    // then emptied.
    EXPECT_EQ(older.redirectUri, "myapp://oauth/callback");
    EXPECT_EQ(older.customUriScheme, "");
    EXPECT_EQ(older.redirectPath, "");
    EXPECT_EQ(older.clientSecret.Reveal(), "s");
    EXPECT_THAT(older.scope, ElementsAre("public"));

    const BackendSettings settings{.host = "http://backend.test", .oauthSettings = older};
    BackendSettings copy = BackendSettings::Clone(settings);
    EXPECT_EQ(copy.oauthSettings, settings.oauthSettings);
    copy.oauthSettings.redirectUri = "other://";
    EXPECT_EQ(settings.oauthSettings.redirectUri, "myapp://oauth/callback");
    EXPECT_EQ(copy.host, "http://backend.test");
}

} // namespace
} // namespace Account::Backend::OAuth
