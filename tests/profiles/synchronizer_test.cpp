/*
 * Checks how synchronizers cancel, fail, recover and combine, and how commits are compared. A
 * scripted synchronizer waits for a set time and then returns a state or throws, so each test can
 * choose an outcome and change it between runs. The fixture supplies one profile shared by the
 * synchronizers of a test and a headless session that moves the clock. Some errors are read before
 * any frame has passed, which pins down that cancelling and refusing take effect at once.
 */
#include "engine/tasks/waiting.h"
#include "platform/headless/headless_session.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/sync/commit.h"
#include "profiles/sync/composite_synchronizer.h"

#include <gmock/gmock.h>

namespace Brimlo::Synchronization {
namespace {

using namespace testing;
using namespace Profiles::Synchronization;
using Engine::CancellationToken;
using Engine::Task;
using Profiles::IProfile;
using SynchronizerExtensions::Synchronize;
using enum SynchronizationState;

/// Takes a while, and then ends as it is told to.
struct Scripted : SynchronizerBase<IProfile> {
    using SynchronizerBase::SynchronizerBase;

    Task<SynchronizationState> SynchronizeState(SynchronizationState state, int, CancellationToken token) override
    {
        // Noted before the wait, so a run that is cancelled or fails still leaves its starting
        // state behind.
        starts.push_back(state);
        co_await Engine::Delay(seconds, token);
        // A plain error takes precedence over the chosen state. It reaches the caller as an
        // exception, whereas the synchronization error below ends up as the Faulted state.
        if (breaks)
            throw Engine::IOException{"broken"};
        if (reaches == Faulted)
            throw SynchronizationException{state};
        co_return reaches;
    }

    SynchronizationState reaches = Synchronized;
    bool breaks = false;
    double seconds = 0.1;
    std::vector<SynchronizationState> starts;
};

// Arming shows as a pointer to the synchronizer and disarming as null, so a test can see both from
// outside.
struct ArmedTrigger : SynchronizationTrigger<Scripted, IProfile> {
    void Initialize() override { serves = Synchronizer(); }
    void Dispose() override { serves = nullptr; }

    Scripted* serves = nullptr;
};

struct Synchronizers : Test {
    std::shared_ptr<Scripted> Make(SynchronizationState reaches = Synchronized)
    {
        auto synchronizer = std::make_shared<Scripted>(profile, Triggers{});
        synchronizer->reaches = reaches;
        return synchronizer;
    }

