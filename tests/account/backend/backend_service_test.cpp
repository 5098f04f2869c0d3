/*
 * Sends the backend services' calls to a recording HTTP client and checks both directions: the
 * method, route, headers and body that go out, and the records or typed exceptions that come back.
 * The fixture prepares a signer with a token, but each test attaches it to the services it uses,
 * since without one a call fails before it reaches the client. Replies are set up by route first,
 * then the session awaits the call.
 */
#include "account/backend/backend_service.h"
#include "account/backend/backend_stubs.h"
#include "foundation/net/web_request.h"
#include "platform/headless/headless_session.h"
#include "tests/support/recording_http.h"

#include <gmock/gmock.h>

namespace Account::Backend {
namespace {

using Glimmerax::Platform::HeadlessSession;
using Glimmerax::Testing::RecordingHttp;
using Glimmerax::Testing::Reply;
using testing::HasSubstr;
using testing::Not;

// Gives calls with different results one common type, so that a single table can hold them. A
// failure still passes through the co_await.
template <class T>
Engine::Task<> Ignore(Engine::Task<T> call)
{
    co_await call;
}

/// The five services against the recording client, signed by a stub signer.
class BackendServices : public testing::Test {
protected:
    BackendServices() { signer.SetAuthToken("t0ken"); }

    template <class T>
    std::exception_ptr FailureOf(const Engine::Task<T>& task)
    {
        // Settling turns a failure into an outcome that can be inspected, where awaiting the task
        // itself would throw. The check below is an EXPECT because the ASSERT macros only work in
        // functions that return void.
        const auto outcome = session.Await(Engine::Settle(task));
        EXPECT_FALSE(outcome.Succeeded());
        return outcome.error;
    }
    std::string LogText() const
    {
        std::string text;
        for (const auto& message : session.log)
            text += message.text + '\n';
        return text;
    }

