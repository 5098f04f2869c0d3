/*
 * Checks that the in-memory profile service behaves like a remote one: what a caller holds and
 * what the service holds are separate copies. A small metadata type attached to each profile shows
 * whether a change has crossed over. The test creates, edits, updates, lists and deletes in one
 * sequence, and later steps depend on the ids given out by earlier ones.
 */
#include "family/profiles/family_profile_service_stub.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Family::Profiles {
namespace {

using namespace Engine;
using Brimlo::Profiles::Profile;
using Brimlo::Profiles::ProfilePtr;

/// A child's avatar and birthday, as the family keeps them beside a profile.
struct AvatarAndBirthday : Brimlo::Profiles::IProfileMetadata {
    std::string emoteId;
    int birthYear = 0;
    // The cast gives null for metadata of another type, which then counts as different instead of
    // failing.
    bool Equals(const IProfileMetadata& other) const override
    {
        const auto* same = dynamic_cast<const AvatarAndBirthday*>(&other);
        return same && same->emoteId == emoteId && same->birthYear == birthYear;
    }
};
// The JSON library finds this function and the next by argument-dependent lookup, so they must
// stay in the namespace of the struct.
void to_json(Json& json, const AvatarAndBirthday& record)
{
    json = {{"emoteId", record.emoteId}, {"birthYear", record.birthYear}};
}
void from_json(const Json& json, AvatarAndBirthday& record)
{
    // `at` throws when a key is missing, so an incomplete record is not read as one with default
    // values.
    record.emoteId = json.at("emoteId");
    record.birthYear = json.at("birthYear");
}

// Attaches an empty record when the profile has none, so even a read through this helper can add
// metadata to the profile.
AvatarAndBirthday& Avatar(Brimlo::Profiles::IProfile& profile)
{
    return *Brimlo::ProfileExtensions::GetOrCreate<AvatarAndBirthday>(profile);
}

TEST(FamilyProfileServiceStub, KeepsEachChildsAvatarAndBirthdayAndHandsOutCopies)
{
    Glimmerax::Platform::HeadlessSession session;
    Brimlo::Profiles::ProfileMetadataTypes::Register<AvatarAndBirthday>("TestAvatarAndBirthday");
    const auto stored = std::make_shared<Profile>("0", "Ann");
    // Set before the service is built, so "fox" is what the service takes in. The later change to
    // the same object must not show in the list.
    Avatar(*stored).emoteId = "fox";
    FamilyProfileServiceStub service{{stored}, 0.5f};

    const ProfilePtr created = session.Await(service.Create("Ben"));
    EXPECT_EQ(created->Id(), "1");
    Avatar(*created).emoteId = "owl";
    Avatar(*created).birthYear = 2019;
    EXPECT_EQ(Avatar(*session.Await(service.Get("1"))).emoteId, "")
        << "a change on the device reaches the service only by an update";
    session.Await(service.Update(created));
    Avatar(*stored).emoteId = "changed on the device";

    const auto listed = session.Await(service.GetProfiles());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(Avatar(*listed[0]).emoteId, "fox");
    // A reference into the profile held by `listed`, which must stay alive while it is used.
    const auto& ben = Avatar(*listed[1]);
    EXPECT_EQ(ben.emoteId, "owl");
    EXPECT_EQ(ben.birthYear, 2019);
    EXPECT_NE(listed[1], created);

    session.Await(service.Delete(listed[0]));
    EXPECT_THROW(session.Await(service.Get("0")), ArgumentException);
    EXPECT_THROW(session.Await(service.Update(stored)), ArgumentException);
    // One profile, "1", is left at this point, so an id taken from the number of profiles would be
    // "1" again and clash with Ben's.
    EXPECT_EQ(session.Await(service.Create("Cy"))->Id(), "2") << "no new child takes the id of a removed one";
}

} // namespace
} // namespace Family::Profiles
