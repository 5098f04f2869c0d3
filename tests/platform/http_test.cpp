/*
 * Sends HTTP requests to a server on the loopback interface and checks what the client makes of
 * answers, broken connections, redirects and cancellation. Most tests await the answer through the
 * session, which runs the loop until it is there. Where the order of sending, failing, cancelling
 * and delivering matters, a test turns the loop by hand: HandleEvents handles events between
 * frames, and Step runs a frame.
 */
#include "platform/headless/headless_session.h"
#include "tests/support/loopback_server.h"

#include <QString>
#include <gmock/gmock.h>

#include <mutex>
#include <thread>

namespace Glimmerax::Platform {
namespace {

using namespace Engine;
using Testing::LoopbackServer;
using Testing::Reply;

struct HttpClient : testing::Test {
    HttpResponse Send(HttpRequest request) { return session.Await(Http().Send(std::move(request))); }

    // Members are destroyed in reverse order, so the session ends before the server that it talks
    // to.
    LoopbackServer server;
    HeadlessSession session;
};

TEST_F(HttpClient, SendsTheRequestAsItStandsAndTellsAnyStatus)
{
    for (const int status : {201, 400, 401, 404, 412, 503}) {
        server.Route("PUT", "/*", Reply{status, "answer", {{"ETag", "\"1\""}}});
        float progress = 0;
        // The address must not be decoded and encoded again on its way: %2F would turn into a path
        // separator, and + and %20 could be taken for the same space.
        const auto response = Send({.method = "PUT",
                                    .url = server.Url("/a%2Fb/~+x%20y?sig=1%2B1%3D&q=a+b%26c"),
                                    .headers = {{"x-name", "value"}},
                                    .body = std::string{"\0\xff", 2},
                                    .onUploadProgress = [&](float sent) { progress = sent; }});
        EXPECT_EQ(response.status, status) << Describe(response.failure);
        EXPECT_EQ(response.body, "answer") << status;
        // The server sends ETag and the lookup asks for etag, as the names of header fields do not
        // depend on case.
        EXPECT_EQ(FindField(response.headers, "etag"), "\"1\"");
        EXPECT_EQ(progress, 1);
    }
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.target, "/a%2Fb/~+x%20y?sig=1%2B1%3D&q=a+b%26c");
    EXPECT_EQ(request.Header("x-name"), "value");
    // The length is given because the body starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(request.body, (std::string{"\0\xff", 2}));
}

TEST_F(HttpClient, HalfAnAnswerIsNoAnswerOfItsOwnKind)
{
    using enum Reply::Delivery;
    // An answer cut short, a dropped connection and bytes that are not HTTP all reach the caller
    // as the same failure.
    for (const auto delivery : {CutShort, Dropped, NotHttp}) {
        server.Route("GET", "/*", Reply{.body = "some answer", .delivery = delivery});
        const auto response = Send({.url = server.Url("/blob?sig=secret")});
        EXPECT_EQ(response.failure, HttpFailure::Dropped);
        EXPECT_FALSE(response.IsSuccess());
    }
    // Names under .invalid are reserved and resolve nowhere. Qt's network access can open file:
    // and data: addresses by itself, so the client has to turn them down.
    const std::pair<std::string, HttpFailure> cases[] = {{LoopbackServer::UnreachableUrl(), HttpFailure::Refused},
                                                         {"http://name.invalid/", HttpFailure::Unresolved},
                                                         {"file:///etc/passwd", HttpFailure::BadAddress},
                                                         {"data:text/plain,a", HttpFailure::BadAddress}};
    for (const auto& [url, failure] : cases)
        EXPECT_EQ(Send({.url = url}).failure, failure) << url;
}

TEST_F(HttpClient, FollowsARedirectOnlyWhenAskedAndOnlyWithinItsOrigin)
{
    LoopbackServer stranger;
    server.Route("GET", "/near", Reply{302, "", {{"Location", "/here"}}});
    server.Route("GET", "/here", Reply{200, "found"});
    server.Route("GET", "/far", Reply{302, "", {{"Location", stranger.Url("/")}}});
    // Unless asked to follow, the client hands back the redirect itself as the answer.
    EXPECT_EQ(Send({.url = server.Url("/near")}).status, 302);
    EXPECT_EQ(Send({.url = server.Url("/near"), .redirects = HttpRedirects::SameOrigin}).body, "found");
    EXPECT_EQ(Send({.url = server.Url("/far"),
                    .headers = {{"Authorization", "bearer x"}},
                    .redirects = HttpRedirects::SameOrigin})
                  .status,
              302);
    // The second server is another origin. No request reached it at all, so the Authorization
    // field did not either.
    EXPECT_TRUE(stranger.Requests().empty());
}

TEST_F(HttpClient, WaitsForASilentServerUntilCancelled)
{
    server.Route("GET", "/*", Reply{.delivery = Reply::Delivery::Never});
    const CancellationTokenSource source;
    source.CancelAfter(0.5);
    // The server never answers, so it is the token that ends the wait, as an exception out of
    // Await.
    EXPECT_THROW(session.Await(Http().Send({.url = server.Url()}, source.Token())), OperationCanceledException);
}

/// The warnings of Qt's network while it lives.
class QtWarnings {
public:
    // Qt has one message handler for the whole process and takes a plain function, so the
    // collected texts live in static members. The destructor puts the previous handler back, which
    // works for one object at a time and is why copying is ruled out.
    QtWarnings() { s_previous = qInstallMessageHandler(Keep); }
    ~QtWarnings() { qInstallMessageHandler(s_previous); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    std::vector<std::string> Taken() const
    {
        const std::scoped_lock lock{s_mutex};
        return s_taken;
    }

private:
    static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Other messages end here: they are not passed on to the previous handler.
        if (type == QtWarningMsg && text.startsWith("QNetwork")) {
            // Qt calls the handler in the thread that logs the message, which need not be the one
            // that reads the list.
            const std::scoped_lock lock{s_mutex};
            s_taken.push_back(text.toStdString());
        }
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::mutex s_mutex;
    static inline std::vector<std::string> s_taken;
};

TEST_F(HttpClient, ARequestCancelledWhileItsFailureIsOnTheWayEndsWithoutASecondError)
{
    const QtWarnings warnings;
    for (const auto& reply : {Reply{.delivery = Reply::Delivery::Dropped}, Reply{503, "down"}}) {
        server.Route("GET", "/*", reply);
        // The answer is held back until the request is known to have arrived, so that the failure
        // starts at a chosen moment.
        server.Hold();
        const CancellationTokenSource source;
        const auto sending = Http().Send({.url = server.Url()}, source.Token());
        const auto asked = server.Requests().size() + 1;
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{5};
             server.Requests().size() < asked && std::chrono::steady_clock::now() < until;) {
            session.HandleEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        ASSERT_EQ(server.Requests().size(), asked);
        // The failure reaches the network's thread, which passes it on to this one, where nothing takes it up yet.
        server.Release();
        std::this_thread::sleep_for(std::chrono::milliseconds{100});
        // Cancelled before this thread handles another event, so the token comes ahead of the
        // waiting failure. The step and the events after it let that failure arrive at a request
        // that has already been cancelled, and the cancellation must stand.
        source.Cancel();
        session.Step();
        session.HandleEvents();
        ASSERT_TRUE(sending.IsDone()) << reply.status;
        EXPECT_TRUE(IsCancellation(sending.Error())) << reply.status;
    }
    // Both rounds share one collector, so a warning from either fails here.
    EXPECT_THAT(warnings.Taken(), testing::IsEmpty());
}

TEST(HttpAnswers, GoOnAsTheyComeBetweenFramesWhereTheLoopLetsThemAndElseInTheNextFrame)
{
    using enum QtHttpClient::Answers;
    const struct {
        QtHttpClient::Answers answers;
        bool paused;
        bool goesOnBetweenFrames;
    } cases[] = {{AsTheyCome, false, true}, {InTheNextFrame, false, false}, {AsTheyCome, true, false}};
    LoopbackServer server;
    server.Route("GET", "/*", Reply{200, "answer"});
    for (const auto& c : cases) {
        // How answers are delivered is chosen when the session is made, so each case makes its
        // own.
        HeadlessSession session{{.answers = c.answers}};
        session.GetRuntime().SetPaused(c.paused);
        const long frame = Time::FrameCount();
        const auto sending = Http().Send({.url = server.Url()});
        // Events are handled but no frame is stepped. A case whose answer has to wait spends the
        // whole 500 ms here.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds{500};
             !sending.IsDone() && std::chrono::steady_clock::now() < until;) {
            session.HandleEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        EXPECT_EQ(sending.IsDone(), c.goesOnBetweenFrames) << c.paused;
        // The count has not moved, so an answer that is done by now came between frames.
        EXPECT_EQ(Time::FrameCount(), frame);

        // Once unpaused, a single step has to deliver an answer that was held back.
        session.GetRuntime().SetPaused(false);
        session.Step();
        ASSERT_TRUE(sending.IsDone()) << c.paused;
        EXPECT_EQ(sending.Result().body, "answer");
    }
}

} // namespace
} // namespace Glimmerax::Platform
