#pragma once

#include "account/account.h"
#include "engine/container.h"
#include "engine/resources.h"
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

/// Shows a state as the icon that its table gives it, through whatever draws the icon.
class SynchronizationStatusView : public ISynchronizationStatusView {
public:
    struct SynchronizationStateIcon {
        Brimlo::Synchronization::SynchronizationState state;
        const Engine::Picture* icon;
    };
    using Show = std::function<void(const Engine::Picture* icon, Brimlo::Synchronization::SynchronizationState state)>;

    SynchronizationStatusView(std::vector<SynchronizationStateIcon> stateIcons, Show show)
        : m_stateIcons(std::move(stateIcons)), m_show(std::move(show))
    {}
    /// The four icons of the account host's pictures.
    static std::vector<SynchronizationStateIcon> StandardIcons();

    Brimlo::Synchronization::SynchronizationState State() const override { return m_state; }
    void SetState(Brimlo::Synchronization::SynchronizationState state) override;
    void Refresh() { Refresh(m_state); }
    /// Shows the state's icon without taking the state.
    void Refresh(Brimlo::Synchronization::SynchronizationState state);

private:
    std::vector<SynchronizationStateIcon> m_stateIcons;
    Show m_show;
    Brimlo::Synchronization::SynchronizationState m_state = Brimlo::Synchronization::SynchronizationState::Synchronized;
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