    // Declared before the session, which keeps its address, and so destroyed after it. The signer
    // likewise outlives the services that point to it.
    RecordingHttp http;
    HeadlessSession session{{.http = &http}};
    AuthenticatorStub signer;
    UserTeacherService teachers{RecordingHttp::Url(), nullptr};
    UserStudentService students{RecordingHttp::Url(), nullptr};
    GroupService groups{RecordingHttp::Url(), nullptr};
    ExternalAuthorizationProviderService tokens{RecordingHttp::Url(), nullptr};
};

TEST_F(BackendServices, SendNothingWithoutASignerThatCanSign)
{
    signer.SetCanAuthenticate(false);
    // The first round has no signer at all, the second has one that cannot sign. The two messages
    // tell them apart.
    for (const bool given : {false, true}) {
        groups.SetAuthenticator(given ? &signer : nullptr);
        const auto failure = FailureOf(groups.GetGroupsInfo({}));
        const auto* cannot = Engine::ErrorAs<CannotAuthenticateException>(failure);
        ASSERT_TRUE(cannot);
        EXPECT_EQ(cannot->Message(), given ? "Authentication is not ready" : "Authenticator is null");
    }
    EXPECT_TRUE(http.Requests().empty());
}

TEST_F(BackendServices, CallTheirRoutesWithEachIdAsOneSegmentAndEachBodyInItsLayout)
{
    for (IAuthenticable* service : std::initializer_list<IAuthenticable*>{&teachers, &students, &groups, &tokens})
        service->SetAuthenticator(&signer);
    // An empty object will do for most calls. The list of groups needs an array, so it gets a
    // narrower route of its own.
    http.Route("*", "/*", Reply{.status = 200, .body = "{}"});
    http.Route("GET", "/api/v2/groups", Reply{.status = 200, .body = "[]"});
    // Ids and codes with special characters show the escaping: the slashes in "s/../me" become
    // %2F, so the id stays one segment, and the quotes and the backslash in the group code are
    // escaped, so it cannot add a second field to the JSON.
    const struct {
        // Wrapped in a function so that the call starts only when its row is reached. The last
        // recorded request is then the one of that row.
        std::function<Engine::Task<>()> call;
        const char* method;
        const char* target;
        const char* body;
    } cases[] = {
        {[&] { return Ignore(teachers.GetUserInfo({})); }, "GET", "/api/v2/users/me", ""},
        {[&] { return Ignore(students.GetUserInfo({})); }, "GET", "/api/v2/profiles/me", ""},
        {[&] { return Ignore(students.GetStudent("s/../me", {})); }, "GET", "/api/v2/profiles/s%2F..%2Fme", ""},
        {[&] { return Ignore(students.UpdateStudent({"s 1", "Noor"}, {})); }, "PUT", "/api/v2/profiles/s%201",
         R"({"id":"s 1","identifier":"Noor"})"},
        {[&] { return Ignore(groups.GetGroupsInfo({})); }, "GET", "/api/v2/groups", ""},
        {[&] { return Ignore(groups.GetGroupInfo("42", {})); }, "GET", "/api/v2/groups/42", ""},
        {[&] { return Ignore(groups.JoinGroup(R"(ZE"BRA\", "x": ")", {})); }, "POST", "/api/v2/groups/join",
         R"({ "group_code": "ZE\"BRA\\\", \"x\": \"" })"},
        {[&] { return Ignore(groups.AddStudentToGroup("s1", "4b?all", {})); }, "POST",
         "/api/v2/groups/4b%3Fall/profiles", R"({ "profile_id": "s1" })"},
        {[&] { return Ignore(tokens.GetAuthorizationToken("s1", {})); }, "GET", "/api/v2/profiles/s1/token", ""},
    };
    for (const auto& c : cases) {
        session.Await(c.call());
        const auto sent = http.Requests().back();
        EXPECT_EQ(sent.method, c.method) << c.target;
        EXPECT_EQ(sent.target, c.target);
        EXPECT_EQ(sent.body, c.body) << c.target;
        EXPECT_EQ(sent.Header("Authorization"), "Bearer t0ken") << c.target;
        // An empty expected body means that the request has no content type either, which leaves
        // the authorization as its only header. With a body there are two.
        EXPECT_EQ(sent.Header("Content-Type"), *c.body ? "application/json" : "") << c.target;
        EXPECT_EQ(sent.headers.size(), *c.body ? 2U : 1U) << c.target;
    }

    // A segment of dots alone would climb to another route, as an empty one would leave a gap.
    for (const char* id : {"", ".", ".."}) {
        EXPECT_TRUE(Engine::ErrorAs<Engine::ArgumentException>(FailureOf(groups.GetGroupInfo(id, {})))) << id;
        EXPECT_TRUE(Engine::ErrorAs<Engine::ArgumentException>(FailureOf(tokens.GetAuthorizationToken(id, {})))) << id;
    }
    // Three ids on two services make six refused calls, and the count still equals that of the
    // table.
    EXPECT_EQ(http.Requests().size(), std::size(cases)) << "such an id reaches no route";
}

TEST_F(BackendServices, JoinTheirPartsToTheEndPointAsTheyStand)
{
    GroupService slash{RecordingHttp::Url("/"), nullptr};
    slash.SetAuthenticator(&signer);
    http.Route("GET", "/*", Reply{.body = "{}"});
    session.Await(slash.GetGroupInfo("42", {}));
    // The end point ends in a slash and the path begins with one, and both are kept.
    EXPECT_EQ(http.Requests().back().target, "//api/v2/groups/42");
    // One slash goes between any two parts, whatever they hold: "h/" and "a" give "h//a", and the
    // empty part adds a slash of its own before "b".
    EXPECT_EQ(UserBackend::UrlUtility::Join({"h/", "a", "", "b"}), "h//a//b");
}

TEST_F(BackendServices, ReadTheirAnswersAndTakeAnEmptyOneAsNoRecord)
{
    groups.SetAuthenticator(&signer);
    students.SetAuthenticator(&signer);
    tokens.SetAuthenticator(&signer);
    http.Route("GET", "/api/v2/groups", Reply{.body = "[]"});
    // The unknown field is ignored, and the profile without an identifier gets an empty one.
    http.Route("GET", "/api/v2/groups/g1", Reply{.body = R"({"id": "g1", "profiles": [{"id": "s1"}], "$type": "x"})"});
    http.Route("GET", "/api/v2/groups/g2", Reply{.status = 204});
    http.Route("GET", "/api/v2/profiles/me", Reply{.body = R"({"identifier": "noor", "id": "s1"})"});
    http.Route("GET", "/api/v2/profiles/s1/token", Reply{.body = " tok.en \n"});

    EXPECT_EQ(session.Await(groups.GetGroupsInfo({})), std::vector<GroupInfo>{});
    EXPECT_EQ(session.Await(groups.GetGroupInfo("g1", {})), (GroupInfo{.id = "g1", .profiles = {{"s1", ""}}}));
    EXPECT_EQ(session.Await(groups.GetGroupInfo("g2", {})), std::nullopt);
    EXPECT_TRUE(session.Await(students.GetUserInfo({}))->Equals(UserStudentInfo{"s1", "noor"}));
    // Nobody is signed in without a record of who they are.
    http.Route("GET", "/api/v2/profiles/me", Reply{.status = 204});
    const auto failure = FailureOf(students.GetUserInfo({}));
    const auto* noRecord = Engine::ErrorAs<BackendException>(failure);
    ASSERT_TRUE(noRecord);
    // The status is one of success, but a user needs a record, so the call fails where
    // GetGroupInfo returned nothing.
    EXPECT_EQ(noRecord->StatusCode(), HttpStatusCode::NoContent);
    // The token is the body as it came, with its surrounding white space, and is not read as JSON.
    EXPECT_EQ(session.Await(tokens.GetAuthorizationToken("s1", {})).Reveal(), " tok.en \n");
}

TEST_F(BackendServices, TellAnErrorStatusFromNoAnswerAndQuoteNoBody)
{
    groups.SetAuthenticator(&signer);
    const std::string secret = "secret-body-text";
    const struct {
        Reply reply;
        // Zero stands for no HTTP answer at all, and selects which exception type the loop
        // expects.
        int status;
        const char* message;
    } cases[] = {
        {{.status = 404, .body = secret}, 404, "HTTP 404 NotFound"},
        {{.status = 500, .body = "<html>" + secret + "</html>"}, 500, "HTTP 500 InternalServerError"},
        {{.status = 429}, 429, "HTTP 429 TooManyRequests"},
        {{.delivery = Reply::Delivery::Refused}, 0, "Network Error: "},
        {{.delivery = Reply::Delivery::Dropped}, 0, "Network Error: "},
    };
    for (const auto& c : cases) {
        http.FailNext("GET", "/api/v2/groups", c.reply);
        const auto failure = FailureOf(groups.GetGroupsInfo({}));
        const auto* backend = Engine::ErrorAs<BackendExceptionBase>(failure);
        ASSERT_TRUE(backend) << Engine::Describe(failure);
        EXPECT_THAT(backend->Message(), HasSubstr(c.message));
        // The description covers the whole failure, so the body must not slip in through the inner
        // exception either.
        EXPECT_THAT(Engine::Describe(failure), Not(HasSubstr(secret)));
        if (c.status) {
            ASSERT_TRUE(Engine::ErrorAs<BackendException>(failure));
            EXPECT_EQ(static_cast<int>(Engine::ErrorAs<BackendException>(failure)->StatusCode()), c.status);
        } else {
            EXPECT_TRUE(Engine::ErrorAs<BackendNetworkException>(failure)) << c.reply.status;
        }
        EXPECT_TRUE(backend->Inner()) << "the HTTP layer's failure is the cause";
    }

    // An answer that arrives but is not JSON is a format error and not one of the backend's
    // exceptions.
    http.Route("GET", "/api/v2/groups", Reply{.body = "<html>" + secret});
    EXPECT_TRUE(Engine::ErrorAs<Engine::FormatException>(FailureOf(groups.GetGroupsInfo({}))));
    // The log spans the whole test, so this covers the failures of the loop as well.
    EXPECT_THAT(LogText(), Not(HasSubstr(secret)));
}

TEST_F(BackendServices, GiveUpAfterTenSecondsAndEndACancelledCallWithTheCancellation)
{
    groups.SetAuthenticator(&signer);
    http.Route("GET", "/api/v2/groups", Reply{.delivery = Reply::Delivery::Never});
    const double started = Engine::Time::Now();
    const auto failure = FailureOf(groups.GetGroupsInfo({}));
    // Measured on the engine's clock, from just before the call until its failure.
    EXPECT_NEAR(Engine::Time::Now() - started, BackendService::Timeout, 0.1);
    ASSERT_TRUE(Engine::ErrorAs<BackendNetworkException>(failure));
    EXPECT_EQ(Engine::ErrorAs<BackendNetworkException>(failure)->Message(), "Network Error: Request timeout");

    Engine::CancellationTokenSource cancel;
    const auto call = groups.GetGroupsInfo(cancel.Token());
    // One second is well short of the timeout, so the call is still waiting when it is cancelled
    // and its end can only come from the cancellation.
    session.RunFor(1);
    cancel.Cancel();
    const auto cancelled = FailureOf(call);
    EXPECT_TRUE(Engine::IsCancellation(cancelled)) << Engine::Describe(cancelled);
}

} // namespace
} // namespace Account::Backend
