/*
 * Exercises the emulated user backend through the services that callers use, without a server. The
 * four services share one set of fixture data, one signer and one network, so a test picks the
 * caller by changing the signer's token and the weather by changing the network's fields. Each
 * call is a task that the headless session drives to its end, and failures are settled into an
 * outcome and then read as a status or a message. Joins and renames alter the fixture data in
 * memory, so each test gets a freshly built set. The last two tests stand apart from it: one loads
 * the offline fixtures, the other signs headers directly.
 */
#include "account/backend/backend_stubs.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Account::Backend {
namespace {

using Glimmerax::Platform::HeadlessSession;

// Drops the result so that calls with different result types fit one
// `std::function<Engine::Task<>()>`. A failure still passes through the `co_await`, so `StatusOf`
// sees it unchanged. The task is taken by value because the coroutine must keep it alive until it
// ends.
template <class T>
Engine::Task<> Ignore(Engine::Task<T> call)
{
    co_await call;
}

/// The offline mode's fixtures: two students and a teacher, each with a token of their own, and two classes.
class BackendStubs : public testing::Test {
protected:
    BackendStubs()
    {
        // Class 4b lists its students in another order than the student fixtures and includes
        // "gone", which matches no student. Class 5a has neither teacher nor students, so it
        // serves both as the class that Ada may not open and as an empty one to join.
        backend = Engine::ParseJson(R"({
            "students": [{"user": {"id": "s-noor", "identifier": "noor"}, "authorizationToken": "noor-token"},
                         {"user": {"id": "s-lio", "identifier": "lio"}, "authorizationToken": "lio-token"}],
            "teachers": [{"user": {"id": "t-ada", "first_name": "Ada", "last_name": "Quill", "email": "ada@x"},
                          "authorizationToken": "ada-token"}],
            "groups": [{"id": "4b", "name": "4B", "code": "ZEBRA", "teachers": ["t-ada"],
                        "students": ["s-lio", "gone", "s-noor"]},
                       {"id": "5a", "name": "5A", "code": "OTTER", "teachers": [], "students": []}]
        })")
                      .get<BackendStub>();
        // Calls wait for nothing unless a test sets a delay of its own.
        network.delay = 0;
    }

    /// Signs in as the fixture with that token.
    void As(const std::string& token) { signer.SetAuthToken(token); }

    // Settling keeps the failure as a value instead of letting `Await` throw it. A call that
    // succeeds fails the test here, but the test runs on.
    template <class T>
    std::exception_ptr FailureOf(const Engine::Task<T>& task)
    {
        const auto outcome = session.Await(Engine::Settle(task));
        EXPECT_FALSE(outcome.Succeeded());
        return outcome.error;
    }
    /// The status of the backend's failure, or 0 for another failure, -1 for none.
    template <class T>
    int StatusOf(const Engine::Task<T>& task)
    {
        const auto outcome = session.Await(Engine::Settle(task));
        if (outcome.Succeeded())
            return -1;
        // Failures of other kinds, such as a network error or a missing signer, carry no status
        // and come out as 0.
        const auto* failure = Engine::ErrorAs<BackendException>(outcome.error);
        return failure ? static_cast<int>(failure->StatusCode()) : 0;
    }

    HeadlessSession session;
    // The data, the signer and the network are declared before the services, which take their
    // addresses while they are constructed. The constructor's body then fills this same object, so
    // the services work on the parsed fixtures.
    BackendStub backend;
    AuthenticatorStub signer;
    Testing::NetworkStub network;
    UserStudentServiceStub students{backend, &signer, &network};
    UserTeacherServiceStub teachers{backend, &signer, &network};
    GroupServiceStub groups{backend, &signer, &network};
    ActivityReportServiceStub reports{backend, &signer, &network};
};

TEST_F(BackendStubs, AnswerEachUserOfTheFixturesByTheSignersToken)
{
    As("ada-token");
    EXPECT_EQ(session.Await(teachers.GetUserInfo({}))->UserName(), "Ada Quill");
    EXPECT_EQ(StatusOf(students.GetUserInfo({})), 404) << "a teacher has no student record";
    As("lio-token");
    EXPECT_EQ(session.Await(students.GetUserInfo({}))->UserName(), "lio");
    EXPECT_EQ(StatusOf(teachers.GetUserInfo({})), 404);

    // A token that no fixture has is answered in two ways: asking for one's own record says 404,
    // since no user matches, while the calls about classes and other students say 401.
    As("stranger");
    EXPECT_EQ(StatusOf(teachers.GetUserInfo({})), 404);
    EXPECT_EQ(Engine::MessageOf(FailureOf(teachers.GetUserInfo({}))), "User not found");
    EXPECT_EQ(StatusOf(groups.GetGroupsInfo({})), 401);
    EXPECT_EQ(StatusOf(students.GetStudent("s-lio", {})), 401);
}