    Glimmerax::Platform::HeadlessSession session;
    Profiles::ProfilePtr profile = std::make_shared<Profiles::Profile>("7", "Mia");
};

TEST_F(Synchronizers, ANewRequestCancelsTheOneBeforeIt)
{
    // The colour appears in the log in hexadecimal: 1 becomes FF, and 0.5 of 255 rounds to 128,
    // which is 80.
    Scripted synchronizer{profile, {}, {.enabled = true, .color = {1, 0.5f, 0, 1}}};
    const auto first = Synchronize(synchronizer);
    const auto second = Synchronize(synchronizer);
    EXPECT_TRUE(Engine::IsCancellation(first.Error()));
    EXPECT_TRUE(synchronizer.IsSynchronizing());
    // One request is cancelled and the other is still waiting, so no result has been recorded yet.
    EXPECT_EQ(synchronizer.State(), None);
    EXPECT_EQ(session.Await(second), Synchronized);
    EXPECT_FALSE(synchronizer.IsSynchronizing());
    // The number in brackets counts requests from zero, so the cancelled one is 0 and its
    // successor 1.
    EXPECT_TRUE(session.Logged("<color=#FF8000FF>[0] Scripted.Synchronize: Cancelled</color>"));
    EXPECT_TRUE(session.Logged("[1] Scripted.Synchronize: Completed with state: Synchronized"));
}

TEST_F(Synchronizers, AFaultCountsItsRecoveriesUntilOneSucceeds)
{
    const auto synchronizer = Make(Faulted);
    for (int attempts = 0; attempts < 3; ++attempts) {
        EXPECT_EQ(session.Await(Synchronize(*synchronizer)), Faulted);
        // The first fault has no recoveries behind it, so the three runs give 0, 1 and 2.
        EXPECT_EQ(synchronizer->Fault()->Clone().recoverAttempts, attempts);
    }
    synchronizer->reaches = NonSynchronized;
    EXPECT_EQ(session.Await(Synchronize(*synchronizer)), NonSynchronized);
    // Getting as far as NonSynchronized is not a recovery: the fault stays until a run ends
    // Synchronized.
    EXPECT_TRUE(synchronizer->Fault());

    synchronizer->breaks = true;
    EXPECT_THROW(session.Await(Synchronize(*synchronizer)), Engine::IOException);
    // A plain error leaves the state as the last completed run set it.
    EXPECT_EQ(synchronizer->State(), NonSynchronized);

    synchronizer->breaks = false;
    synchronizer->reaches = Synchronized;
    session.Await(Synchronize(*synchronizer));
    EXPECT_FALSE(synchronizer->Fault());
    EXPECT_THAT(session.log, IsEmpty());
}

TEST_F(Synchronizers, DisposalCancelsDisarmsAndRefuses)
{
    const auto trigger = std::make_shared<ArmedTrigger>();
    Scripted synchronizer{profile, {trigger}};
    synchronizer.Initialize();
    EXPECT_EQ(trigger->serves, &synchronizer);
    const auto running = Synchronize(synchronizer);
    // Disposal comes in the middle of a run, so it has to cancel the task as well as disarm the
    // trigger.
    synchronizer.Dispose();
    EXPECT_TRUE(Engine::IsCancellation(running.Error()));
    EXPECT_EQ(trigger->serves, nullptr);
    EXPECT_EQ(Engine::MessageOf(Synchronize(synchronizer).Error()), "Synchronizing after dispose");

    CompositeSynchronizer<IProfile> other{profile, {Make()}, {trigger}};
    // The trigger expects a Scripted synchronizer and the composite is none. The mismatch shows on
    // initialising, when the trigger asks for it, and not on construction.
    EXPECT_THROW(other.Initialize(), Engine::InvalidCastException);
}

TEST_F(Synchronizers, AStreamTellsOfChangesAndLetsACancelledReaderGoAtOnce)
{
    ProfileSynchronizerManager manager{std::make_shared<ProfileSynchronizerFactoryStub>()};
    const auto synchronizer = manager.GetOrCreate(profile);
    std::vector<SynchronizationState> own, combined;
    const Engine::CancellationTokenSource reading;
    const auto stream = synchronizer->StateStream([&](auto state) { own.push_back(state); }, reading.Token());
    manager.GetStateStream([&](auto state) { combined.push_back(state); }, reading.Token());
    // These frames let both streams settle on the starting state, which they do not report: the
    // first value in either list is the change that follows.
    session.StepFrames(2);
    Synchronize(*synchronizer);
    session.StepFrames(2);
    // The newcomer has not been synchronised, which takes the combined state from Synchronized
    // back to None, while the stream of the first synchronizer has nothing to tell.
    manager.GetOrCreate(std::make_shared<Profiles::Profile>("8", ""));
    session.StepFrames(2);
    EXPECT_THAT(own, ElementsAre(Synchronized));
    EXPECT_THAT(combined, ElementsAre(Synchronized, None));

    reading.Cancel();
    // No frame is stepped after cancelling, so the stream must end without waiting for its next
    // look.
    EXPECT_TRUE(Engine::IsCancellation(stream.Error()));
}

TEST_F(Synchronizers, AManagerKeepsOneForEachId)
{
    ProfileSynchronizerManager manager{std::make_shared<ProfileSynchronizerFactoryStub>()};
    const auto twin = std::make_shared<Profiles::Profile>("7", "Twin");
    // With nothing to manage, the combined state counts as Synchronized.
    EXPECT_EQ(manager.GetState(), Synchronized);
    // The twin is another object with the same id, so it shares the synchronizer, cannot have one
    // created for it, and serves just as well to remove it.
    EXPECT_EQ(manager.GetOrCreate(profile), manager.GetOrCreate(twin));
    EXPECT_THROW(manager.Create(twin), Profiles::ProfileException);
    EXPECT_TRUE(manager.Remove(*twin));
    EXPECT_FALSE(manager.Remove(*twin));
    EXPECT_THROW(manager.Get(*profile), Engine::KeyNotFoundException);
}

TEST_F(Synchronizers, ACompositeIsAsGoodAsItsWorstChild)
{
    const auto good = Make(), behind = Make(NonSynchronized), bad = Make(Faulted);
    CompositeSynchronizer<IProfile> composite{profile, {good, behind, bad}, {}};
    EXPECT_EQ(session.Await(composite.Synchronize(Synchronized)), Faulted);
    // The composite hands out the fault object of its child instead of making one of its own.
    EXPECT_EQ(composite.Fault(), bad->Fault());
    EXPECT_TRUE(session.Logged("Start Synchronization (With: 3 child-synchronizers) From State: Synchronized"));

    bad->reaches = Synchronized;
    EXPECT_EQ(session.Await(Synchronize(composite)), NonSynchronized);
    // The state passed to the composite is not forced on its children. They begin from their own,
    // which is None at first and then the result of the run before.
    EXPECT_THAT(good->starts, ElementsAre(None, Synchronized));
    EXPECT_THAT(bad->starts, ElementsAre(None, Faulted));

    good->seconds = 5;
    bad->breaks = true;
    EXPECT_THROW(session.Await(Synchronize(composite)), Engine::IOException);
    // The bad child breaks after 0.1 seconds while the good one needs 5. The error comes through
    // at once, and the composite stays busy as long as a child is running.
    EXPECT_TRUE(composite.IsSynchronizing());
}

TEST_F(Synchronizers, CommitsCompareByTheirInstants)
{
    using enum Comparison;
    // The local zone is set five hours off, so a time without a zone that was taken as local would
    // miss its partner. The second case below is the Same only if such times are read as UTC.
    session.clock.localOffset = std::chrono::hours{5};
    const auto at = [](const char* time) { return Commit{{{"last-modified", time}}}; };
    // The third pair shows that the offset is applied: 09:00 at +02:00 is 07:00 UTC, an hour
    // before the remote 08:00, although its digits look later.
    const std::tuple<const char*, const char*, Comparison> cases[] = {
        {"12/18/2026 07:41:10", "Fri, 18 Dec 2026 07:41:09 GMT", LocalIsNewer},
        {"12/18/2026 07:41:09", "2026-12-18T07:41:09.0000000Z", Same},
        {"2026-12-18T09:00:00+02:00", "2026-12-18T08:00:00Z", RemoteIsNewer},
        {"01/01/0001 00:00:00", "01/01/1970 00:00:00", RemoteIsNewer},
    };
    for (const auto& [local, remote, comparison] : cases)
        EXPECT_EQ(at(local).CompareTo(at(remote)), comparison) << local;
    EXPECT_THROW(at("soon").CompareTo(at("01/01/1970 00:00:00")), Engine::FormatException);

    const Commit commit{"data", {{"a", "1"}, {"b", "2"}}};
    EXPECT_TRUE(commit.Equals(Commit{"data", {{"a", "1"}, {"b", "2"}}}));
    // The entries are the same but in another order, and that is enough to make the commits
    // differ.
    EXPECT_FALSE(commit.Equals(Commit{"data", {{"b", "2"}, {"a", "1"}}}));
    EXPECT_THROW(commit.Equals(at("")), Engine::ArgumentException);
    // The comparison needs the last-modified entry, and these commits carry only a and b.
    EXPECT_THROW(commit.CompareTo(commit), Engine::KeyNotFoundException);
}

} // namespace
} // namespace Brimlo::Synchronization
