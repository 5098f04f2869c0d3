#include "account/profiles/synchronization_status.h"

namespace Account::Profiles {

SynchronizationStatusViewController::~SynchronizationStatusViewController()
{
    Dispose();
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
