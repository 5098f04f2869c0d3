/*
 * Checks the OAuth client against a recording HTTP endpoint: the authorization address it builds,
 * the form bodies it posts for a code exchange, a refresh and a revocation, and the exceptions
 * that failed answers turn into. The tests that send something first set a reply with Route or
 * FailNext, wait for the call through the session, then read http.Requests() in the order of
 * arrival. Settings() hands out a fresh copy, so a test can change one field for itself, and Codes
 * is fixed, which makes the expected addresses and bodies exact texts.
 */
#include "account/signin/oauth_authentication.h"
#include "foundation/net/web_request.h"
#include "foundation/signin/redirect.h"
#include "tests/account/signin/fixture.h"

namespace Account::Backend::OAuth {
namespace {

using Engine::SecretText;
namespace Pkce = Glimmerax::SignIn::Pkce;

OAuthSettings Settings()
{
    OAuthSettings settings;
    settings.authorizationEndpoint = RecordingHttp::Url("/authorize");
    settings.tokenEndpoint = RecordingHttp::Url("/token");
    settings.revokeTokenEndpoint = RecordingHttp::Url("/revoke");
    settings.clientId = "glimmerax-account";
    settings.clientSecret = SecretText{"client-secret"};
    return settings;
}

// The challenge is not computed from the verifier. Two unrelated texts show at once which of them
// went where: the challenge into the address, the verifier into the token request.
const Pkce::CodeVerifier Codes{SecretText{"verifier-verifier-verifier-verifier-verifi"}, "the-challenge"};

TEST_F(OAuthTest, TheAuthorizationAddressAlwaysCarriesTheState)
{
    OAuthSettings settings = Settings();
    settings.authorizationEndpoint = "https://auth.test/authorize?tenant=a";
    // The entries are joined with a space and then escaped, so "a b" and "c" arrive as a%20b%20c.
    settings.scope = {"a b", "c"};
    settings.SetAdditionalAuthorizationParameter("prompt", "login");
    settings.SetAdditionalAuthorizationParameter("locale", "fr");
    OAuthAuthentication withPkce{settings};
    EXPECT_EQ(withPkce.AuthorizationUrl(Codes, SecretText{"4711"}, "myapp://cb?x=1&y"),
              "https://auth.test/authorize?tenant=a&response_type=code&client_id=glimmerax-account"
              "&code_challenge=the-challenge&code_challenge_method=S256&state=4711&redirect_uri=myapp://cb?x=1&y"
              "&scope=a%20b%20c");

    // Without PKCE the address has no code_challenge, an empty scope still leaves its name behind,
    // and the additional parameters come in the order they were set, before the state.
    settings.disablePKCE = true;
    settings.scope = {};
    OAuthAuthentication withoutPkce{settings};
    EXPECT_EQ(withoutPkce.AuthorizationUrl(Codes, SecretText{"4711"}, "myapp://cb"),
              "https://auth.test/authorize?tenant=a?response_type=code&scope=&redirect_uri=myapp://cb"
              "&client_id=glimmerax-account&access_type=offline&prompt=login&locale=fr&state=4711");
}

TEST_F(OAuthTest, TheCodeExchangeSendsTheVerifierAndTheSecretAndGetsATokenIssuedNow)
{
    http.Route("POST", "/token", Reply{.body = TokenAnswer("access-1")});
    OAuthAuthentication authentication{Settings(), {{"X-Trace", "on"}, {"Accept", "application/x-json"}}};
    // Called for what it leaves in the object: the verifier handed over here is what
    // DoTokenRequest later sends as code_verifier. The address itself is dropped.
    authentication.AuthorizationUrl(Codes, SecretText{"4711"}, "");

    const auto token = session.Await(authentication.DoTokenRequest(SecretText{"the-code"}, "http://127.0.0.1:5/cb"));
    EXPECT_EQ(token.AccessToken().Reveal(), "access-1");
    EXPECT_EQ(token.RefreshToken().Reveal(), "refresh-1");
    EXPECT_FALSE(token.IssuedAtIsNull());
    EXPECT_FALSE(token.Expired());

    const auto request = http.Requests().at(0);
    EXPECT_EQ(request.body, "grant_type=authorization_code&code=the-code&redirect_uri=http%3A%2F%2F127.0.0.1%3A5%2Fcb"
                            "&client_id=glimmerax-account&client_secret=client-secret"
                            "&code_verifier=verifier-verifier-verifier-verifier-verifi");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.Header("Accept"), "application/x-json");
    EXPECT_EQ(request.Header("X-Trace"), "on");
}

TEST_F(OAuthTest, ARefreshSendsTheRefreshTokenAndNoVerifier)
{
    http.Route("POST", "/token", Reply{.body = TokenAnswer("access-2", "")});
    OAuthSettings settings = Settings();
    // An empty secret is left out of the body altogether instead of being sent as an empty
    // client_secret.
    settings.clientSecret = {};
    const auto token = session.Await(
        OAuthAuthentication{settings}.DoRefreshRequest(AuthorizationToken{"a", 60, "refresh-1", "public", "Bearer"}));
    EXPECT_EQ(token.AccessToken().Reveal(), "access-2");
    EXPECT_EQ(http.Requests().at(0).body,
              "grant_type=refresh_token&refresh_token=refresh-1&client_id=glimmerax-account");
}

TEST_F(OAuthTest, EachTokenFailureSaysWhetherTheGrantWasRefusedAndHoldsNoBody)
{
    using enum Reply::Delivery;
    // The kind of failure follows the status. 400 and 401 mean Refused, 503 means Unreachable, and
    // a reply that is too late, dropped or refused is Unreachable with status 0. A body that
    // yields no token is Garbled, even when it says invalid_grant, because that reply sets no
    // error status.
    const struct {
        Reply reply;
        TokenFailure failure;
        const char* message;
    } cases[] = {
        {{.status = 400, .body = R"({"error":"invalid_grant","error_description":"the grant has expired"})"},
         TokenFailure::Refused,
         "Error 400 --> the grant has expired"},
        {{.status = 401}, TokenFailure::Refused, "Error 401 --> "},
        {{.status = 503, .body = "<html>busy refresh-1</html>"}, TokenFailure::Unreachable, "Error 503 --> "},
        {{.delay = std::chrono::seconds{21}}, TokenFailure::Unreachable, "Error 0 --> "},
        {{.delivery = Dropped}, TokenFailure::Unreachable, "Error 0 --> "},
        {{.delivery = Refused}, TokenFailure::Unreachable, "Error 0 --> "},
        {{.body = "<html>refresh-1</html>"},
         TokenFailure::Garbled,
         "OAuthAuthentication : Failed to parse data into Yarv.Backend.OAuth.AuthorizationToken"},
        {{.body = R"({"token_type":"Bearer"})"}, TokenFailure::Garbled, "The token answer holds no access token"},
        {{.body = R"({"error":"invalid_grant","error_description":"no"})"},
         TokenFailure::Garbled,
         "Error : invalid_grant\nno"},
    };
    for (const auto& [reply, failure, message] : cases) {
        http.FailNext("POST", "/token", reply);
        const auto error = FailureOf(OAuthAuthentication{Settings()}.DoRefreshRequest(
            AuthorizationToken{"a", 60, "refresh-1", "public", "Bearer"}));
        const auto* refused = Engine::ErrorAs<TokenRequestException>(error);
        ASSERT_TRUE(refused) << message;
        EXPECT_EQ(refused->Failure(), failure) << message;
        EXPECT_EQ(refused->Message(), message);
        EXPECT_EQ(EndsTheSession(error), failure == TokenFailure::Refused) << message;
        // Two of the bodies repeat the refresh token that was sent, and the description must not
        // carry it on.
        EXPECT_THAT(Engine::Describe(error), Not(HasSubstr("refresh-1"))) << message;
    }
    // A missing refresh token ends the session too, although there is no answer and no status to
    // judge by.
    EXPECT_TRUE(EndsTheSession(std::make_exception_ptr(LoginException{"Refresh token is null or not granted"})));
}

TEST_F(OAuthTest, ARevocationRevokesTheAccessTokenThenTheRefreshTokenAndStopsAtAFailure)
{
    http.Route("POST", "/revoke", Reply{});
    const AuthorizationToken token{"access-1", 60, "refresh-1", "public", "Bearer"};
    session.Await(OAuthAuthentication{Settings()}.DoRevokeToken(token));
    ASSERT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(http.Requests()[0].body, "token=Bearer%20access-1&token_type_hint=access_token");
    EXPECT_EQ(http.Requests()[1].body, "token=refresh-1&token_type_hint=refresh_token");

    // FailNext spoils the first of the two requests, so the count goes from 2 to 3 and not to 4:
    // the refresh token is not sent once the access token's revocation has failed.
    http.FailNext("POST", "/revoke", Reply{.status = 503});
    const auto error = FailureOf(OAuthAuthentication{Settings()}.DoRevokeToken(token));
    EXPECT_EQ(Engine::MessageOf(error), "Error revoking access_token 503 --> HTTP 503 ServiceUnavailable");
    EXPECT_EQ(http.Requests().size(), 3u);

    // With no endpoint, or with no token, the call ends without an error and sends nothing, so the
    // count stays at 3.
    OAuthSettings noEndpoint = Settings();
    noEndpoint.revokeTokenEndpoint.clear();
    session.Await(OAuthAuthentication{noEndpoint}.DoRevokeToken(token));
    session.Await(OAuthAuthentication{Settings()}.DoRevokeToken(std::nullopt));
    EXPECT_EQ(http.Requests().size(), 3u);
    ExpectNotLogged({"access-1", "refresh-1"});
}

} // namespace
} // namespace Account::Backend::OAuth
