/*
 * Runs the real backend services against a local server, so that addresses, headers, bodies and
 * status codes are tested as they travel. A test first signs in with a user name and password,
 * which puts a real access token into the signer that all four services share. Calls then go
 * through the session's network, and refusals are read as status codes. The server also keeps a
 * log of requests, which a test can search for what was actually sent.
 */
#include "account/backend/backend_service.h"
#include "account/backend/backend_stubs.h"
#include "account/screens/account_screens.h"
#include "platform/headless/headless_session.h"
#include "tests/support/local_services.h"

#include <gmock/gmock.h>

namespace Account::Backend {
namespace {

using Glimmerax::Platform::HeadlessSession;
using namespace Glimmerax::Testing;

const char* const Ada = "5b1f0a52-teacher-ada";
const char* const Noor = "9c4e7d10-student-noor";
const char* const Lio = "41d2b8f7-student-lio";

/// The services against the stand-in's user backend, with the bearer token of a user who signed in for real.
class StandInBackend : public testing::Test {
protected:
    StandInBackend()
    {
        // Node takes its time on a busy machine, and the time limits run on the virtual clock.
        session.networkPace = std::chrono::milliseconds{15};
        // The services are constructed without an authenticator and get the shared signer here. A
        // service left out of this list would have nothing to sign its requests with.
        for (IAuthenticable* service : std::initializer_list<IAuthenticable*>{&teachers, &students, &groups, &tokens})
            service->SetAuthenticator(&signer);
    }

    void As(const std::string& username, const std::string& password)
    {
        // The signer is changed in place, so the services already hold it and the next call goes
        // out as the new user.
        signer.SetAuthToken(LocalServices::AccessToken(username, password));
    }
    // Expects a failure that carries a status. A success or a failure of another kind fails the
    // test, with its description, and gives 0.
    template <class T>
    int StatusOf(const Engine::Task<T>& task)
    {
        const auto outcome = session.Await(Engine::Settle(task));
        const auto* failure = Engine::ErrorAs<BackendException>(outcome.error);
        EXPECT_TRUE(failure) << (outcome.error ? Engine::Describe(outcome.error) : "no failure");
        return failure ? static_cast<int>(failure->StatusCode()) : 0;
    }
    /// What the stand-in took in on that route last from this test, whose token no other test has.
    Engine::Json LastRequest(const std::string& path)
    {
        // Sent over the session's network directly, not through a service, so the signer adds no
        // token to this request.
        const auto answer = session.Await(session.Network().Send({.url = services.backendUrl + "/control/requests"}));
        const auto log = Engine::ParseJson(answer.body);
        // Searched from the newest entry back, so the last matching request wins. Entries without
        // an authorization header count as having an empty one and are passed over.
        for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
            if ((*entry)["path"] == path &&
                (*entry)["headers"].value("authorization", "") == "Bearer " + signer.AuthToken())
                return *entry;
        }
        // An empty value tells that no request matched.
        return {};
    }

