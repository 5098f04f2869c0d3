/*
 * Drives the OAuth manager through sign-ins, refreshes, cancels and revocations. AuthenticateAsync
 * opens an address in the Browser double; a test reads the state out of it, offers a redirect with
 * that state to the link listener, and then awaits the token. The number in an access token tells
 * which request produced it, and so whether two callers shared one. Hold and Release keep answers
 * back while a test changes the manager's state. The last test replaces the links with a loopback
 * listener on a real port.
 */
#include "account/signin/oauth_manager.h"
#include "account/signin/oauth_manager_async.h"
#include "account/signin/oauthenticator.h"
#include "foundation/signin/redirect.h"
#include "foundation/signin/sign_in_exception.h"
#include "tests/account/signin/fixture.h"
#include "tests/support/real_time.h"

namespace Account::Backend::OAuth {
namespace {

using namespace OAuthManagerAsyncExtensions;
using Glimmerax::SignIn::RedirectLinkListener;
using Glimmerax::SignIn::RedirectWait;
using Glimmerax::SignIn::SignInException;
using Glimmerax::SignIn::SignInFailure;

constexpr const char* RedirectUri = "myapp://oauth/callback";

/// Keeps the pages that the sign-in opens, as the user's browser would show them.
struct Browser : Brimlo::Browser::IBrowser {
    void OpenURL(const std::string& url, bool, bool) override { opened.push_back(url); }
    void Dismiss() override { ++dismissed; }
    void ClearBrowsingData() override {}

    // Reads from the address opened last, so a page must have been opened before: back() on an
    // empty list is undefined. A name that the address lacks gives an empty text.
    std::string Parameter(std::string_view name) const
    {
        for (const auto& [key, value] : Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(opened.back())))
            if (key == name)
                return value;
        return {};
    }

    std::vector<std::string> opened;
    int dismissed = 0;
};

OAuthSettings Settings()
{
    OAuthSettings settings;
    settings.authorizationEndpoint = RecordingHttp::Url("/authorize");
    settings.tokenEndpoint = RecordingHttp::Url("/token");
    settings.revokeTokenEndpoint = RecordingHttp::Url("/revoke");
    settings.clientId = "glimmerax-account";
    settings.redirectUri = RedirectUri;
    return settings;
}

/// A manager whose redirects come back as links, and whose token endpoint answers with numbered tokens.
class Manager : public OAuthTest {
protected:
    Manager()
    {
        // The handler reads refreshTokens when it answers a request, so a test can change the flag
        // between two requests. The first token is access-1, the next access-2.
        http.Route("POST", "/token", [this](const auto&) {
            ++issued;
            return Reply{.body = TokenAnswer(fmt::format("access-{}", issued), refreshTokens ? "refresh-1" : "")};
        });
    }

    /// The redirect of the sign-in that the browser shows, as the authorization server sends it.
    RedirectWait::Verdict Redirect(const std::string& query)
    {
        return links->Offer(fmt::format("{}?{}", RedirectUri, query), RedirectWait::Arrival::Live);
    }
    // Takes the state from the newest address in the browser, since a redirect with another state
    // fails the sign-in. A sign-in must therefore have started.
    RedirectWait::Verdict RedirectWithCode() { return Redirect("code=the-code&state=" + browser->Parameter("state")); }
    AuthorizationToken SignIn()
    {
        // The page opens within this call, which lets the redirect go out before the wait. Waiting
        // first would run the session's clock to the sign-in's time limit.
        const auto token = AuthenticateAsync(manager);
        RedirectWithCode();
        return session.Await(token);
    }

