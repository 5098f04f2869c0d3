#include "engine/errors.h"
#include "engine/json.h"
#include "family/profiles/profile_extensions.h"
#include "family/service/profile_service_backend.h"
#include "foundation/net/web_request.h"
#include "platform/headless/headless_session.h"
#include "tests/support/fixture_lock.h"
#include "tests/support/local_services.h"

#include <gmock/gmock.h>

namespace Family {
namespace {

using namespace Glimmerax::Testing;
using Glimmerax::Platform::HeadlessSession;
using Profiles::Birthday;
namespace Extensions = Runtime::ProfileExtensions;

TEST(ProfileBody, SendsTheNicknameAndWhatIsKnownInTheServicesExactForm)
{
    // Bodies are compared character by character, including the odd spaces. A blank emote id
    // leaves out the avatar, and a birthday without a day is left out whole. Otherwise month and
    // day are held to 0-11 and 1-31: {2019, 12, 0} is sent as 2019, 11, 1 and {2019, -1, 40} as
    // 2019, 0, 31.
    const struct {
        std::string nickname;
        std::string emoteId;
        Birthday birthday;
        const char* body;
    } cases[] = {
        {"Lio", "", {}, R"({"nickname":"Lio" })"},
        {"Lio",
         "sheep",
         {2019, 4, 9},
         R"({"nickname":"Lio" , "birthday":[2019, 4, 9], "avatar": { "emoteId": "sheep" }})"},
        {"Lio", "  ", {2019, 12, 0}, R"({"nickname":"Lio" , "birthday":[2019, 11, 1]})"},
        {"Lio", "", {2019, -1, 40}, R"({"nickname":"Lio" , "birthday":[2019, 0, 31]})"},
        {"Lio", "", {2019, 4}, R"({"nickname":"Lio" })"},
        // A birthday that happens to be the device's default marker is a birthday like any other.
        {"Lio", "", {2025, 1, 1}, R"({"nickname":"Lio" , "birthday":[2025, 1, 1]})"},
        {"Lio \"the box\" \\ <b>", "", {}, R"({"nickname":"Lio \"the box\" \\ <b>" })"},
    };
    for (const auto& c : cases) {
        const auto body = GetRequestParametersJson(c.nickname, c.emoteId, c.birthday);
        EXPECT_EQ(body, c.body);
        // Parsing the body as well shows that the expected text is valid JSON, quotes and
        // backslashes in a nickname included.
        EXPECT_NO_THROW(Engine::ParseJson(body)) << body;
    }
}

TEST(ProfileRecord, RefusesAnIdThatCouldNotBeAFileNameOrOneSegment)
{
    // An id has to work as a file name and as a single path segment, so empty and dot names, both
    // kinds of slash and control characters are refused.
    for (const char* id : {"", ".", "..", "a/b", "..\\save", "a\nb", "a\x7f"}) {
        EXPECT_THROW(ReadProfileRecord({{"id", id}, {"nickname", "Lio"}}), Engine::FormatException)
            << Engine::ToJsonText(id);
    }
    EXPECT_THROW(ReadProfileRecord({{"nickname", "Lio"}}), Engine::FormatException);
    EXPECT_THROW(ReadProfileList({{"profiles", {{{"id", "1"}}, {{"id", "../2"}}}}}), Engine::FormatException);

    // Spaces, apostrophes and inner dots are allowed. A null nickname becomes an empty one, and a
    // birthday without a day is kept as it came.
    const auto plain = ReadProfileRecord({{"id", "Lio's 1.b"}, {"nickname", nullptr}, {"birthday", {2019, 1}}});
    EXPECT_EQ(plain->Id(), "Lio's 1.b");
    EXPECT_EQ(plain->Nickname(), "");
    EXPECT_FALSE(plain->Avatar());
    EXPECT_EQ(plain->Birthday(), (Birthday{2019, 1}));
}

TEST(ProfileAge, CountsWholeYearsOfDaysOnTheDevicesLocalDate)
{
    using namespace std::chrono;
    HeadlessSession session;
    // 1 March 2026, local time, though it is still February in UTC.
    session.clock.startedAt = sys_days{year{2026} / 2 / 28} + hours{23};
    // 23:00 on 28 February plus two hours is 01:00 on 1 March, so an age counted from the UTC date
    // would be a day behind.
    session.clock.localOffset = hours{2};
    // Today is {2026, 2, 1}. A child born on {2025, 2, 1} turns 1 today, and one born a day later
    // is still 0. {2025, 1, 30} becomes 28 February 2025 and gives 1; {2025, 14, 1} becomes 1
    // December 2025 and gives 0. An incomplete birthday gives 0, while one in the future gives a
    // negative age.
    const struct {
        Birthday birthday;
        int age;
    } cases[] = {
        {{2025, 2, 1}, 1},
        {{2025, 2, 2}, 0},
        {{2027, 2, 1}, -1},
        {{2019, 2, 1}, 7},
        {{}, 0},
        {{2019, 2}, 0},
        // 30 February is the end of February; month and day out of their ranges are held to them.
        {{2025, 1, 30}, 1},
        {{2025, 1, 31}, 1},
        {{2025, 14, 1}, 0},
        {{2025, 2, 0}, 1},
    };
    Brimlo::Profiles::Profile profile{"1", "Lio"};
    for (const auto& c : cases) {
        Extensions::SetBirthday(profile, c.birthday);
        EXPECT_EQ(Extensions::GetAge(profile), c.age) << Engine::Json(c.birthday).dump();
    }

    // Subscribed after the loop, so its birthdays are not counted: the expected 2 is one update
    // for the age and one for the avatar.
    int updates = 0;
    auto counting = profile.OnInternalUpdate().Subscribe([&](auto&) { ++updates; });
    Extensions::SetAge(profile, 6);
    EXPECT_EQ(Extensions::GetBirthday(profile), (Birthday{2020, 2, 1}));
    EXPECT_EQ(Extensions::GetAge(profile), 6);
    Extensions::SetAvatar(profile, "moose");
    EXPECT_EQ(Extensions::GetEmoteId(profile), "moose");
    EXPECT_EQ(updates, 2);

    // From 29 February, six years back is 28 February.
    session.clock.startedAt = sys_days{year{2028} / 2 / 29};
    session.clock.localOffset = {};
    // Six years before 29 February 2028 is a year without that day, so the birthday falls back to
    // {2022, 1, 28}.
    Extensions::SetAge(profile, 6);
    EXPECT_EQ(Extensions::GetBirthday(profile), (Birthday{2022, 1, 28}));
}

/// Signs with a fixed bearer token.
class BearerSigner : public Glimmerax::IAuthenticator {
public:
    bool CanAuthenticate() const override { return true; }
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override
    {
        headers.emplace_back("Authorization", "Bearer " + token);
    }
    std::string token;
};

class Providers : public Login::IAuthenticatorProvider, public IUserIdProvider {
public:
    const Engine::Event<Glimmerax::IAuthenticator*>& OnAuthenticatorSet() const override { return authenticatorSet; }
    const Engine::Event<const std::optional<std::string>&>& OnUserIdModified() const override { return userIdModified; }
    // Keeps returning "auto_0" even after sign-in, as raising the event does not change the field.
    // The requests found under Mo's path therefore show that the backend follows the event.
    std::optional<std::string> GetUserIdOrDefault() const override { return userId; }