    HeadlessSession session;
    // Must stay above the services, whose constructors read the address from it.
    Glimmerax::ServiceSettings services = LocalServices::Settings();
    AuthenticatorStub signer;
    UserTeacherService teachers{services.backendUrl, nullptr};
    UserStudentService students{services.backendUrl, nullptr};
    GroupService groups{services.backendUrl, nullptr};
    ExternalAuthorizationProviderService tokens{services.backendUrl, nullptr};
};

TEST_F(StandInBackend, KnowsATeacherByTheTokenAndGivesTheClassesThatTheyTeach)
{
    As("ada", "counting-stars");
    const auto ada = session.Await(teachers.GetUserInfo({}));
    ASSERT_TRUE(ada);
    EXPECT_TRUE(ada->Equals(UserTeacherInfo{Ada, "Ada", "Quill", "ada@school.example"})) << ada->ToString();

    const auto classes = session.Await(groups.GetGroupsInfo({}));
    ASSERT_TRUE(classes);
    ASSERT_EQ(classes->size(), 2U);
    EXPECT_EQ((*classes)[0].Code(), "ZEBRA-42");
    EXPECT_THAT((*classes)[0].Profiles(), testing::Contains(UserStudentInfo{Lio, "lio"}));
    // Noor's addition gives back a class equal to the one fetched before, so it leaves the list of
    // profiles unchanged.
    EXPECT_EQ(session.Await(groups.AddStudentToGroup(Noor, "c0f1-4b", {})), (*classes)[0]);
    EXPECT_EQ(*session.Await(students.GetStudent(Lio, {})), (UserStudentInfo{Lio, "lio"}));

    EXPECT_EQ(StatusOf(students.GetUserInfo({})), 404) << "a teacher has no student record";
    // Escaped, the id is one segment of a class that does not exist: raw, it would have reached "users/me".
    EXPECT_EQ(StatusOf(groups.GetGroupInfo("../users/me", {})), 404);
}

TEST_F(StandInBackend, HandsOutClassCodesThatFillTheCodeInput)
{
    const struct {
        const char* username;
        const char* password;
    } grownUps[] = {{"ada", "counting-stars"}, {"mo", "kitchen-table"}, {"bram", "thirty-pupils"}};
    for (const auto& grownUp : grownUps) {
        As(grownUp.username, grownUp.password);
        const auto classes = session.Await(groups.GetGroupsInfo({}));
        // Stops the test here, since the lines below look into the result.
        ASSERT_TRUE(classes) << grownUp.username;
        EXPECT_FALSE(classes->empty()) << grownUp.username;
        // The login screen's input takes a fixed number of characters, so a code of another length
        // could not be typed in exactly. "ZEBRA-42", for instance, has 8.
        for (const auto& group : *classes)
            EXPECT_EQ(group.Code().size(), static_cast<std::size_t>(Login::Screens::ClassCodeSize)) << group.Code();
    }
}

TEST_F(StandInBackend, KnowsAStudentWhoJoinsAClassByItsCodeAndGetsATokenOfTheirOwn)
{
    As("noor", "wooden-box-x");
    const auto noor = session.Await(students.GetUserInfo({}));
    ASSERT_TRUE(noor);
    EXPECT_EQ(*noor, (UserStudentInfo{Noor, "noor"}));
    // The record is sent back unchanged, so the test leaves Noor's name as it was. A student may
    // do this here, while the emulated backend answers a student's update with 403.
    EXPECT_EQ(*session.Await(students.UpdateStudent(*noor, {})), *noor);

    const auto joined = session.Await(groups.JoinGroup("ZEBRA-42", {}));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->Name(), "4B");
    // Looked up before the next join, which would otherwise be the newest request on this route.
    const auto sent = LastRequest("/api/v2/groups/join");
    // Compared as text, so the spaces inside the braces count too.
    EXPECT_EQ(sent["body"], R"({ "group_code": "ZEBRA-42" })");
    EXPECT_EQ(sent["headers"]["content-type"], "application/json");
    // A typed code stays a text of the body, however it is written.
    EXPECT_EQ(StatusOf(groups.JoinGroup(R"(ZEBRA-42", "x": ")", {})), 404);

    // Students may fetch a token for their own id only: Noor's request for Lio's is refused with
    // 403.
    EXPECT_FALSE(session.Await(tokens.GetAuthorizationToken(Noor, {})).Empty());
    EXPECT_EQ(StatusOf(tokens.GetAuthorizationToken(Lio, {})), 403);
    EXPECT_EQ(StatusOf(teachers.GetUserInfo({})), 404) << "a student has no teacher record";

    // One more character spoils the token, and the answer is 401 rather than 403, as the user is
    // no longer known. It comes last because the signer keeps the spoilt token.
    signer.SetAuthToken(signer.AuthToken() + "x");
    EXPECT_EQ(StatusOf(groups.GetGroupsInfo({})), 401);
}

} // namespace
} // namespace Account::Backend
