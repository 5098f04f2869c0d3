#include "engine/io/http.h"
#include "foundation/signin/browser_sign_in.h"
#include "foundation/signin/pkce.h"
#include "foundation/signin/redirect_link_listener.h"
#include "foundation/signin/sign_in_exception.h"
#include "foundation/signin/system_browser.h"
#include "tests/foundation/fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/real_time.h"

namespace Glimmerax::Testing {
namespace {

using namespace SignIn;
using testing::Not;

// Shared by the waits and by the time limit test, which looks once at 59, before the limit, and
// again at 61, after it.
constexpr double TimeLimit = 60;

using Glimmerax::Testing::RunInRealTime;

/// One sign-in waiting on a loopback listener at a free port, with the state "4711".
class LoopbackSignIn : public FoundationTest {
protected:
    // The target follows the port directly, so it must begin with "/". The port is a saved copy,
    // which lets the same call show that nothing answers any more once the listener has closed.
    HttpResponse Get(const std::string& target)
    {
        return session.Await(session.Network().Send({.url = fmt::format("http://127.0.0.1:{}{}", port, target)}));
    }
    // Uses RunUntil because Await would throw the task's error instead of leaving it to be read.
    // Both logic errors stop the test before a missing failure could be dereferenced.
    SignInFailure FailureOf(const Task<SecretText>& task)
    {
        if (!session.RunUntil([&] { return task.IsDone(); }))
            throw std::logic_error{"The sign-in did not end"};
        const auto* failure = ErrorAs<SignInException>(task.Error());
        if (!failure)
            throw std::logic_error{"The sign-in did not fail with a SignInException"};
        return failure->Failure();
    }
    // Sees only what has been logged so far, so it belongs at the end of a test.
    void ExpectNoSecretLogged()
    {
        for (const auto& message : session.log) {
            EXPECT_THAT(message.text, Not(HasSubstr("4711")));
            EXPECT_THAT(message.text, Not(HasSubstr("the-code")));
        }
    }

