/*
 * Sends requests to routes scripted on the fixture's http object and compares how each one ends,
 * written as one string, with the expected type and message. FailureOf does the sending and
 * waiting for the tests. Limits and delays run on the session's clock, and http also records the
 * requests that reach it, which shows whether a refused one was sent at all.
 */
#include "foundation/net/web_request.h"
#include "tests/foundation/fixture.h"

namespace Glimmerax::Testing {
namespace {

using namespace Net::Http;

struct WebRequest : FoundationTest {
    /// Why the request fails, as its type and message, with the status and body of a refusal.
    std::string FailureOf(HttpRequest request, CancellationToken cancellation = {})
    {
        // Settle hands the failure over as a value in error, so a test can compare failures and
        // successes in the same way.
        const auto error = session.Await(Settle(SendWebRequest(std::move(request), std::move(cancellation)))).error;
        if (const auto* refusal = ErrorAs<HttpStatusException>(error))
            return fmt::format("{} {} [{}]", Describe(error), refusal->ResponseCode(), refusal->ResponseText());
        return error ? Describe(error) : "none";
    }
};

TEST_F(WebRequest, EachFailureHasItsOwnTypeAndNoMessageHoldsTheAddressOrTheBody)
{
    using enum Reply::Delivery;
    // A redirect is not followed but reported as a refusal with its own status. The last two timed
    // rows stand on either side of the limit of 10 seconds: an answer after 11 is too late, one
    // after 9 is in time.
    const struct {
        Reply reply;
        const char* failure;
    } cases[] = {
        {{.status = 204}, "none"},
        {{.status = 404, .body = "no key s3cret"}, "HttpStatusException: HTTP 404 NotFound 404 [no key s3cret]"},
        {{.status = 301, .headers = {{"Location", "/moved"}}}, "HttpStatusException: HTTP 301 MovedPermanently 301 []"},
        {{.delivery = Refused}, "HttpConnectionException: Connection refused"},
        {{.delivery = Dropped}, "HttpConnectionException: Connection closed before the whole answer came"},
        {{.delivery = Never}, "HttpTimeoutException: Request timeout"},
        {{.delay = std::chrono::seconds{11}}, "HttpTimeoutException: Request timeout"},
        {{.delay = std::chrono::seconds{9}}, "none"},
    };
    for (const auto& [reply, failure] : cases) {
        http.Route("GET", "/key", reply);
        // The address carries a secret too, and the exact comparison would show it in any message.
        // The body of the 404 appears only inside the brackets, which FailureOf fills from the
        // exception's ResponseText.
        EXPECT_EQ(FailureOf({.url = RecordingHttp::Url("/key?sig=s3cret"), .timeout = 10}), failure);
    }
}

TEST_F(WebRequest, KeepsItsTimeLimitOnTheGamesClock)
{
    http.Route("GET", "/slow", Reply{.delay = std::chrono::seconds{30}});
    const auto start = session.clock.elapsed;
    EXPECT_EQ(FailureOf({.url = RecordingHttp::Url("/slow"), .timeout = 20}), "HttpTimeoutException: Request timeout");
    EXPECT_NEAR(session.clock.elapsed - start, 20, 0.1);
    // The same 30-second answer succeeds when the request sets no limit.
    EXPECT_EQ(FailureOf({.url = RecordingHttp::Url("/slow")}), "none");
}

TEST_F(WebRequest, ACancellationIsNoFailureOfTheRequest)
{
    http.Route("GET", "/slow", Reply{.delivery = Reply::Delivery::Never});
    const CancellationTokenSource cancellation;
    // Cancels after one second, well before the limit of 20, and the route never answers, so
    // neither a timeout nor a reply can end the request first.
    cancellation.CancelAfter(1);
    EXPECT_EQ(FailureOf({.url = RecordingHttp::Url("/slow"), .timeout = 20}, cancellation.Token()),
              "OperationCanceledException: The operation was canceled.");
}

TEST_F(WebRequest, SendsNothingThatCouldChangeWhatIsSent)
{
    // A line break in the method or in a header's value, or a colon in a header's name, would be
    // read as further parts of the request.
    const HttpRequest requests[] = {
        {.method = "GET /other HTTP/1.1\r\n", .url = RecordingHttp::Url("/")},
        {.url = RecordingHttp::Url("/"), .headers = {{"a", "b\r\nEvil: 1"}}},
        {.url = RecordingHttp::Url("/"), .headers = {{"a:b", "c"}}},
    };
    for (const auto& request : requests)
        EXPECT_THAT(FailureOf(request), testing::StartsWith("ArgumentException"));
    for (const char* url : {"file:///etc/passwd", "data:text/plain,a", "ftp://host/"})
        EXPECT_EQ(FailureOf({.url = url}), "HttpConnectionException: Not an http or https address");
    // The refusals come before anything is sent, so http has recorded nothing.
    EXPECT_THAT(http.Requests(), IsEmpty());
}

TEST_F(WebRequest, FaultsCanBeInjectedForTheNextRequestsOfARoute)
{
    http.Route("POST", "/events", Reply{.body = "ok"});
    // The fault covers the first two requests; the third gets the route's own reply again. Faulted
    // requests are recorded as well, hence three in the end.
    http.FailNext("POST", "/events", {.status = 503}, 2);
    constexpr int Attempts = 3;
    std::vector<std::string> outcomes;
    outcomes.reserve(Attempts);
    for (int attempt = 0; attempt < Attempts; ++attempt)
        outcomes.push_back(FailureOf({.method = "POST", .url = RecordingHttp::Url("/events")}));
    EXPECT_THAT(outcomes, ElementsAre(HasSubstr("503"), HasSubstr("503"), "none"));
    EXPECT_EQ(http.Requests().size(), 3);
}

} // namespace
} // namespace Glimmerax::Testing
