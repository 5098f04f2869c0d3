/*
 * Runs a scripted synchroniser against a view that records what it is told, and checks the
 * controller between them: it passes on the states reached, and nothing more after Dispose. Each
 * round sets the outcome, awaits one synchronisation and steps two frames before the view is read.
 */
#include "account/profiles/synchronization_status.h"
#include "platform/headless/headless_session.h"
#include "profiles/model/profile.h"
#include "profiles/sync/synchronizer_base.h"

#include <gmock/gmock.h>

namespace Account::Profiles {
namespace {

using Brimlo::Synchronization::SynchronizationState;

/// Ends each run in the state that the test names.
struct Scripted : Brimlo::Synchronization::SynchronizerBase<Brimlo::Profiles::IProfile> {
    using SynchronizerBase::SynchronizerBase;
    Engine::Task<SynchronizationState> SynchronizeState(SynchronizationState, int, Engine::CancellationToken) override
    {
        co_await Engine::Delay(0.1);
        if (next == SynchronizationState::Faulted)
            throw Brimlo::Synchronization::SynchronizationException{SynchronizationState::None};
        co_return next;
    }
    SynchronizationState next = SynchronizationState::Synchronized;
};

struct StatusView : ISynchronizationStatusView {
    SynchronizationState State() const override
    {
        // An empty record reads as Synchronized, so a first SetState(Synchronized) adds no entry.
        return shown.empty() ? SynchronizationState::Synchronized : shown.back();
    }
    void SetState(SynchronizationState state) override
    {
        // Repeats are dropped: Faulted, Faulted, Synchronized would leave two entries.
        if (state != State())
            shown.push_back(state);
    }
    std::vector<SynchronizationState> shown;
};

TEST(SynchronizationStatus, ShowsEachStateThatTheSynchroniserReachesUntilItIsDisposed)
{
    Glimmerax::Platform::HeadlessSession session;
    Scripted synchronizer{std::make_shared<Brimlo::Profiles::Profile>("lio", "Lio"), {}};
    StatusView view;
    SynchronizationStatusViewController controller{synchronizer, view};
    controller.Initialize();
    // Faulted has to come first, because the view starts out as Synchronized and would not record
    // that state as a change.
    for (const auto state : {SynchronizationState::Faulted, SynchronizationState::Synchronized}) {
        synchronizer.next = state;
        session.Await(Brimlo::Synchronization::SynchronizerExtensions::Synchronize(synchronizer));
        session.StepFrames(2);
    }
    EXPECT_THAT(view.shown, testing::ElementsAre(SynchronizationState::Faulted, SynchronizationState::Synchronized));

    controller.Dispose();
    // Faulted differs from the last state shown, so a controller that still listened would add a
    // third entry.
    synchronizer.next = SynchronizationState::Faulted;
    session.Await(Brimlo::Synchronization::SynchronizerExtensions::Synchronize(synchronizer));
    session.StepFrames(2);
    EXPECT_EQ(view.shown.size(), 2u);
}

} // namespace
} // namespace Account::Profiles
