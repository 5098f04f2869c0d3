/*
 * Checks the component that gives a scene a list of children over a service filled from stubs,
 * with and without storage between runs. The tests build settings, add the component below the
 * persistent scene's root and then work through the manager that it exposes. Where a later run
 * must see an earlier one's children, the earlier object is destroyed and a step is run before the
 * next is made.
 */
#include "engine/scenes/scene_manager.h"
#include "family/screens/profile_management_test_installer.h"
#include "tests/foundation/fixture.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

using Installer = ProfileManagementTestInstaller;
using Glimmerax::Testing::FoundationTest;

/// The nicknames that the installer's list holds once it has synchronised with its service.
std::vector<std::string> Synchronized(Glimmerax::Platform::HeadlessSession& session, Installer& installer)
{
    session.Await(installer.Manager().Synchronize());
    std::vector<std::string> names;
    for (const auto& profile : installer.Manager().All())
        names.push_back(profile->Nickname());
    // Sorted, so that the comparison doesn't depend on the order in which the manager holds the
    // children.
    std::ranges::sort(names);
    return names;
}

Installer& Install(Installer::Settings settings)
{
    return Engine::Scenes().Persistent().Root().CreateChild("Installer").AddComponent<Installer>(std::move(settings));
}

Installer::Settings WithAdaAndNoor(bool persistence, bool clear = false)
{
    const auto child = [](const char* id, const char* name, bool enabled = true) {
        // Sami is the one stub that is switched off, and so must be missing from the list after a
        // synchronisation.
        return Installer::ProfileStub{enabled, std::make_shared<Brimlo::Profiles::Profile>(id, name)};
    };
    return {.testPersistence = persistence,
            .clearPersistence = clear,
            .profiles = {child("1", "Ada"), child("2", "Noor"), child("3", "Sami", false)}};
}

class ProfileManagementTest : public FoundationTest {};

TEST_F(ProfileManagementTest, TheServiceHoldsTheEnabledChildrenAndTheListHasRoomForSix)
{
    auto& installer = Install(WithAdaAndNoor(false));
    EXPECT_THAT(Synchronized(session, installer), testing::ElementsAre("Ada", "Noor"));
    // Ada and Noor are there already, so these four make six, and "G" would be the seventh.
    for (const char* name : {"C", "D", "E", "F"})
        session.Await(installer.Manager().SynchronizedCreate(name));
    EXPECT_EQ(installer.Manager().Count(), Installer::Capacity);
    EXPECT_ANY_THROW(session.Await(installer.Manager().SynchronizedCreate("G")));
}

TEST_F(ProfileManagementTest, WithPersistenceAChildMadeInOneRunIsThereInTheNextUntilItIsCleared)
{
    {
        auto& first = Install(WithAdaAndNoor(true, true));
        session.Await(first.Manager().SynchronizedCreate("Lio"));
        first.Object().Destroy();
        session.Step();
    }
    auto& second = Install(WithAdaAndNoor(true));
    // Nothing is synchronised in this run before the list is read, so Lio can only come from what
    // the first run stored.
    EXPECT_THAT(second.Manager().All(),
                testing::Contains(testing::Pointee(testing::Property(&Brimlo::Profiles::IProfile::Nickname, "Lio"))));
    second.Object().Destroy();
    session.Step();

    auto& cleared = Install(WithAdaAndNoor(true, true));
    // Ada and Noor belong to the service and would come with a synchronisation, which this run
    // doesn't ask for, so a cleared list counts nothing.
    EXPECT_EQ(cleared.Manager().Count(), 0);
}

} // namespace
} // namespace Family::Testing
