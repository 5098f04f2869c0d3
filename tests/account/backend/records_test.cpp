/*
 * Checks the backend's value records by themselves: how a full name is split, what counts as
 * equal, and how records pass to and from JSON. No service or network takes part. Only the
 * activity report needs a headless session, because reading a bad date falls back on the clock and
 * writes to the log.
 */
#include "account/backend/activity_report.h"
#include "account/backend/user_info.h"
#include "engine/io/codecs.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Account::Backend {
namespace {

using Glimmerax::Platform::HeadlessSession;

// The name is trimmed and then cut at each space, and the first two pieces are used. "Ada Quill
// Byron" loses its third piece. "Ada  Quill" is cut into "Ada", "" and "Quill", so the last name
// becomes empty. With a single piece there is nothing to store as last name and the old one stays.
TEST(UserTeacherInfo, TakesAUserNameAsFirstAndLastNameAtSingleSpaces)
{
    const struct {
        const char* name;
        const char* first;
        const char* last;
    } cases[] = {
        {"Ada Quill", "Ada", "Quill"},       {"Ada", "Ada", "Old"},     {"  Ada Quill ", "Ada", "Quill"},
        {"Ada Quill Byron", "Ada", "Quill"}, {"Ada  Quill", "Ada", ""}, {"", "", "Old"},
    };
    for (const auto& c : cases) {
        // The last name starts as "Old" so that a row can tell an untouched name from an emptied
        // one.
        UserTeacherInfo teacher{"t1", "First", "Old", "a@b.example"};
        teacher.SetUserName(c.name);
        EXPECT_EQ(teacher.FirstName(), c.first) << c.name;
        EXPECT_EQ(teacher.LastName(), c.last) << c.name;
    }
    EXPECT_EQ(UserTeacherInfo("t1", "Ada", "Quill", "").UserName(), "Ada Quill");
}

TEST(UserRecords, AreEqualAsTheirKindsSay)
{
    // Adds nothing to its base, so only its type could make the comparison fail.
    class Substitute final : public UserTeacherInfo {
        using UserTeacherInfo::UserTeacherInfo;
    };
    const UserStudentInfo noor{"1", "noor"};
    const UserTeacherInfo ada{"1", "Ada", "Quill", "ada@x"};
    EXPECT_TRUE(noor.SameUser(ada)) << "the same id, whatever the kinds";
    EXPECT_FALSE(noor.Equals(ada));
    EXPECT_TRUE(noor.Equals(UserStudentInfo{"1", "noor"}));
    EXPECT_FALSE(noor.Equals(UserStudentInfo{"1", "Noor"}));
    EXPECT_TRUE(ada.Equals(Substitute{"1", "Ada", "Quill", "ada@x"})) << "a derived teacher counts";
    EXPECT_FALSE(ada.Equals(UserTeacherInfo{"1", "Ada", "Quill", "other@x"}));

    const GroupInfo group{.id = "g", .name = "4B", .code = "C", .profiles = {{"1", "a"}, {"2", "b"}}};
    GroupInfo reordered = group;
    // The same two profiles in another order make another group: the order of the list counts.
    std::ranges::reverse(reordered.profiles);
    EXPECT_EQ(group, GroupInfo(group));
    EXPECT_NE(group, reordered);
}

TEST(UserRecords, ReadTheirMembersInAnyOrderAndLeaveOutTheMissingAndTheUnknown)
{
    // The empty profile is kept as a record with empty fields, not skipped, and the group's
    // missing name stays empty.
    const auto group = Engine::ParseJson(R"({"profiles": [{"identifier": "noor", "extra": 1, "id": "s1"}, {}],
                                              "code": "ZEBRA", "id": "g1", "teacher": "x"})")
                           .get<GroupInfo>();
    EXPECT_EQ(group, (GroupInfo{.id = "g1", .code = "ZEBRA", .profiles = {{"s1", "noor"}, {}}}));
    // A null member reads like a missing one.
    const auto teacher = Engine::ParseJson(R"({"email": "e", "id": "t", "last_name": null})").get<UserTeacherInfo>();
    EXPECT_TRUE(teacher.Equals(UserTeacherInfo{"t", "", "", "e"}));
    EXPECT_EQ(Engine::ToJsonText(Engine::Json(UserStudentInfo{"s1", "noor"})), R"({"id":"s1","identifier":"noor"})");
}

TEST(ActivityReport, GoesOutWithItsMomentAndAchievementsInTheirWireForms)
{
    HeadlessSession session;
    ActivityReport report{.profileId = "p", .year = 2026, .started = true, .stars = 3, .errorsPerStep = {0, 2}};
    // Three fractional digits come in and seven go out: .250 is written as .2500000.
    report.reportedAt = *Engine::Codecs().ParseDate("2026-12-29T07:05:01.250Z");
    report.SetAchievement("first", true);
    report.SetAchievement("second", false);
    const Engine::Json json = report;
    EXPECT_EQ(json["serializableReportedAt"], "2026-12-29T07:05:01.2500000Z");
    EXPECT_EQ(json["serializableAchievements"].dump(),
              R"([{"achievementName":"first","completed":true},{"achievementName":"second","completed":false}])");
    // The moment travels only under its serializable name.
    EXPECT_FALSE(json.contains("reportedAt"));
    EXPECT_EQ(json.get<ActivityReport>(), report);

    Engine::Json twice = json;
    // A repeated name overwrites the earlier entry: "first" goes from true to false, and there are
    // still two achievements.
    twice["serializableAchievements"].push_back({{"achievementName", "first"}, {"completed", false}});
    twice["serializableReportedAt"] = "soon";
    const auto read = twice.get<ActivityReport>();
    EXPECT_EQ(read.achievements, (decltype(read.achievements){{"first", false}, {"second", false}}));
    // A date that cannot be parsed becomes the current moment, with a log line instead of an
    // exception. The comparison is exact, so the clock must not advance between the reading and
    // this check.
    EXPECT_EQ(read.reportedAt, Engine::Time::UtcNow());
    EXPECT_TRUE(session.Logged("Impossible to parse date, string: soon"));
}

} // namespace
} // namespace Account::Backend
