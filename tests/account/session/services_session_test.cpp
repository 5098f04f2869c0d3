/*
 * Runs the login access controller from end to end against local services, with a plain browser
 * client or Chromium acting as the person. A sign-in is started and left pending, the address it
 * opens is read from the host's browser, and sending the redirect that the person receives lets
 * the pending task finish. Hosts built over one storage object act as successive runs of the
 * application: what one saves under SaveKey, the next loads. One headless session drives each test
 * and gathers the log that is searched for secrets.
 */
#include "account/session/backend_installer.h"
#include "account/session/login_access_multiplexer.h"
#include "account/session/user_service_adapter.h"
#include "engine/io/files.h"
#include "engine/tasks/waiting.h"
#include "foundation/signin/redirect.h"
#include "foundation/signin/system_browser.h"
#include "foundation/storage/memory_data_storage.h"
#include "tests/account/account_host.h"
#include "tests/account/signin/plain_browser.h"
#include "tests/support/local_services.h"
#include "tests/support/real_time.h"

#include <gmock/gmock.h>

namespace Account::LoginAccess {
namespace {

using Glimmerax::Platform::HeadlessSession;
using testing::HasSubstr;
using testing::Not;

using Glimmerax::Testing::RunInRealTime;
using Host = Testing::ServicesHost;

/// The saved session with its token issued long ago.
std::string Expired(const std::string& saved)
{
    auto state = Engine::ParseJson(saved);
    state["token"]["issued_at"] = 1;
    // Both members have to change. Reading a saved token prefers IssuedAt over issued_at, so with
    // only the number rewritten the token would still count as fresh. Tick 1 lies just after the
    // start of year 1, so an ordinary lifetime is long over.
    state["token"]["IssuedAt"] = Backend::OAuth::FormatLocalTicks(1);
    return Engine::ToJsonText(state);
}

TEST(ServicesSession, AStudentAndATeacherEachSignInRestartAreRefreshedWhenExpiredAndSignOut)
{
    HeadlessSession session;
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    // Offline mode would make the rest of the test meaningless, so it stops here if the settings
    // select it.
    ASSERT_NE(LoginModeFor(services), OfflineLoginMode);
    const struct {
        UserType type;
        const char* username;
        const char* password;
        const char* id;
        const char* meRoute;
    } users[] = {
        {UserType::Student, "noor", "wooden-box-x", "9c4e7d10-student-noor", "/api/v2/profiles/me"},
        {UserType::Teacher, "ada", "counting-stars", "5b1f0a52-teacher-ada", "/api/v2/users/me"},
    };
    for (const auto& user : users) {
        // Fresh storage for each user keeps the student's saved session out of the teacher's turn.
        Yarv::Persistence::MemoryDataStorage storage;
        // Order matters: index 0 is the first access token, which the checks further down read by
        // position.
        std::vector<std::string> secrets;
        {
            // The inner block destroys this host before the next one is built, so the restarted
            // host can learn of the user only from storage.
            Host host{storage, services, user.type};
            const auto signedIn = host.Session().Login({});
            // Login has opened the browser by the time it returns, with no wait in between. The
            // assertion also protects the reads of opened[0] below.
            ASSERT_EQ(host.browser->opened.size(), 1U);
            Account::Testing::PlainBrowser person{session};
            const auto query = Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(host.browser->opened[0]));
            const auto loopback = Engine::FindField(query, "redirect_uri").value_or("");
            const auto redirect = person.SignIn(host.browser->opened[0], loopback, user.username, user.password);
            // This request delivers the answer to the waiting sign-in. Until it is sent, signedIn
            // has nothing to finish with.
            EXPECT_EQ(person.Send({.url = redirect}).status, 200) << user.username;
            ASSERT_TRUE(RunInRealTime(session, signedIn)) << user.username;
            ASSERT_EQ(signedIn.Result()->Id(), user.id);
            secrets.push_back(host.Token().AccessToken().Reveal());
            secrets.push_back(host.Token().RefreshToken().Reveal());
            // Takes the value of the redirect's first query parameter, so this relies on the order
            // of the query.
            secrets.push_back(Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(redirect))[0].second);
        }
        {
            Host restarted{storage, services, user.type};
            restarted.Session().LoadSession();
            ASSERT_TRUE(restarted.Session().LoggedIn()) << user.username;
            EXPECT_EQ(restarted.Session().CurrentUser()->Id(), user.id);
            EXPECT_FALSE(restarted.Session().SessionExpired());
        }
        // The saved text has to be aged before the next host loads it, as a host that has already
        // loaded keeps its own state.
        storage.SetString(LoginAccessController::SaveKey, Expired(storage.GetString(LoginAccessController::SaveKey)));
        Host expired{storage, services, user.type};
        expired.Session().LoadSession();
        // An expired session is still loaded rather than dropped, which leaves its refresh token
        // available for the next step.
        EXPECT_TRUE(expired.Session().SessionExpired());
        const auto refreshed = LoginAccessControllerExtensions::CheckOrRefreshSession(expired.Session(), {});
        ASSERT_TRUE(RunInRealTime(session, refreshed)) << user.username;
        EXPECT_EQ(refreshed.Result()->Id(), user.id);
        EXPECT_FALSE(expired.Session().SessionExpired());
        const auto refreshedToken = expired.Token().AccessToken().Reveal();
        EXPECT_NE(refreshedToken, secrets[0]);
        // The refresh has to reach storage as well as memory, or the next start would load the
        // replaced token.
        EXPECT_THAT(storage.GetString(LoginAccessController::SaveKey), HasSubstr(refreshedToken));
        secrets.push_back(refreshedToken);

