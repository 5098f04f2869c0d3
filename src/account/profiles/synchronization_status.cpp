/*
 * Carries a synchroniser's state to an icon on screen. The controller listens to the state stream
 * from Initialize until Dispose cancels the token it gave the stream, and hands each state to the
 * view. The view remembers the state, finds its icon in a table and passes both to a drawing
 * callback.
 */
#include "account/profiles/synchronization_status.h"

#include <algorithm>

namespace Account::Profiles {

using Brimlo::Synchronization::SynchronizationState;

std::vector<SynchronizationStatusView::SynchronizationStateIcon> SynchronizationStatusView::StandardIcons()
{
    return {{SynchronizationState::Faulted, Engine::Resources::LoadPicture("Images/Account/SyncFailed")},
            {SynchronizationState::None, Engine::Resources::LoadPicture("Images/Account/SyncWaiting")},
            {SynchronizationState::NonSynchronized, Engine::Resources::LoadPicture("Images/Account/SyncSynchronising")},
            {SynchronizationState::Synchronized, Engine::Resources::LoadPicture("Images/Account/SyncSynchronised")}};
}

void SynchronizationStatusView::SetState(SynchronizationState state)
{
    // The view begins as Synchronized, so a first report of that state draws nothing; Refresh()
    // draws it regardless.
    if (state == m_state)
        return;
    m_state = state;
    Refresh(state);
}

void SynchronizationStatusView::Refresh(SynchronizationState state)
{
    // A state without a table entry still reaches the callback, with a null icon; of two entries
    // for one state the first wins.
    const auto found = std::ranges::find(m_stateIcons, state, &SynchronizationStateIcon::state);
    if (m_show)
        m_show(found == m_stateIcons.end() ? nullptr : found->icon, state);
}

SynchronizationStatusViewController::~SynchronizationStatusViewController()
{
    SynchronizationStatusViewController::Dispose();
    EndTasks();
}

void SynchronizationStatusViewController::Initialize()
{
    m_cancellation.emplace();
    [[maybe_unused]] const auto following = m_synchronizer.StateStream(
        [this](Brimlo::Synchronization::SynchronizationState state) { m_statusView.SetState(state); },
        m_cancellation->Token());
}

void SynchronizationStatusViewController::Dispose()
{
    if (m_cancellation)
        m_cancellation->Cancel();
    m_cancellation.reset();
}

} // namespace Account::Profiles