// Each row is a caller, a call and the expected status, with -1 for success. An unknown class is
// 404 even for Noor, while the existing 4b is 403 for her, so existence is settled before
// permission. Class codes are compared with their case: "zebra" does not find "ZEBRA". Adding to a
// class that Ada does not teach gives 401, although merely reading it gives 403.
TEST_F(BackendStubs, KeepTheBackendsRulesOfWhoMayDoWhat)
{
    const struct {
        const char* token;
        // A function rather than a task, so that the call is made only after `As` has set the
        // row's token.
        std::function<Engine::Task<>()> call;
        int status;
    } cases[] = {
        {"noor-token", [&] { return Ignore(students.GetStudent("s-lio", {})); }, 403},
        {"ada-token", [&] { return Ignore(students.GetStudent("s-lio", {})); }, -1},
        {"ada-token", [&] { return Ignore(students.GetStudent("nobody", {})); }, 404},
        {"noor-token", [&] { return Ignore(students.UpdateStudent({"s-noor", "N"}, {})); }, 403},
        {"ada-token", [&] { return Ignore(students.UpdateStudent({"nobody", "N"}, {})); }, 404},
        {"ada-token", [&] { return Ignore(groups.GetGroupInfo("4b", {})); }, -1},
        {"ada-token", [&] { return Ignore(groups.GetGroupInfo("5a", {})); }, 403},
        {"noor-token", [&] { return Ignore(groups.GetGroupInfo("4b", {})); }, 403},
        {"noor-token", [&] { return Ignore(groups.GetGroupInfo("nothing", {})); }, 404},
        {"ada-token", [&] { return Ignore(groups.JoinGroup("ZEBRA", {})); }, 403},
        {"noor-token", [&] { return Ignore(groups.JoinGroup("zebra", {})); }, 404},
        {"noor-token", [&] { return Ignore(groups.AddStudentToGroup("s-lio", "4b", {})); }, 403},
        {"ada-token", [&] { return Ignore(groups.AddStudentToGroup("s-lio", "5a", {})); }, 401},
        {"ada-token", [&] { return Ignore(groups.AddStudentToGroup("nobody", "4b", {})); }, 404},
    };
    for (const auto& c : cases) {
        As(c.token);
        EXPECT_EQ(StatusOf(c.call()), c.status) << c.token << " expecting " << c.status;
    }
    // The last row leaves Ada signed in, so this lookup gets past the permission check and reaches
    // the message about the id.
    EXPECT_EQ(Engine::MessageOf(FailureOf(students.GetStudent("nobody", {}))), "user nobody not found");
}

TEST_F(BackendStubs, ChangeTheFixturesInMemoryAsAStudentJoinsAndATeacherRenames)
{
    As("noor-token");
    const auto first = session.Await(groups.JoinGroup("OTTER", {}));
    // Joining twice must not enter Noor twice: the second answer equals the first, which holds her
    // single profile.
    EXPECT_EQ(session.Await(groups.JoinGroup("OTTER", {})), first);
    EXPECT_EQ(first->Profiles(), (std::vector<UserStudentInfo>{{"s-noor", "noor"}}));
    const auto noorsClasses = session.Await(groups.GetGroupsInfo({}));
    // One class is from the fixtures, 4b, and the other is 5a, which she has just joined.
    ASSERT_EQ(noorsClasses->size(), 2U);
    EXPECT_EQ((*noorsClasses)[0].Profiles(), (std::vector<UserStudentInfo>{{"s-noor", "noor"}, {"s-lio", "lio"}}))
        << "in the order of the student fixtures, without the id that matches none";

    As("ada-token");
    const auto renamed = session.Await(students.UpdateStudent({"s-lio", "Lio B."}, {}));
    // Index 1 is Lio in the student fixtures. The rename changes the data that later calls read,
    // not a private copy.
    EXPECT_EQ(renamed, backend.Students()[1].User()) << "the fixture's own record";
    EXPECT_EQ(renamed->identifier, "Lio B.");
    // Lio is already in 4b, so the count stays at Noor and Lio; the unmatched "gone" is not
    // counted.
    EXPECT_EQ(session.Await(groups.AddStudentToGroup("s-lio", "4b", {}))->Profiles().size(), 2U);
}