    // The order of these members matters. The port is read from the listener, and the code needs
    // both the wait and the listener. Destruction runs backwards, so the listener goes before the
    // wait that it serves.
    RedirectWait wait{SecretText{"4711"}};
    // Built in place, so the listener needs to be neither copied nor moved.
    std::optional<LoopbackRedirectListener> listener{std::in_place, LoopbackRedirectSettings{.port = 0}};
    std::uint16_t port = listener->Port();
    // The comma runs Serve first and drops its result, then the task from Code becomes the member.
    // The listener is therefore already serving when a test body starts.
    Task<SecretText> code = (listener->Serve(wait), wait.Code(TimeLimit));
};

// The state comes before the code here, and an extra field follows them, so neither the order of
// the fields nor an unknown one matters.
TEST_F(LoopbackSignIn, TakesTheCodeOnceWithAPageAndThenStopsListening)
{
    EXPECT_EQ(listener->RedirectUri(), fmt::format("http://127.0.0.1:{}/oauth/callback", port));
    const auto answer = Get("/oauth/callback?state=4711&code=the-code&session_state=x");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(FindField(answer.headers, "content-type"), "text/html; charset=utf-8");
    EXPECT_THAT(answer.body, HasSubstr("You can close this window"));
    EXPECT_EQ(session.Await(code).Reveal(), "the-code");

    // The answer goes out before the listener closes, and this step gives it the turn in which to
    // do so.
    session.Step();
    EXPECT_FALSE(listener->IsListening());
    // The state is right again, so only the closed port can turn this request away: it ends in a
    // network error, not in an HTTP status.
    const auto second = Get("/oauth/callback?state=4711&code=other");
    EXPECT_TRUE(second.IsNetworkError());
    ExpectNoSecretLogged();
}

TEST_F(LoopbackSignIn, AnswersAnythingButARedirectWithNotFoundAndGoesOnWaiting)
{
    // Each target misses one condition: the path, the code, the exact end of the path, its case,
    // or a single code. None of them may end the wait, even where the state is right.
    for (const char* target : {"/", "/favicon.ico", "/oauth/callback", "/oauth/callback?state=4711",
                               "/oauth/callbackx?code=the-code&state=4711", "/OAUTH/callback?code=a&state=4711",
                               "/oauth/callback?code=a&code=b&state=4711"})
        EXPECT_EQ(Get(target).status, 404) << target;
    // The address would be accepted with GET, so the method alone earns the 404.
    const auto posted = session.Await(
        session.Network().Send({.method = "POST", .url = listener->RedirectUri() + "?code=the-code&state=4711"}));
    EXPECT_EQ(posted.status, 404);

    // An error must carry the state to end a sign-in, so that a stray page cannot end it.
    EXPECT_EQ(Get("/oauth/callback?error=access_denied").status, 404);
    // Nine requests have been turned away by now, and the same wait still takes the right one.
    EXPECT_FALSE(code.IsDone());
    EXPECT_EQ(Get("/oauth/callback?code=the-code&state=4711").status, 200);
    EXPECT_EQ(session.Await(code).Reveal(), "the-code");
}

// A well-formed redirect with a foreign state ends the wait with 400, whereas a request that is no
// redirect at all gets 404 and changes nothing.
TEST_F(LoopbackSignIn, EndsOnAnotherStateOrOnTheServersErrorWithAFailedPage)
{
    const auto answer = Get("/oauth/callback?code=the-code&state=4712");
    EXPECT_EQ(answer.status, 400);
    EXPECT_THAT(answer.body, HasSubstr("did not finish"));
    EXPECT_EQ(FailureOf(code), SignInFailure::StateMismatch);
    session.Step();
    EXPECT_FALSE(listener->IsListening());

    // The fixture's wait is over, so the server's error needs a wait and a listener of its own.
    // The state "9" is sent back with the error, which is what lets it end the sign-in.
    RedirectWait refused{SecretText{"9"}};
    LoopbackRedirectListener second{{.port = 0}};
    second.Serve(refused);
    const auto task = refused.Code(TimeLimit);
    const auto response = session.Await(session.Network().Send(
        {.url = second.RedirectUri() + "?error=access_denied&error_description=No%20thanks&state=9"}));
    EXPECT_EQ(response.status, 400);
    EXPECT_EQ(FailureOf(task), SignInFailure::Refused);
    // The server's error code is kept in the message, so a log or a dialog can tell why the
    // sign-in was refused.
    EXPECT_THAT(MessageOf(task.Error()), HasSubstr("access_denied"));
    ExpectNoSecretLogged();
}

TEST_F(LoopbackSignIn, EndsAtTheTimeLimitOrOnCancellation)
{
    session.RunFor(TimeLimit - 1);
    EXPECT_FALSE(code.IsDone());
    // Brings the total to 61, just past the limit of 60.
    session.RunFor(2);
    EXPECT_EQ(FailureOf(code), SignInFailure::TimedOut);
    session.Step();
    EXPECT_FALSE(listener->IsListening());

    RedirectWait cancelled{SecretText{"1"}};
    LoopbackRedirectListener second{{.port = 0}};
    second.Serve(cancelled);
    const CancellationTokenSource cancellation;
    // The token goes to the wait and not to the listener, so the closed listener below shows that
    // it follows the end of the wait.
    const auto task = cancelled.Code(TimeLimit, cancellation.Token());
    cancellation.Cancel();
    // Asserted, because the error is read from the task next.
    ASSERT_TRUE(session.RunUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(IsCancellation(task.Error()));
    session.Step();
    EXPECT_FALSE(second.IsListening());
}

// The fixture's listener already holds the port, and the constructor itself must fail, before any
// call to Serve.
TEST_F(LoopbackSignIn, FailsClearlyWhenThePortIsTaken)
{
    try {
        LoopbackRedirectListener taken{{.port = port}};
        FAIL() << "It listened on a port in use";
    } catch (const SignInException& failure) {
        EXPECT_EQ(failure.Failure(), SignInFailure::PortInUse);
        EXPECT_THAT(failure.Message(), HasSubstr(fmt::format("another program is using port {}", port)));
    }
    // The failed attempt must not disturb the listener that has the port.
    EXPECT_TRUE(listener->IsListening());
}

TEST_F(LoopbackSignIn, TheBrowserCommandGetsTheAddressAsOneArgument)
{
    // The address, with its "&", reaches the command whole; a shell would have cut it there.
    SystemBrowser browser{{.command = {"curl", "--silent", "--output", "/dev/null", "--max-time", "20"}}};
    browser.OpenURL(listener->RedirectUri() + "?code=the-code&state=4711", false, false);
    // curl runs as a process of its own, so the session has to be driven in real time until its
    // request arrives.
    ASSERT_TRUE(RunInRealTime(session, code));
    EXPECT_EQ(code.Result().Reveal(), "the-code");
    // With a command configured, the device's own way of opening addresses is left alone.
    EXPECT_THAT(session.device.openedUrls, IsEmpty());

    // A program that cannot be started fails in OpenURL itself, so the caller need not wait for
    // the time limit to learn of it.
    SystemBrowser missing{{.command = {"/nonexistent/browser"}}};
    EXPECT_THAT([&] { missing.OpenURL("https://id.test/auth", false, false); },
                ThrowsMessage<SignInException>(HasSubstr("Cannot start the browser command")));
    // Only web addresses reach the command. A text such as "--help" would otherwise be read by the
    // program as an option.
    EXPECT_THROW(browser.OpenURL("file:///etc/passwd", false, false), ArgumentException);
    EXPECT_THROW(browser.OpenURL("--help", false, false), ArgumentException);

    // Without a command, the address goes to the device unchanged.
    SystemBrowser desktops;
    desktops.OpenURL("https://id.test/auth?state=1", true, true);
    EXPECT_THAT(session.device.openedUrls, ElementsAre("https://id.test/auth?state=1"));
}

/// An authorization server that signs everyone in at once: it sends the browser back with a code.
class BrowserSignInTest : public FoundationTest {
protected:
    // Echoes the request: redirect_uri=R and state=S give the location R?code=the-code&state=S.
    // The "?" is added blindly, so R must have no query of its own.
    BrowserSignInTest()
    {
        server.Route("GET", "/authorize", [](const ReceivedRequest& request) {
            const auto query = ParseQuery(QueryOf(request.target));
            const auto field = [&](std::string_view name) { return FindField(query, name).value_or(""); };
            return Reply{.status = 302,
                         .headers = {{"Location", field("redirect_uri") + "?code=the-code&state=" + field("state")}}};
        });
    }
    // Port 0 gives each sign-in a free port, so the redirect address is known only from the
    // request or from the grant.
    BrowserSignInSettings Settings() const
    {
        return {.authorizationEndpoint = server.Url("/authorize"),
                .clientId = "glimmerax",
                .scopes = {"openid", "offline_access"},
                .loopback = LoopbackRedirectSettings{.port = 0}};
    }
    // Reads the first request received, so the browser must have reached the server before this is
    // called.
    std::string ChallengeSent() const
    {
        return FindField(ParseQuery(QueryOf(server.Requests().at(0).target)), "code_challenge").value_or("");
    }

    LoopbackServer server;
};

TEST_F(BrowserSignInTest, ListensFirstThenOpensTheBrowserAndGivesTheCodeWithItsVerifier)
{
    // The command follows the server's redirect as a browser would, over plain HTTP.
    SystemBrowser curl{{.command = {"curl", "--silent", "--location", "--output", "/dev/null", "--max-time", "20"}}};
    // The last argument, the link listener, stays empty because the loopback settings are enough
    // to receive the redirect.
    const auto grant =
        SignInInBrowser(Settings(), [&](const std::string& url) { curl.OpenURL(url, false, false); }, {});
    ASSERT_TRUE(RunInRealTime(session, grant));

    const auto [code, verifier, redirectUri] = grant.Result();
    EXPECT_EQ(code.Reveal(), "the-code");
    // The server saw only the challenge. Computing it again from the returned verifier proves that
    // the two belong together, as the later exchange of the code requires.
    EXPECT_EQ(Pkce::ChallengeOf(verifier.Reveal()), ChallengeSent());
    EXPECT_THAT(redirectUri, testing::StartsWith("http://127.0.0.1:"));
    // The two scopes are joined by a space, which is sent as %20.
    EXPECT_THAT(server.Requests().at(0).target, HasSubstr("&scope=openid%20offline_access"));
    // Once the grant is there, its redirect address no longer answers.
    EXPECT_TRUE(session.Await(session.Network().Send({.url = redirectUri + "?code=x&state=1"})).IsNetworkError());
    for (const auto& message : session.log) {
        EXPECT_THAT(message.text, Not(HasSubstr("the-code")));
        EXPECT_THAT(message.text, Not(HasSubstr(verifier.Reveal())));
        EXPECT_THAT(message.text, Not(HasSubstr(ChallengeSent())));
    }
}

TEST_F(BrowserSignInTest, LeavesNothingListeningWhenTheBrowserCannotOpen)
{
    std::string opened;
    const auto grant = SignInInBrowser(Settings(),
                                       [&](const std::string& url) {
                                           // Saved before the throw, since the address is the only
                                           // way to learn which port was listened on.
                                           opened = url;
                                           throw SignInException{SignInFailure::BrowserUnavailable, "No browser"};
                                       },
                                       {});
    // What the callback throws comes out of the task and not out of the call that started the
    // sign-in.
    ASSERT_TRUE(session.RunUntil([&] { return grant.IsDone(); }));
    EXPECT_EQ(ErrorAs<SignInException>(grant.Error())->Failure(), SignInFailure::BrowserUnavailable);
    const std::string redirectUri = FindField(ParseQuery(QueryOf(opened)), "redirect_uri").value_or("");
    // A request to an empty address could fail as well and would then prove nothing about the
    // listener.
    ASSERT_FALSE(redirectUri.empty());
    EXPECT_TRUE(session.Await(session.Network().Send({.url = redirectUri})).IsNetworkError());
}

TEST_F(BrowserSignInTest, TakesTheRedirectAsALinkWithoutTheListener)
{
    auto settings = Settings();
    // Without loopback settings the redirect address must be given, and a link listener has to
    // receive it.
    settings.loopback.reset();
    settings.redirectUri = "glimmerax://oauth/callback";
    std::string opened;
    const auto grant = SignInInBrowser(
        settings, [&](const std::string& url) { opened = url; }, std::make_shared<RedirectLinkListener>());
    // Read without a step in between: the browser is opened before SignInInBrowser returns. The
    // colon and slashes of the address stay unescaped in the query.
    EXPECT_THAT(opened, HasSubstr("&redirect_uri=glimmerax://oauth/callback&"));
    EXPECT_FALSE(grant.IsDone());
    // With neither loopback settings nor a link listener, no redirect could ever arrive, so the
    // sign-in fails at once.
    EXPECT_THROW(session.Await(SignInInBrowser(settings, [](const std::string&) {}, {})), InvalidOperationException);

    // A fresh link listener, because the first sign-in is still waiting on its own.
    const auto links = std::make_shared<RedirectLinkListener>();
    const auto linked = SignInInBrowser(settings, [&](const std::string& url) { opened = url; }, links);
    // The sign-in chooses its state itself, so the test takes it from the opened address to build
    // a matching link.
    const std::string state = FindField(ParseQuery(QueryOf(opened)), "state").value_or("");
    links->Offer("glimmerax://oauth/callback?code=linked&state=" + state, RedirectWait::Arrival::Live);
    EXPECT_EQ(session.Await(linked).code.Reveal(), "linked");
}

TEST(LoopbackRedirectFor, TakesTheRegisteredPortAndPathOfALoopbackAddressOnly)
{
    // An empty optional means that the address cannot be served by the loopback listener. A
    // missing port becomes 0 and a missing path "/", yet a written port 0 is refused, as is 70000,
    // which is above 65535. A query or a longer host name is refused too.
    const struct {
        const char* registered;
        std::optional<LoopbackRedirectSettings> taken;
    } cases[] = {
        {"http://127.0.0.1:8123/glimmerax/back", LoopbackRedirectSettings{.port = 8123, .path = "/glimmerax/back"}},
        {"http://127.0.0.1/oauth/callback", LoopbackRedirectSettings{.port = 0, .path = "/oauth/callback"}},
        {"http://127.0.0.1:9000", LoopbackRedirectSettings{.port = 9000, .path = "/"}},
        {"glimmerax://oauth/callback", std::nullopt},
        {"https://127.0.0.1:8123/back", std::nullopt},
        {"http://127.0.0.1.example/back", std::nullopt},
        {"http://127.0.0.1:0/back", std::nullopt},
        {"http://127.0.0.1:70000/back", std::nullopt},
        {"http://127.0.0.1:80x/back", std::nullopt},
        {"http://127.0.0.1:8123/back?x=1", std::nullopt},
    };
    for (const auto& [registered, taken] : cases) {
        EXPECT_FALSE(IsOtherLoopbackAddress(registered)) << registered;
        const auto settings = LoopbackRedirectFor(registered);
        // Asserted, so that the settings are read only when both sides have them.
        ASSERT_EQ(settings.has_value(), taken.has_value()) << registered;
        if (taken) {
            EXPECT_EQ(settings->port, taken->port) << registered;
            EXPECT_EQ(settings->path, taken->path) << registered;
        }
    }
}

TEST(LoopbackRedirectFor, TellsThisMachineUnderAnotherNameThan127001FromOtherHosts)
{
    // The host is compared without regard to case, and port and path may be missing.
    for (const char* other : {"http://localhost:8123/back", "http://LocalHost/back", "http://localhost",
                              "http://[::1]:8123/back", "http://[::1]/"})
        EXPECT_TRUE(IsOtherLoopbackAddress(other)) << other;
    // A longer host name, another scheme, or text right after the bracket makes it a different
    // address.
    for (const char* host :
         {"http://localhost.example/back", "https://localhost/back", "http://[::1]x/", "glimmerax://localhost"})
        EXPECT_FALSE(IsOtherLoopbackAddress(host)) << host;
}

TEST(RedirectLinks, ReachTheWaitingSignInOnceAndOnlyWithItsState)
{
    const std::string redirect = "glimmerax://oauth/callback";
    HeadlessSession session{{.runtime = {.launchUrl = redirect + "?code=old&state=1"}}};
    const auto links = std::make_shared<RedirectLinkListener>();
    // Passes the launch link and the links raised while running on to its listeners, so both ways
    // in are covered.
    com::brimlo::deeplink::DeepLinkManager manager;
    manager.AddListener(links);

    // An older sign-in's link, given on the command line, neither ends nor fails this one.
    RedirectWait first{SecretText{"2"}};
    links->Serve(first, redirect);
    const auto code = first.Code(TimeLimit);
    session.Await(manager.HandleLaunchUrl());
    EXPECT_FALSE(code.IsDone());

    // The first link has the right state but another address, and the second has the right address
    // but no state. Both leave the wait open.
    Application::DeepLinkActivated().Raise("glimmerax://other?code=x&state=2");
    Application::DeepLinkActivated().Raise(redirect + "?error=server_error");
    EXPECT_FALSE(code.IsDone());
    Application::DeepLinkActivated().Raise(redirect + "?code=new&state=2");
    EXPECT_EQ(session.Await(code).Reveal(), "new");

    // The launch link, offered again as a link while running, stays used, and so does the one just taken.
    RedirectWait second{SecretText{"1"}};
    links->Serve(second, redirect);
    const auto next = second.Code(TimeLimit);
    // This wait expects the state "1", so the link would match. Only the memory of its earlier use
    // keeps it out.
    EXPECT_EQ(links->Offer(redirect + "?code=old&state=1", RedirectWait::Arrival::Live),
              RedirectWait::Verdict::Ignored);
    EXPECT_EQ(links->Offer(redirect + "?code=new&state=2", RedirectWait::Arrival::Live),
              RedirectWait::Verdict::Ignored);
    // A link not seen before, with a foreign state, is a failure and ends the wait.
    EXPECT_EQ(links->Offer(redirect + "?code=third&state=3", RedirectWait::Arrival::Live),
              RedirectWait::Verdict::Failed);
    ASSERT_TRUE(session.RunUntil([&] { return next.IsDone(); }));
    EXPECT_EQ(ErrorAs<SignInException>(next.Error())->Failure(), SignInFailure::StateMismatch);
}

} // namespace
} // namespace Glimmerax::Testing
