/*
 * Runs the profile test installer several times in a row and compares the nicknames its list
 * holds. Each run builds the installer on a new object, notes what the list starts with,
 * synchronises, creates one more profile and destroys the object. What a run leaves behind can
 * therefore be seen in the starting list of the next.
 */
#include "family/app/profile_management_test_installer.h"
#include "tests/foundation/fixture.h"

#include <gmock/gmock.h>

namespace Family {
namespace {

using namespace Glimmerax::Testing;
using Brimlo::Profiles::Profile;
using testing::ElementsAre;
using testing::IsEmpty;

struct GameProfileTrial : FoundationTest {
    static std::vector<std::string> Names(const Brimlo::Profiles::Synchronization::ISyncProfileManager& manager)
    {
        std::vector<std::string> names;
        for (const auto& profile : manager.All())
            names.push_back(profile->Nickname());
        return names;
    }

    /// The nicknames of the list once it has heard from the service and Cy has been made; `restored` has those that
    /// it started with.
    std::vector<std::string> Install(ProfileManagementTestInstaller::Settings settings)
    {
        auto& object = Root().CreateChild("Trial");
        auto& manager = object.AddComponent<ProfileManagementTestInstaller>(std::move(settings)).Manager();
        // Read before synchronising, while the list holds just what came from the store.
        restored = Names(manager);
        session.Await(manager.Synchronize());
        session.Await(manager.SynchronizedCreate("Cy"));
        // Copied out as strings before the object is destroyed, since `manager` is a reference
        // obtained from its component.
        auto names = Names(manager);
        object.Destroy();
        // A frame passes after the destruction, before another run builds its own installer.
        session.StepFrames(1);
        return names;
    }

    std::vector<std::string> restored;

    const std::vector<ProfileManagementTestInstaller::ProfileStub> known{
        {.profile = std::make_shared<Profile>("1", "Ann")},
        {.enabled = false, .profile = std::make_shared<Profile>("2", "Ben")}};
};

TEST_F(GameProfileTrial, KeepsItsListInAStoreOfItsOwnOnlyWhenAskedAndEmptiesItOnRequest)
{
    EXPECT_THAT(Install({.profiles = known}), ElementsAre("Ann", "Cy")) << "a disabled stub is unknown";
    EXPECT_THAT(Install({}), ElementsAre("Cy")) << "without the store nothing stays";

    // Belongs to the run just above: the earlier lists had Ann and Cy, but without persistence
    // none of it is found again.
    EXPECT_THAT(restored, IsEmpty());

    EXPECT_THAT(Install({.testPersistence = true, .profiles = known}), ElementsAre("Ann", "Cy"));
    // The returned names are ignored here; the run matters for `restored`, which shows what the
    // run before it stored.
    Install({.testPersistence = true, .profiles = known});
    EXPECT_THAT(restored, ElementsAre("Ann", "Cy")) << "the stored list comes back";
    // The store still holds names from the two runs before, so an empty start shows that clearing
    // comes before the list is read.
    Install({.testPersistence = true, .clearPersistence = true, .profiles = known});
    EXPECT_THAT(restored, IsEmpty());
}

} // namespace
} // namespace Family
