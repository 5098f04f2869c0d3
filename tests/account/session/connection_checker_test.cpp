/*
 * Checks a ping's verdict for a server that answers with an error, one that refuses the connection
 * and one that stays silent.
 */
#include "account/session/connection_checker.h"
#include "tests/account/signin/fixture.h"

namespace Account {
namespace {

using Backend::OAuth::OAuthTest;
using Glimmerax::Testing::RecordingHttp;
using Glimmerax::Testing::Reply;

TEST_F(OAuthTest, APingCountsAnyAnswerAsAConnectionAndSilenceBeyondItsTimeLimitAsNone)
{
    const struct {
        Reply reply;
        bool reachable;
    } cases[] = {
        {{.status = 503}, true},
        {{.delivery = Reply::Delivery::Refused}, false},
        {{.delivery = Reply::Delivery::Never}, false},
    };
    ConnectionChecker checker{{.endpoint = RecordingHttp::Url("/ping")}};
    for (const auto& [reply, reachable] : cases) {
        http.FailNext("HEAD", "/ping", reply);
        const auto start = session.clock.elapsed;
        EXPECT_EQ(session.Await(checker.Ping({})), reachable) << static_cast<int>(reply.delivery);
        // The extra half second leaves room for the steps in which simulated time moves.
        EXPECT_LE(session.clock.elapsed - start, ConnectionChecker::Settings{}.timeoutSeconds + 0.5);
    }
    // One request for each of the three pings, so none was tried again.
    EXPECT_EQ(http.Requests().size(), 3U);
}

} // namespace
} // namespace Account
