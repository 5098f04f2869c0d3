#include "platform/headless/headless_session.h"
#include "tests/support/loopback_server.h"

#include <gmock/gmock.h>

#include <thread>

namespace Glimmerax::Platform {
namespace {

using namespace Engine;
using Testing::LoopbackServer;
using Testing::Reply;

struct HttpClient : testing::Test {
    HttpResponse Send(HttpRequest request) { return session.Await(Http().Send(std::move(request))); }

    LoopbackServer server;
    HeadlessSession session;
};

TEST_F(HttpClient, SendsTheRequestAsItStandsAndTellsAnyStatus)
{
    for (const int status : {201, 400, 401, 404, 412, 503}) {
        server.Route("PUT", "/*", Reply{status, "answer", {{"ETag", "\"1\""}}});
        float progress = 0;
        const auto response = Send({.method = "PUT",
                                    .url = server.Url("/a%2Fb/~+x%20y?sig=1%2B1%3D&q=a+b%26c"),
                                    .headers = {{"x-name", "value"}},
                                    .body = std::string{"\0\xff", 2},
                                    .onUploadProgress = [&](float sent) { progress = sent; }});
        EXPECT_EQ(response.status, status) << Describe(response.failure);
        EXPECT_EQ(response.body, "answer") << status;
        EXPECT_EQ(FindField(response.headers, "etag"), "\"1\"");
        EXPECT_EQ(progress, 1);
    }
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.target, "/a%2Fb/~+x%20y?sig=1%2B1%3D&q=a+b%26c");
    EXPECT_EQ(request.Header("x-name"), "value");
    EXPECT_EQ(request.body, (std::string{"\0\xff", 2}));
}

TEST_F(HttpClient, HalfAnAnswerIsNoAnswerOfItsOwnKind)
{
    using enum Reply::Delivery;
    for (const auto delivery : {CutShort, Dropped, NotHttp}) {
        server.Route("GET", "/*", Reply{.body = "some answer", .delivery = delivery});
        const auto response = Send({.url = server.Url("/blob?sig=secret")});
        EXPECT_EQ(response.failure, HttpFailure::Dropped);
        EXPECT_FALSE(response.IsSuccess());
    }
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
    EXPECT_EQ(Send({.url = server.Url("/near")}).status, 302);
    EXPECT_EQ(Send({.url = server.Url("/near"), .redirects = HttpRedirects::SameOrigin}).body, "found");
    EXPECT_EQ(Send({.url = server.Url("/far"),
                    .headers = {{"Authorization", "bearer x"}},
                    .redirects = HttpRedirects::SameOrigin})
                  .status,
              302);
    EXPECT_TRUE(stranger.Requests().empty());
}

TEST_F(HttpClient, WaitsForASilentServerUntilCancelled)
{
    server.Route("GET", "/*", Reply{.delivery = Reply::Delivery::Never});
    const CancellationTokenSource source;
    source.CancelAfter(0.5);
    EXPECT_THROW(session.Await(Http().Send({.url = server.Url()}, source.Token())), OperationCanceledException);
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
        HeadlessSession session{{.answers = c.answers}};
        session.GetRuntime().SetPaused(c.paused);
        const long frame = Time::FrameCount();
        const auto sending = Http().Send({.url = server.Url()});
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds{500};
             !sending.IsDone() && std::chrono::steady_clock::now() < until;) {
            session.HandleEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        EXPECT_EQ(sending.IsDone(), c.goesOnBetweenFrames) << c.paused;
        EXPECT_EQ(Time::FrameCount(), frame);

        session.GetRuntime().SetPaused(false);
        session.Step();
        ASSERT_TRUE(sending.IsDone()) << c.paused;
        EXPECT_EQ(sending.Result().body, "answer");
    }
}

} // namespace
} // namespace Glimmerax::Platform
