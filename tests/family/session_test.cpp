/*
 * Checks how the family session is saved, loaded, deleted and shown as text, and how its token
 * ages. The tests write to one family store and open further sessions on it to see what was really
 * kept. Changes of the user id are collected through a subscription and compared in order.
 */
#include "engine/io/preferences.h"
#include "family/family_store.h"
#include "family/session/session.h"
#include "tests/foundation/fixture.h"

#include <limits>

namespace Family {
namespace {

using namespace Glimmerax::Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

User Account(std::string uuid, std::string username = "parent")
{
    return {.uuid = std::move(uuid), .username = std::move(username)};
}

class FamilySession : public FoundationTest {
protected:
    std::shared_ptr<Yarv::Persistence::DataPersistence> store = OpenFamilyStore();
    std::vector<std::optional<std::string>> told;

    // Appends each id to told in the order of the calls; nullopt stands for no user. The caller
    // keeps the subscription for as long as it wants to listen.
    Engine::Subscription Listen(Session& session)
    {
        return session.OnUserIdModified().Subscribe([this](const auto& id) { told.push_back(id); });
    }
};

TEST_F(FamilySession, TellsOfAChangeOfAccountOnceBeforeItIsWritten)
{
    Session session{store};
    const auto listening = Listen(session);
    session.Data.GenerateDefaultUserId();
    EXPECT_THAT(session.Data.defaultUserId, testing::MatchesRegex("auto_[0-9a-f-]{36}"));

    // The first save tells of the default id and the second, with nothing changed, of nothing. The
    // empty account is never saved; it only shows that an empty uuid falls back on the default id.
    session.Save();
    session.Save();
    session.Data.userData = UserData{Account("u-1")};
    session.Save();
    session.Data.userData = UserData{Account("")};
    EXPECT_EQ(session.GetUserIdOrDefault(), session.Data.defaultUserId);
    session.Data.userData.reset();
    session.Save();
    EXPECT_THAT(told, ElementsAre(session.Data.defaultUserId, "u-1", session.Data.defaultUserId));

    Session again{store};
    EXPECT_EQ(again.Data.defaultUserId, session.Data.defaultUserId);
}

TEST_F(FamilySession, DeletingEmptiesOnlyTheFamilyStoreAndKeepsTheBackend)
{
    UserPreferences().SetString("saved-locale", "fr");
    UserPreferences().SetString("playerLevel3", "won");
    Session session{store};
    session.Data = {.defaultUserId = "auto_1",
                    .backendEnvironment = BackendEnvironment::stub,
                    .sessionCount = 4,
                    .userData = UserData{Account("u-1")}};
    session.Save();
    store->SetString("Profiles", "{}");
    // Listening starts after the first save, so told holds the deletion alone and not u-1.
    const auto listening = Listen(session);

    session.Delete();
    EXPECT_THAT(told, ElementsAre(std::nullopt));
    EXPECT_FALSE(store->HasKey("Session"));
    EXPECT_FALSE(store->HasKey("Profiles"));
    EXPECT_EQ(UserPreferences().GetString("saved-locale"), "fr");
    EXPECT_EQ(UserPreferences().GetString("playerLevel3"), "won");
    EXPECT_EQ(session.Data.backendEnvironment, BackendEnvironment::stub);
    EXPECT_EQ(session.Data.sessionCount, 0);

    // Loading finds no record and must leave the chosen backend as it is, because the next save
    // writes it back to the store.
    session.Load();
    EXPECT_FALSE(session.Data.UserId());
    session.Save();
    EXPECT_EQ(Session{store}.Data.backendEnvironment, BackendEnvironment::stub);
}

TEST_F(FamilySession, ItsTextShowsNoSecret)
{
    Session session{store};
    // All the planted secrets contain s3cret, so a single search finds any field left unmasked,
    // while the scope stays readable.
    AuthorizationToken token{"access-s3cret", 3600, "refresh-s3cret", "openid", "Bearer"};
    token.id_token = "id-s3cret";
    token.device_secret = "device-s3cret";
    session.Data.token = token;
    session.Data.deviceSecret = "device-s3cret";
    session.Data.idToken = "id-s3cret";

    const auto text = session.ToString();
    EXPECT_THAT(text, Not(HasSubstr("s3cret")));
    EXPECT_THAT(text, HasSubstr("\"access_token\": \"***\""));
    EXPECT_THAT(text, HasSubstr("\"scope\": \"openid\""));
    EXPECT_THAT(token.ToString(), Not(HasSubstr("s3cret")));
    EXPECT_THAT(token.ToString(), HasSubstr("- Expires in     : 3600"));
}

TEST_F(FamilySession, ADamagedRecordIsLoggedAndKeptAndTheSessionStartsEmpty)
{
    // Three kinds of damage: JSON that breaks off, an array instead of an object, and a backend
    // number outside the known ones.
    for (const char* damaged : {R"({"token":"s3cret)", R"([1,2])", R"({"backendEnvironment":9})"}) {
        store->SetString("Session", damaged);
        Session session{store};
        EXPECT_FALSE(session.Data.UserId()) << damaged;
        EXPECT_EQ(session.Data.backendEnvironment, BackendEnvironment::production);
        session.Save();
        EXPECT_TRUE(Session{store}.Data.defaultUserId.empty());
    }
    EXPECT_TRUE(this->session.Logged("The family session cannot be read"));
    EXPECT_FALSE(this->session.Logged("s3cret"));
    // Each damaged record is kept in a file of its own; the third goes to damaged3 and leaves the
    // first untouched. The content belongs in these files and not in the log.
    EXPECT_EQ(ReadFile("BrimloFamilySession.damaged"), R"({"token":"s3cret)");
    EXPECT_EQ(ReadFile("BrimloFamilySession.damaged3"), R"({"backendEnvironment":9})");
}

TEST_F(FamilySession, ReadsWhatTheServiceAndOtherAppsLeaveOutOrSetToNull)
{
    store->SetString("Session", R"({"token":{"access_token":null,"expires_in":60},"userData":{"user":{"uuid":"u-2",
        "username":"stub_user_7","avatar":null,"email":null}},"sessionCount":2})");
    Session session{store};
    ASSERT_TRUE(session.Data.token);
    // A null reads as an empty text, and a token without a time of issue counts as expired
    // whatever its lifetime.
    EXPECT_EQ(session.Data.token->access_token, "");
    EXPECT_TRUE(session.Data.token->Expired());
    EXPECT_TRUE(session.Data.IsStubUser());
    EXPECT_EQ(session.GetUserIdOrDefault(), "u-2");
    EXPECT_EQ(session.Data.sessionCount, 2);
}