    Engine::Event<Glimmerax::IAuthenticator*> authenticatorSet;
    Engine::Event<const std::optional<std::string>&> userIdModified;
    std::optional<std::string> userId = "auto_0";
};

/// The client against the stand-in's family profile service, as a parent who signed in for real.
class StandInProfileService : public testing::Test {
protected:
    StandInProfileService()
    {
        session.networkPace = std::chrono::milliseconds{15};
        // The token must be in place before any request is signed, and `RequestsTo` also uses it
        // to pick out this fixture's requests.
        signer.token = LocalServices::AccessToken("mo", "kitchen-table", "family");
    }
    void SignIn()
    {
        providers.authenticatorSet.Raise(&signer);
        providers.userIdModified.Raise(std::optional<std::string>{Mo});
    }
    // Reads the server's log and keeps entries whose path starts with `path` and that carry this
    // signer's token. The log request itself is sent without the token, so it does not add to the
    // count.
    Engine::Json RequestsTo(const std::string& path)
    {
        const auto answer = session.Await(session.Network().Send({.url = services.backendUrl + "/control/requests"}));
        Engine::Json found = Engine::Json::array();
        for (const auto& entry : Engine::ParseJson(answer.body)) {
            if (entry["path"].get<std::string>().starts_with(path) &&
                entry["headers"].value("authorization", "") == "Bearer " + signer.token)
                found.push_back(entry);
        }
        return found;
    }
    // Arms a single failure for one path and method: the next matching request gets `status`, and
    // the ones after it are served normally.
    void Fault(const std::string& path, const std::string& method, int status)
    {
        Engine::HttpRequest request{.method = "POST", .url = services.backendUrl + "/control/faults"};
        request.headers = {{"Content-Type", "application/json"}};
        request.body = Engine::ToJsonText(
            {{"server", "standIn"}, {"path", path}, {"method", method}, {"count", 1}, {"status", status}});
        session.Await(session.Network().Send(request));
    }

