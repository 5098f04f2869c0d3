#include "platform/headless/headless_session.h"
#include "tests/support/loopback_server.h"

#include <gmock/gmock.h>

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
                                    .url = server.Url("/a%2Fb?sig=1%2B1%3D"),
                                    .headers = {{"x-name", "value"}},
                                    .body = std::string{"\0\xff", 2},
                                    .onUploadProgress = [&](float sent) { progress = sent; }});
        EXPECT_EQ(response.status, status) << response.networkError;
        EXPECT_EQ(response.body, "answer") << status;
        EXPECT_EQ(FindField(response.headers, "etag"), "\"1\"");
        EXPECT_EQ(progress, 1);
    }
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.target, "/a%2Fb?sig=1%2B1%3D");
    EXPECT_EQ(request.Header("x-name"), "value");
    EXPECT_EQ(request.body, (std::string{"\0\xff", 2}));
}

TEST_F(HttpClient, HalfAnAnswerIsNoAnswerAndItsErrorKeepsTheAddressSecret)
{
    using enum Reply::Delivery;
    for (const auto delivery : {CutShort, Dropped, NotHttp, Never}) {
        server.Route("GET", "/*", Reply{.body = "some answer", .delivery = delivery});
        const auto response = Send({.url = server.Url("/blob?sig=secret"), .timeout = 20});
        EXPECT_TRUE(response.IsNetworkError() && !response.IsSuccess());
        EXPECT_EQ(response.timedOut, delivery == Never);
        EXPECT_THAT(response.networkError, Not(testing::HasSubstr("secret")));
    }
    for (const std::string& url :
         {LoopbackServer::UnreachableUrl(), std::string{"file:///etc/passwd"}, std::string{"http://"}})
        EXPECT_TRUE(Send({.url = url}).IsNetworkError()) << url;
}

TEST_F(HttpClient, FollowsARedirectOnlyWithinItsOrigin)
{
    LoopbackServer stranger;
    server.Route("GET", "/near", Reply{302, "", {{"Location", "/here"}}});
    server.Route("GET", "/here", Reply{200, "found"});
    server.Route("GET", "/far", Reply{302, "", {{"Location", stranger.Url("/")}}});
    EXPECT_EQ(Send({.url = server.Url("/near")}).body, "found");
    EXPECT_EQ(Send({.url = server.Url("/far"), .headers = {{"Authorization", "bearer x"}}}).status, 302);
    EXPECT_TRUE(stranger.Requests().empty());
}

TEST_F(HttpClient, CanBeCancelledAndRefusesAnInjectedHeader)
{
    server.Hold();
    const CancellationTokenSource source;
    source.CancelAfter(0.5);
    EXPECT_THROW(session.Await(Http().Send({.url = server.Url()}, source.Token())), OperationCanceledException);
    EXPECT_THROW(Send({.url = server.Url(), .headers = {{"a", "b\r\nEvil: 1"}}}), ArgumentException);
}

} // namespace
} // namespace Glimmerax::Platform