TEST(AuthorizationTokenTest, IsStampedWhenRefreshedFromAnUnstampedOne)
{
    Glimmerax::Platform::HeadlessSession running;
    AuthorizationToken token{"a", 60, "r", "s", "t"};
    EXPECT_TRUE(token.Expired());
    // Refreshing from a token without a stamp sets the present time; refreshing from a stamped
    // one, as below, takes over its stamp even if that has already expired.
    token.Refresh(token);
    EXPECT_FALSE(token.IssuedAtIsNull());
    EXPECT_FALSE(token.Expired());
    EXPECT_LE(std::chrono::abs(token.IssuedAt() - Engine::Time::UtcNow()), std::chrono::seconds{1});

    AuthorizationToken stamped = token;
    // 61 seconds is just past the lifetime of 60.
    stamped.SetIssuedAt(Engine::Time::UtcNow() - std::chrono::seconds{61});
    EXPECT_TRUE(stamped.Expired());
    token.Refresh(stamped);
    EXPECT_EQ(token.issued_at, stamped.issued_at);
}

TEST(AuthorizationTokenTest, ATimeOfIssueFarFromNowIsShownWithoutADateAndStillExpires)
{
    Glimmerax::Platform::HeadlessSession running;
    // Adding 60 seconds to the largest 64-bit value would overflow, so the extremes test the
    // arithmetic of the expiry. The largest lies in the future and is the only one not expired.
    for (const std::int64_t ticks : {std::int64_t{319'500'000'000'000'000}, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()}) {
        AuthorizationToken token{"a", 60, "r", "s", "t"};
        token.issued_at = ticks;
        EXPECT_THAT(token.ToString(), HasSubstr("-> ?")) << ticks;
        EXPECT_EQ(token.Expired(), ticks != std::numeric_limits<std::int64_t>::max()) << ticks;
    }
}

} // namespace
} // namespace Family
