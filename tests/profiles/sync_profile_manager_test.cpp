/*
 * Runs a local profile list against a stub service that knows Ann as 0 and Bob as 1. A plain
 * manager holds the list, the synchronizers bring single profiles in line with the service, and
 * the manager under test joins the two. Its calls return tasks, which the tests await through the
 * headless session or leave running in order to interfere. Expectations read the list as strings
 * of id and nickname, in list order.
 */
#include "platform/headless/headless_session.h"
#include "profiles/profile_sync/profile_service_synchronizer.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "profiles/service/profile_service_stub.h"

#include <gmock/gmock.h>

namespace Brimlo::Profiles::Synchronization {
namespace {

using namespace testing;

std::shared_ptr<Profile> Player(const std::string& id, const std::string& nickname)
{
    return std::make_shared<Profile>(id, nickname);
}

template <class T>
FactoryPtr<T> Defaults()
{
    return std::make_shared<Sync::FuncFactory<T>>([] { return T{}; });
}

/// A device whose profiles have only their nicknames to synchronise.
struct SyncedProfiles : Test {
    std::vector<std::string> Members() const
    {
        std::vector<std::string> members;
        for (const auto& member : manager.All())
            members.push_back(member->Id() + ' ' + member->Nickname());
        return members;
    }

    Glimmerax::Platform::HeadlessSession session;
    Service::ProfileServiceStub service{{Player("0", "Ann"), Player("1", "Bob")}};
    ProfileManager plain{4};
    ProfileSynchronizerManager synchronizers{std::make_shared<ProfileServiceSynchronizerFactory>(
        service, Defaults<Sync::Triggers>(), Defaults<Sync::DebugSettings>())};
    // Declared last because it is built from the plain list, the service and the synchronizers,
    // which must exist before it.
    SyncProfileManager manager{plain, service, synchronizers};
};

TEST_F(SyncedProfiles, TheListFollowsTheServiceAndKeepsItsOwnObjects)
{
    const auto bob = Player("1", "Old name");
    manager.Add(bob);
    EXPECT_THAT(session.Await(manager.Synchronize()), SizeIs(2));
    EXPECT_THAT(Members(), ElementsAre("1 Bob", "0 Ann"));
    // The old name has given way to the one from the service, yet the object is still the one that
    // was added, so references held elsewhere stay current.
    EXPECT_EQ(manager.Get("1"), bob);

    ProfileSynchronizerManager offline{std::make_shared<ProfileSynchronizerFactoryStub>()};
    // Both managers work on the same plain list, so the removal done through this one shows in the
    // members read through the other. Bob goes because the service no longer lists him.
    SyncProfileManager other{plain, service, offline};
    session.Await(service.Delete(bob));
    session.Await(other.Synchronize());
    EXPECT_THAT(Members(), ElementsAre("0 Ann"));
}

TEST_F(SyncedProfiles, AMemberThatCannotBeSynchronisedIsNotRemoved)
{
    const auto stray = Player("9", "Stray");
    manager.Add(stray);
    EXPECT_THAT([&] { session.Await(manager.Synchronize()); },
                Throws<ProfileSynchronizationException>(Property(&ProfileSynchronizationException::Profile, stray)));
    // Without a handler the failure ends the whole run before Ann and Bob are added, and the stray
    // stays.
    EXPECT_THAT(Members(), ElementsAre("9 Stray"));

    // Returning true from the handler marks the failure as dealt with, so the run goes on to add
    // the profiles that the list lacks.
    session.Await(manager.Synchronize({}, [](auto&, auto&) { return true; }));
    EXPECT_THAT(Members(), ElementsAre("9 Stray", "0 Ann", "1 Bob"));
}

TEST_F(SyncedProfiles, AFailureNamesItsProfileEvenWhenTheListChangesMeanwhile)
{
    std::vector<std::string> blamed;
    const auto list = manager.Synchronize({}, [&](const ProfilePtr& profile, auto&) {
        blamed.push_back(profile->Id());
        return true;
    });
    // Two members mean that the run is under way. Removing 0 now shifts the list, and the blame
    // must still fall on 0 and not on whoever moved into its place.
    ASSERT_TRUE(session.RunUntil([&] { return manager.Count() == 2; }));
    manager.Remove(manager.Get("0"));
    session.Await(list);
    EXPECT_THAT(blamed, ElementsAre("0"));
}

TEST_F(SyncedProfiles, ARenameIsSentOnceAndThenTheServiceHasTheSay)
{
    // The question mark is replaced on joining, since the service already has a name for this id.
    const auto ann = session.Await(manager.SynchronizedAddAndSelect(Player("0", "?")));
    EXPECT_EQ(manager.Current()->Nickname(), "Ann");

    ann->SetNickname("Annie");
    const Engine::CancellationTokenSource cancellation;
    const auto abandoned = manager.SynchronizedUpdate(ann, cancellation.Token());
    cancellation.Cancel();
    EXPECT_THROW(session.Await(abandoned), Engine::OperationCanceledException);
    // The cancelled update did not reach the service, and the next one still finds the rename to
    // send.
    EXPECT_EQ(session.Await(service.Get("0"))->Nickname(), "Ann");
    session.Await(manager.SynchronizedUpdate(ann));
    EXPECT_EQ(session.Await(service.Get("0"))->Nickname(), "Annie");

    session.Await(service.Update(Player("0", "Anna")));
    session.Await(manager.Synchronize(ann));
    // Once Annie has been sent there is no local change left to defend, so the newer Anna from the
    // service wins.
    EXPECT_EQ(ann->Nickname(), "Anna");
}

TEST_F(SyncedProfiles, CreatingAndDeletingGoThroughTheServiceWhichNeverRepeatsAnId)
{
    // The error is read without awaiting, so the refusal must be there as soon as the call
    // returns.
    EXPECT_EQ(Engine::MessageOf(manager.SynchronizedDelete(Player("0", "Ann")).Error()),
              "Profile Profile(0, Ann) is unknown");
    EXPECT_THROW(session.Await(manager.SynchronizedAdd(Player("9", "Stray"))), Engine::ArgumentException);
    session.Await(manager.SynchronizedDelete(session.Await(manager.SynchronizedAdd(Player("0", "")))));
    // Cy is given 2 and deleted. Di then gets 3, as the list below shows, because a freed id is
    // not handed out again.
    session.Await(manager.SynchronizedDelete(session.Await(manager.SynchronizedCreate("Cy"))));
    session.Await(manager.SynchronizedCreate("Di"));
    session.Await(manager.Synchronize());
    EXPECT_THAT(Members(), ElementsAre("3 Di", "1 Bob"));

    Service::ProfileServiceStub restored{{Player("1", "Bob")}};
    // One starting profile with the id 1 leads to 2, so the numbering goes by the ids present and
    // not by their count.
    EXPECT_EQ(session.Await(restored.Create("Eve"))->Id(), "2");
}

} // namespace
} // namespace Brimlo::Profiles::Synchronization