TEST_F(BackendStubs, WaitTheNetworksDelayAndFailAsItSays)
{
    network.delay = 0.5F;
    As("ada-token");
    // Read before the call is made, so that the whole delay falls between the two readings.
    const double started = Engine::Time::Now();
    session.Await(groups.GetGroupsInfo({}));
    EXPECT_NEAR(Engine::Time::Now() - started, 0.5, 0.05);

    // With both switches on, the server error is the one reported. Turning it off below uncovers
    // the network error.
    network.internalError = true;
    network.networkError = true;
    EXPECT_EQ(Engine::MessageOf(FailureOf(groups.GetGroupsInfo({}))), "Emulated internal server error");
    EXPECT_EQ(StatusOf(reports.PublishActivityReport({}, {})), 500) << "the network's error is no report's";
    network.internalError = false;
    const auto offline = FailureOf(teachers.GetUserInfo({}));
    ASSERT_TRUE(Engine::ErrorAs<BackendNetworkException>(offline));
    EXPECT_EQ(Engine::MessageOf(offline), "Emulated network error");
    // Both errors are off from here, so the next call can fail only through its cancellation.
    network.networkError = false;

    Engine::CancellationTokenSource cancel;
    // The delay is still half a second, so the call is waiting when it is cancelled.
    const auto call = groups.GetGroupsInfo(cancel.Token());
    cancel.Cancel();
    EXPECT_TRUE(Engine::IsCancellation(FailureOf(call)));

    // The first round removes the signer while it is marked ready, and the second puts it back but
    // marks it not ready. Each round therefore meets one obstacle, with its own message.
    for (const bool ready : {true, false}) {
        signer.SetCanAuthenticate(ready);
        groups.SetStubAuthenticator(ready ? nullptr : &signer);
        EXPECT_EQ(Engine::MessageOf(FailureOf(groups.GetGroupsInfo({}))),
                  ready ? "Authenticator is null" : "Authentication is not ready");
    }
}

TEST_F(BackendStubs, TakeEveryActivityReportUnlessTheServerIsToFail)
{
    EXPECT_TRUE(session.Await(reports.PublishActivityReport({}, {})));
    // This switch belongs to the data and makes the report's answer false. The network's switch of
    // a similar name makes the call fail with 500 instead.
    backend.SetInternalServerError(true);
    EXPECT_FALSE(session.Await(reports.PublishActivityReport({}, {})));

    // The server is still set to fail, yet the call now throws instead of answering false: the
    // signer is checked first.
    reports.SetAuthenticator(nullptr);
    EXPECT_EQ(reports.Authenticator(), nullptr) << "its signer is the emulated one";
    EXPECT_TRUE(Engine::ErrorAs<CannotAuthenticateException>(FailureOf(reports.PublishActivityReport({}, {}))));
}

TEST(OfflineFixtures, LetAStudentAndATeacherEachSignInWithATokenOfTheirOwn)
{
    HeadlessSession session;
    auto backend = BackendStub::Load(BackendStub::OfflineFixtures);
    AuthenticatorStub signer;
    Testing::NetworkStub network;
    UserStudentServiceStub students{backend, &signer, &network};
    UserTeacherServiceStub teachers{backend, &signer, &network};
    GroupServiceStub groups{backend, &signer, &network};

    signer.SetAuthToken("offline-student");
    EXPECT_EQ(session.Await(students.GetUserInfo({}))->UserName(), "Sam");
    EXPECT_EQ(session.Await(groups.GetGroupsInfo({}))->size(), 1U);
    signer.SetAuthToken("offline-teacher");
    EXPECT_EQ(session.Await(teachers.GetUserInfo({}))->UserName(), "Robin Meadow");
    // Read with the teacher's token, as `GetGroupInfo` refuses a student.
    EXPECT_EQ(session.Await(groups.GetGroupInfo("offline-class-1", {}))->Profiles().size(), 2U);

    EXPECT_THROW(BackendStub::Load("Account/Nothing"), Engine::FileNotFoundException);
}

TEST(AuthenticatorStub, SignsOnlyWithAToken)
{
    AuthenticatorStub signer;
    Engine::HttpFields headers;
    // Without a token the headers stay as they are, and nothing is thrown.
    signer.AuthenticateRequestHeaders(headers);
    EXPECT_TRUE(headers.empty());
    signer.SetAuthToken("abc");
    signer.AuthenticateRequestHeaders(headers);
    EXPECT_EQ(headers, (Engine::HttpFields{{"Authorization", "Bearer abc"}}));
    // The headers already hold an authorization from the call above, and a second one is refused
    // rather than replacing it.
    EXPECT_THROW(signer.AuthenticateRequestHeaders(headers), Engine::ArgumentException);
}

} // namespace
} // namespace Account::Backend
