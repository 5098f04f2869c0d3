#pragma once

#include "account/account.h"
#include "engine/container.h"
#include "profiles/sync/synchronizer.h"

namespace Account::Profiles {

/// Shows the state of one profile's synchronisation.
class ISynchronizationStatusView {
public:
    virtual ~ISynchronizationStatusView() = default;
    virtual Brimlo::Synchronization::SynchronizationState State() const = 0;
    /// A state equal to the shown one changes nothing.
    virtual void SetState(Brimlo::Synchronization::SynchronizationState state) = 0;
};

/// Keeps a status view at the state of its synchroniser, from its initialisation until its disposal.
class SynchronizationStatusViewController : public Engine::IInitializable,
                                            public Engine::IDisposable,
                                            public Engine::TaskScope {
public:
    SynchronizationStatusViewController(Brimlo::Synchronization::ISynchronizer<>& synchronizer,
                                        ISynchronizationStatusView& statusView)
        : m_synchronizer(synchronizer), m_statusView(statusView)
    {}
    ~SynchronizationStatusViewController() override;

    void Initialize() override;
    void Dispose() override;

private:
    Brimlo::Synchronization::ISynchronizer<>& m_synchronizer;
    ISynchronizationStatusView& m_statusView;
    std::optional<Engine::CancellationTokenSource> m_cancellation;
};

} // namespace Account::Profiles