    int issued = 0;
    bool refreshTokens = true;
    std::shared_ptr<Browser> browser = std::make_shared<Browser>();
    std::shared_ptr<RedirectLinkListener> links = std::make_shared<RedirectLinkListener>();
    // Declared last because its initialiser uses links and browser, and members are set up in the
    // order of declaration. It is also the first of them to be destroyed.
    OAuthManager manager{Settings(), {.links = links, .signInTimeLimit = 60, .browser = browser}};
};

TEST_F(Manager, SignsInOnceThroughTheBrowserAndExchangesTheCodeWithItsVerifier)
{
    const auto first = AuthenticateAsync(manager);
    // The second call joins the sign-in that is under way: one page opens, one code is exchanged,
    // and both callers get access-1.
    const auto second = AuthenticateAsync(manager);
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_THAT(browser->opened[0], testing::StartsWith(RecordingHttp::Url("/authorize?response_type=code")));
    const std::string state = browser->Parameter("state");
    EXPECT_FALSE(state.empty());

    // session_state and error_code only resemble state and error. Names have to match in full, or
    // this redirect would count as a mismatch or a refusal.
    EXPECT_EQ(Redirect("session_state=x&error_code=7&code=the-code&state=" + state), RedirectWait::Verdict::Taken);
    EXPECT_EQ(session.Await(first).AccessToken().Reveal(), "access-1");
    EXPECT_EQ(session.Await(second).AccessToken().Reveal(), "access-1");
    EXPECT_EQ(manager.CurrentToken()->AccessToken().Reveal(), "access-1");
    EXPECT_FALSE(manager.IsAuthenticating());
    EXPECT_EQ(browser->dismissed, 1);

    const auto exchange = Glimmerax::SignIn::ParseQuery(http.Requests().at(0).body);
    EXPECT_THAT(exchange, testing::Contains(std::pair<std::string, std::string>{"code", "the-code"}));
    EXPECT_THAT(exchange, testing::Contains(testing::Key("code_verifier")));
    ExpectNotLogged({"the-code", state, "access-1", "refresh-1"});
}

TEST_F(Manager, ARedirectThatEndsTheSignInWithoutACodeFailsItAndLetsTheNextOneStart)
{
    const struct {
        const char* query;
        SignInFailure failure;
    } cases[] = {
        {"code=the-code&state=1", SignInFailure::StateMismatch},
        {"error=access_denied&error_description=no&state={}", SignInFailure::Refused},
    };
    for (const auto& [query, failure] : cases) {
        const auto token = AuthenticateAsync(manager);
        // The second row's placeholder takes the state that the manager sent; the first row has
        // none, and fmt ignores the spare argument. fmt::runtime is needed because the format
        // comes from a table.
        Redirect(fmt::format(fmt::runtime(query), browser->Parameter("state")));
        const auto* error = Engine::ErrorAs<SignInException>(FailureOf(token));
        ASSERT_TRUE(error) << query;
        EXPECT_EQ(error->Failure(), failure) << query;
        EXPECT_FALSE(manager.IsAuthenticating());
    }
    // The two failures did not get as far as an exchange, so the numbering still begins at
    // access-1, and the pages add up to 2 + 1 = 3.
    EXPECT_EQ(SignIn().AccessToken().Reveal(), "access-1");
    EXPECT_EQ(browser->opened.size(), 3u);
}

TEST_F(Manager, WithoutASignInPageToOpenTheSignInFailsAtOnceAndOpensNothing)
{
    // Not one of these is an http or https address with a host: nothing, a bare path, an empty
    // host, a query in place of the host, another scheme.
    for (const char* endpoint : {"", "/authorize", "http:///authorize", "https://?x=1", "file:///authorize"}) {
        auto settings = Settings();
        settings.authorizationEndpoint = endpoint;
        OAuthManager unset{settings, {.links = links, .signInTimeLimit = 60, .browser = browser}};
        EXPECT_TRUE(Engine::ErrorAs<SignInNotSetUpException>(FailureOf(AuthenticateAsync(unset)))) << endpoint;
        EXPECT_FALSE(unset.IsAuthenticating()) << endpoint;
    }
    EXPECT_THAT(browser->opened, testing::IsEmpty());
    EXPECT_EQ(SignIn().AccessToken().Reveal(), "access-1");
}

TEST_F(Manager, ARedirectToThisMachineElsewhereThan127001FailsTheSignInAtOnceAndSaysWhatToRegister)
{
    // localhost is recognised in capitals too, with or without a port, and so is the IPv6 loopback
    // address.
    for (const char* redirect : {"http://localhost:8123/back", "http://LOCALHOST/back", "http://[::1]:8123/back"}) {
        auto settings = Settings();
        settings.redirectUri = redirect;
        OAuthManager unheard{settings, {.links = links, .signInTimeLimit = 60, .browser = browser}};
        const auto error = FailureOf(AuthenticateAsync(unheard));
        EXPECT_TRUE(Engine::ErrorAs<SignInNotSetUpException>(error)) << redirect;
        EXPECT_EQ(Engine::MessageOf(error),
                  std::string{"The services file registers the redirect at "} + redirect +
                      ", where the sign-in cannot listen: register it at http://127.0.0.1 with the same port and path");
        EXPECT_FALSE(unheard.IsAuthenticating()) << redirect;
    }
    EXPECT_THAT(browser->opened, testing::IsEmpty());
}

TEST_F(Manager, AFailedOrLateExchangeEndsTheWaitAndNoTokenArrivesAfterACancel)
{
    http.FailNext("POST", "/token", Reply{.status = 500});
    auto token = AuthenticateAsync(manager);
    RedirectWithCode();
    EXPECT_THAT(Engine::MessageOf(FailureOf(token)), "Error 500 --> ");
    EXPECT_FALSE(manager.CurrentToken());

    http.FailNext("POST", "/token", Reply{.delivery = Reply::Delivery::Never});
    token = AuthenticateAsync(manager);
    RedirectWithCode();
    // Read after the redirect, because the limit counts from the exchange and not from the opening
    // of the page.
    const auto start = session.clock.elapsed;
    EXPECT_THAT(Engine::MessageOf(FailureOf(token)), "Error 0 --> ");
    EXPECT_NEAR(session.clock.elapsed - start, OAuthAuthentication::TokenRequestTimeLimit, 0.5);

    http.Hold();
    const Engine::CancellationTokenSource cancellation;
    token = AuthenticateAsync(manager, cancellation.Token());
    int cancelled = 0;
    const auto counting = manager.AuthenticationCancelled().Subscribe([&] { ++cancelled; });
    RedirectWithCode();
    // The frames let the exchange go out, so that the cancel falls between the request and its
    // answer. Release then lets the answer come late, and the extra second gives it time to
    // arrive: it must neither finish the sign-in nor set a token.
    session.StepFrames(3);
    cancellation.Cancel();
    http.Release();
    session.RunFor(1);
    EXPECT_TRUE(Engine::IsCancellation(FailureOf(token)));
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(manager.CurrentToken());

    manager.CancelAuthentication();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(Manager, TheBrowserClosedWithoutFinishingEndsTheSignInAtItsTimeLimit)
{
    const auto token = AuthenticateAsync(manager);
    // No redirect comes, so this wait lasts through the 60 seconds of signInTimeLimit. Without a
    // code there is nothing to exchange, hence no request.
    const auto* error = Engine::ErrorAs<SignInException>(FailureOf(token));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Failure(), SignInFailure::TimedOut);
    EXPECT_FALSE(manager.IsAuthenticating());
    EXPECT_THAT(http.Requests(), IsEmpty());
}

TEST_F(Manager, OverlappingRefreshesShareOneRequestAndAnAnswerWithoutRefreshTokenKeepsTheOld)
{
    SignIn();
    refreshTokens = false;
    // Holding the answer keeps the first refresh open while the second call comes in. The two
    // requests counted below are the sign-in's exchange and the one refresh that both callers
    // share.
    http.Hold();
    const auto first = RefreshTokenAsync(manager);
    const auto second = RefreshTokenAsync(manager);
    session.StepFrames(2);
    http.Release();
    EXPECT_EQ(session.Await(first).AccessToken().Reveal(), "access-2");
    EXPECT_EQ(session.Await(second).AccessToken().Reveal(), "access-2");
    EXPECT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(manager.CurrentToken()->RefreshToken().Reveal(), "refresh-1");
    EXPECT_EQ(session.Await(RefreshTokenAsync(manager)).AccessToken().Reveal(), "access-3");
}

TEST_F(Manager, AFailedRefreshKeepsTheTokenAndSaysWhetherTheSessionIsOver)
{
    SignIn();
    const struct {
        Reply reply;
        bool endsTheSession;
    } cases[] = {
        {{.status = 400, .body = R"({"error":"invalid_grant"})"}, true},
        {{.status = 401}, true},
        {{.status = 503}, false},
        {{.delivery = Reply::Delivery::Dropped}, false},
        {{.body = "<html>"}, false},
    };
    for (const auto& [reply, endsTheSession] : cases) {
        http.FailNext("POST", "/token", reply);
        const auto error = FailureOf(RefreshTokenAsync(manager));
        EXPECT_TRUE(Engine::ErrorAs<TokenRequestException>(error)) << reply.status;
        EXPECT_EQ(EndsTheSession(error), endsTheSession) << reply.status;
        // Even a refusal leaves the token in place. EndsTheSession only gives the verdict, and
        // dropping the token is up to the caller.
        EXPECT_EQ(manager.CurrentToken()->AccessToken().Reveal(), "access-1");
    }
}

TEST_F(Manager, NothingToRefreshFailsAtOnceAndALateRefreshSignsNobodyBackIn)
{
    EXPECT_EQ(Engine::MessageOf(FailureOf(RefreshTokenAsync(manager))),
              "Refresh token can only be done if a valid access token has already been received.");
    // Here there is a token but nothing to refresh it with, which is a LoginException and ends the
    // session.
    manager.SetCurrentToken(AuthorizationToken{"a", 60, "", "public", "Bearer"});
    const auto error = FailureOf(RefreshTokenAsync(manager));
    EXPECT_TRUE(Engine::ErrorAs<LoginException>(error));
    EXPECT_TRUE(EndsTheSession(error));

    SignIn();
    OAuthenticator authenticator{&manager};
    http.Hold();
    int ready = 0;
    const auto counting = manager.AuthorizationTokenReady().Subscribe([&](OAuthOperation, const auto&) { ++ready; });
    manager.RefreshToken();
    session.StepFrames(2);
    // Clears the token while the refresh is still unanswered. The answer released next is stale
    // and must not sign the user in again.
    manager.SetCurrentToken(std::nullopt);
    http.Release();
    session.RunFor(1);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(manager.CurrentToken());
    EXPECT_FALSE(authenticator.CanAuthenticate());
}

TEST_F(Manager, ASignInAndARefreshThatOverlapEachEndWithTheirOwnTokenAndALeftRefreshEnds)
{
    SignIn();
    const auto signIn = AuthenticateAsync(manager);
    // The earlier user's refresh ends while the new sign-in waits in the browser.
    EXPECT_EQ(session.Await(RefreshTokenAsync(manager)).AccessToken().Reveal(), "access-2");
    // access-2 went to the refresh alone; the sign-in still waits for its code and later gets
    // access-3.
    EXPECT_FALSE(signIn.IsDone());
    RedirectWithCode();
    EXPECT_EQ(session.Await(signIn).AccessToken().Reveal(), "access-3");

    // A refresh that the session leaves behind ends as cancelled, rather than never, and only for its own waiters:
    // the refresh of the next token is a request of its own.
    http.Hold();
    // Settle turns the outcome into a result that can be read, so waiting for a cancelled refresh
    // does not throw.
    auto left = Engine::Settle(RefreshTokenAsync(manager));
    session.StepFrames(2);
    manager.SetCurrentToken(AuthorizationToken{"restored", 3600, "refresh-r", "public", "Bearer"});
    const auto next = RefreshTokenAsync(manager);
    session.StepFrames(2);
    http.Release();
    EXPECT_TRUE(session.Await(left).Canceled());
    // The abandoned request was still answered and used up access-4, so the restored token's
    // refresh gets access-5.
    EXPECT_EQ(session.Await(next).AccessToken().Reveal(), "access-5");
    EXPECT_EQ(manager.CurrentToken()->AccessToken().Reveal(), "access-5");

    http.Hold();
    left = Engine::Settle(RefreshTokenAsync(manager));
    session.StepFrames(2);
    manager.SetCurrentToken(std::nullopt);
    http.Release();
    EXPECT_TRUE(session.Await(left).Canceled());
    session.RunFor(1);
    EXPECT_FALSE(manager.CurrentToken());
}

TEST_F(Manager, TheAuthenticatorSignsWithTheCurrentToken)
{
    OAuthenticator authenticator{&manager};
    Engine::HttpFields headers;
    EXPECT_THROW(authenticator.AuthenticateRequestHeaders(headers), Glimmerax::CannotAuthenticateException);
    SignIn();
    authenticator.AuthenticateRequestHeaders(headers);
    EXPECT_THAT(headers, ElementsAre(std::pair<std::string, std::string>{"Authorization", "Bearer access-1"}));
    // The headers already hold an Authorization entry, and a second one is refused instead of
    // added.
    EXPECT_THROW(authenticator.AuthenticateRequestHeaders(headers), Engine::ArgumentException);
    EXPECT_FALSE(OAuthenticator{nullptr}.CanAuthenticate());
}

TEST_F(Manager, RevokingTellsItsEndAndLeavesTheTokenCurrent)
{
    SignIn();
    int revoked = 0;
    std::vector<std::string> errors;
    const auto done = manager.TokenRevokeComplete().Subscribe([&] { ++revoked; });
    const auto failed =
        manager.TokenRevokeError().Subscribe([&](const std::string& error) { errors.push_back(error); });
    http.Route("POST", "/revoke", Reply{});
    manager.RevokeToken();
    session.RunFor(1);
    http.FailNext("POST", "/revoke", Reply{.status = 400});
    manager.RevokeToken();
    session.RunFor(1);
    EXPECT_EQ(revoked, 1);
    EXPECT_THAT(errors, ElementsAre("Error revoking access_token 400 --> HTTP 400 BadRequest"));
    // Neither outcome clears the token; signing out takes SetCurrentToken(std::nullopt) as well.
    EXPECT_TRUE(manager.CurrentToken());
}

using Glimmerax::Testing::RunInRealTime;

TEST_F(OAuthTest, OnADesktopTheRedirectComesToALoopbackListenerThatStopsAfterIt)
{
    http.Route("POST", "/token", Reply{.body = TokenAnswer("access-1")});
    const auto browser = std::make_shared<Browser>();
    // Port 0 lets the system choose a free port, so the address is known only from what the
    // browser was given. It replaces the app link that Settings() names.
    OAuthManager manager{Settings(),
                         {.loopback = Glimmerax::SignIn::LoopbackRedirectSettings{.port = 0},
                          .signInTimeLimit = 60,
                          .browser = browser}};
    const auto token = AuthenticateAsync(manager);
    const std::string redirect = browser->Parameter("redirect_uri");
    ASSERT_THAT(redirect, testing::StartsWith("http://127.0.0.1:"));

    const auto page = session.Network().Send(
        {.url = redirect + "?code=the-code&state=" + browser->Parameter("state"), .timeout = 10});
    ASSERT_TRUE(RunInRealTime(session, page));
    EXPECT_EQ(page.Result().status, 200);
    ASSERT_TRUE(RunInRealTime(session, token));
    EXPECT_EQ(token.Result().AccessToken().Reveal(), "access-1");
    // The exchange must name the same redirect as the authorization address did, here
    // percent-encoded for the form body.
    EXPECT_THAT(http.Requests().at(0).body, HasSubstr("redirect_uri=" + Engine::PercentEncode(redirect)));

    // The listener serves one redirect. After another step its port no longer answers, and a late
    // request ends as a network error.
    session.Step();
    const auto again = session.Network().Send({.url = redirect + "?code=x&state=y", .timeout = 10});
    ASSERT_TRUE(RunInRealTime(session, again));
    EXPECT_TRUE(again.Result().IsNetworkError());
}

} // namespace
} // namespace Account::Backend::OAuth