    static constexpr const char* Mo = "27a9c3e1-parent-mo";
    // Both tests change what Mo's family holds (a child made, a fault armed on its route): they take turns.
    Glimmerax::Testing::FixtureLock mo{"mo"};
    // Members are destroyed in reverse order, so the lock above is released after the backend and
    // the session are gone. The backend comes after the signer and the providers because it works
    // with them.
    HeadlessSession session;
    Glimmerax::ServiceSettings services = LocalServices::Settings();
    BearerSigner signer;
    Providers providers;
    // `providers` is passed twice because it fills two roles, the source of the signer and the
    // source of the user id.
    ProfileServiceBackend backend{"tracking-value", services.backendUrl + "/family/v1/users", providers, providers};
    const std::string family = std::string{"/family/v1/users/"} + Mo + "/family";
};

TEST_F(StandInProfileService, CreatesUpdatesReadsAndDeletesAChildsProfile)
{
    SignIn();
    const auto created = session.Await(backend.Create("Lio \"B\""));
    EXPECT_EQ(created->Nickname(), "Lio \"B\"");
    EXPECT_EQ(Extensions::GetEmoteId(*created), "");

    Extensions::SetAvatar(*created, "pumpkin");
    // This is 31 December, the highest month and day, and it has to come back unchanged from the
    // service.
    Extensions::SetBirthday(*created, {2019, 11, 31});
    created->SetNickname("Lio");
    EXPECT_EQ(session.Await(backend.Update(created))->Nickname(), "Lio");

    const auto fetched = session.Await(backend.Get(created->Id()));
    EXPECT_EQ(fetched->Nickname(), "Lio");
    EXPECT_EQ(Extensions::GetEmoteId(*fetched), "pumpkin");
    EXPECT_EQ(Extensions::GetBirthday(*fetched), (Birthday{2019, 11, 31}));
    const auto listed = session.Await(backend.GetProfiles());
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(Extensions::GetEmoteId(*listed[0]), "pumpkin");

    session.Await(backend.Delete(created));
    // Leaves the family empty again, which the other test on the same family relies on when it
    // expects an empty list.
    EXPECT_TRUE(session.Await(backend.GetProfiles()).empty());

    const auto sent = RequestsTo(family);
    // Create, update, get, list, delete and list again make six; a retry or an extra fetch would
    // change the count.
    ASSERT_EQ(sent.size(), 6U);
    EXPECT_EQ(sent[0]["body"], R"({"nickname":"Lio \"B\"" })") << "a new profile has no avatar or birthday";
    for (const auto& request : sent)
        EXPECT_EQ(request["headers"].value("x-brimlo-tracking", ""), "tracking-value");
}

TEST_F(StandInProfileService, RaisesEveryFailureAndSendsNothingWithoutASigner)
{
    // No sign-in has happened yet, so the call has to fail before anything is sent. The path below
    // is the short prefix, which matches any family.
    EXPECT_THROW(session.Await(backend.GetProfiles()), Glimmerax::CannotAuthenticateException);
    EXPECT_TRUE(RequestsTo("/family/").empty());

    SignIn();
    // The fault covers one POST, so the create fails while the list read after it gets a true
    // answer and shows that no profile was made.
    Fault(family, "POST", 500);
    EXPECT_THROW(session.Await(backend.Create("Lio")), Glimmerax::Net::Http::HttpStatusException);
    EXPECT_TRUE(session.Logged("| StatusCode : InternalServerError | Description : "));
    EXPECT_TRUE(session.Await(backend.GetProfiles()).empty()) << "nothing was made";
    EXPECT_THROW(session.Await(backend.Get("nobody")), Glimmerax::Net::Http::HttpStatusException);

    Engine::CancellationTokenSource cancel;
    auto creation = backend.Create("Noa", cancel.Token());
    // Cancelled right after the start, without a step in between, so the creation is still pending
    // and must end as cancelled.
    cancel.Cancel();
    EXPECT_THROW(session.Await(creation), Engine::OperationCanceledException);
}

} // namespace
} // namespace Family