        const auto signedOut = expired.Session().Logout({}, false);
        ASSERT_TRUE(RunInRealTime(session, signedOut));
        EXPECT_FALSE(storage.HasKey(LoginAccessController::SaveKey));
        // SessionExpired is also true when no session is held, so it does not by itself mean that
        // a token ran out.
        EXPECT_TRUE(expired.Session().SessionExpired());
        // The old token signs nothing after the sign-out: the request never leaves.
        auto& teachers = expired.container->Resolve<Backend::IUserService<Backend::UserTeacherInfo>>();
        // Settle turns the failure into a value that can be examined after the wait. The teacher
        // service does for the student's turn too, because authentication fails before a route
        // matters.
        const auto afterSignOut = Engine::Settle(teachers.GetUserInfo({}));
        ASSERT_TRUE(RunInRealTime(session, afterSignOut));
        EXPECT_TRUE(Engine::ErrorAs<Glimmerax::CannotAuthenticateException>(afterSignOut.Result().error));

        for (const auto& message : session.log)
            for (const auto& secret : secrets)
                EXPECT_THAT(message.text, Not(HasSubstr(secret))) << user.username;

        // On the wire, the user's tokens went only to who-am-I, in the header, once at the sign-in and once after
        // the refresh.
        const auto log = session.Await(session.Network().Send({.url = services.backendUrl + "/control/requests"}));
        // Matching on this user's own tokens keeps the other user's requests out of the count.
        // Sign-in gives 1 and refresh makes it 2; a lookup during the restart or after the
        // sign-out would show up as 3.
        int signed_ = 0;
        for (const auto& entry : Engine::ParseJson(log.body)) {
            // A request without the header yields an empty string, which matches neither token.
            const auto authorization = entry["headers"].value("authorization", "");
            if (authorization == "Bearer " + secrets[0] || authorization == "Bearer " + refreshedToken) {
                ++signed_;
                EXPECT_EQ(entry["path"], user.meRoute) << user.username;
            }
            EXPECT_THAT(entry.value("query", Engine::Json::object()).dump(), Not(HasSubstr(secrets[0])));
        }
        EXPECT_EQ(signed_, 2) << user.username;
    }
}

TEST(ServicesSession, EachKindOfUserSignsInAfterAPingThatAnyAnswerPasses)
{
    HeadlessSession session;
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    const struct {
        UserType type;
        const char* username;
        const char* password;
        bool teacherMode;
    } users[] = {{UserType::Student, "noor", "wooden-box-x", false},
                 {UserType::Teacher, "ada", "counting-stars", true}};
    for (const auto& user : users) {
        Yarv::Persistence::MemoryDataStorage storage;
        Host host{storage, services, user.type};
        const auto signedIn = host.Logins().Login({});
        // Here a ping goes out before the browser opens, so opened is still empty when Login
        // returns and has to be waited for.
        ASSERT_TRUE(RunInRealTime(session, Engine::WaitUntil([&] { return !host.browser->opened.empty(); })));
        Account::Testing::PlainBrowser person{session};
        const auto query = Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(host.browser->opened[0]));
        const auto redirect =
            person.SignIn(host.browser->opened[0], Engine::FindField(query, "redirect_uri").value_or(""), user.username,
                          user.password);
        EXPECT_EQ(person.Send({.url = redirect}).status, 200) << user.username;
        ASSERT_TRUE(RunInRealTime(session, signedIn)) << user.username;
        EXPECT_TRUE(host.Logins().LoggedIn());
        // Signing in also sets teacher mode from the kind of user: off for the student, on for the
        // teacher.
        EXPECT_EQ(host.container->Resolve<TeacherMode>().Active(), user.teacherMode) << user.username;
    }

    // Nothing listens on port 1; the stand-in answers 404 for a page that it does not have.
    ConnectionChecker nobody{{.endpoint = "http://127.0.0.1:1/"}};
    const auto refused = nobody.Ping({});
    ASSERT_TRUE(RunInRealTime(session, refused));
    // A refused connection is a normal result of false, not a failed task, so Result can be read
    // directly.
    EXPECT_FALSE(refused.Result());
    ConnectionChecker standIn{{.endpoint = services.backendUrl + "/no-such-page"}};
    const auto missing = standIn.Ping({});
    ASSERT_TRUE(RunInRealTime(session, missing));
    EXPECT_TRUE(missing.Result());
}

TEST(ServicesSession, ATeacherSignsInThroughChromiumAsAPersonWould)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    // The script receives the user name and password as arguments and does the person's part, so
    // the test sends no redirect itself and only waits for the sign-in.
    const auto chromium = std::make_shared<Glimmerax::SignIn::SystemBrowser>(Glimmerax::SignIn::SystemBrowserSettings{
        .command = {"node", GLIMMERAX_SOURCE_DIR "/tools/services/sign_in_with_chromium.js", "ada", "counting-stars"}});
    Host host{storage, Glimmerax::Testing::LocalServices::Settings(), UserType::Teacher, chromium};
    const auto signedIn = host.Session().Login({});
    ASSERT_TRUE(RunInRealTime(session, signedIn));
    EXPECT_EQ(signedIn.Result()->UserName(), "Ada Quill");
    EXPECT_TRUE(storage.HasKey(LoginAccessController::SaveKey));
}

} // namespace
} // namespace Account::LoginAccess
