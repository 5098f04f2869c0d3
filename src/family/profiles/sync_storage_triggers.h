#pragma once

#include "engine/event.h"
#include "engine/scenes/handle.h"
#include "family/family.h"
#include "foundation/views/spinner.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"
#include "profiles/session/profile_session_manager.h"

#include <functional>

namespace Family::Profiles {

using StateSynchronizer = Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer;
using StateTrigger = Brimlo::Synchronization::SynchronizationTrigger<StateSynchronizer, Brimlo::Profiles::IProfile>;

/// Sends a child's progress to the cloud: each save of the game while the profile plays starts a synchronisation,
/// unless one runs already. Its failures stay in the log.
class ProfileSyncStorageOnStateChanged : public StateTrigger,
                                         public Brimlo::Profiles::IObserver<Brimlo::Synchronization::CommitPtr>,
                                         public Engine::TaskScope {
public:
    /// The sessions must outlive it.
    explicit ProfileSyncStorageOnStateChanged(Brimlo::Profiles::Session::IProfileSessionManager& profileSession)
        : m_profileSession(profileSession)
    {}

    void Dispose() override { m_storageChangeSubscription.Dispose(); }

    void OnNext(const Brimlo::Synchronization::CommitPtr& commit) override;
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override;

protected:
    void Initialize() override;

private:
    Engine::Task<> SynchronizeWhilePlaying();

    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSession;
    Brimlo::Profiles::Unsubscriber<Brimlo::Synchronization::CommitPtr> m_storageChangeSubscription;
};

/// Takes a newer cloud state in when the app comes back after a pause while the child plays: the game refuses a
/// state during play, so the play session is paused, synchronised again and reloaded in a transition. Whatever
/// happens, the spinner goes again, and a play session that is not reloaded plays on.
class ProfileSyncStorageOnResume : public StateTrigger, public Engine::TaskScope {
public:
    struct Settings {
        /// Seconds without focus that a resume must exceed.
        int inactivityTimeBeforeTrigger = 5;
        /// Seconds that each synchronisation of a check may take.
        int timeout = 20;
    };
    using SpinnerSource = std::function<Engine::Handle<Glimmerax::Views::Spinners::SpinnerView>()>;
    /// Reloads the session; the family scene transition unless a test gives another.
    using Reloader = std::function<void(Brimlo::Profiles::Session::SessionPtr session)>;

    /// The sessions must outlive it.
    ProfileSyncStorageOnResume(SpinnerSource spinnerView,
                               Brimlo::Profiles::Session::IProfileSessionManager& profileSession,
                               std::optional<Settings> settings = std::nullopt, Reloader reload = {});
    ~ProfileSyncStorageOnResume() override { Dispose(); }

    void Dispose() override;

    void OnFocus(bool focus);
    Engine::Task<> CheckConflicts();
    /// Whether the last synchronisation ended in the game's refusal of a pulled state.
    bool IsSolvableConflict() const;

protected:
    void Initialize() override;

private:
    Engine::Task<> Resolve(Brimlo::Profiles::Session::SessionPtr session);
    Engine::CancellationToken NewTimeLimit();
    void ShowSpinner(bool visible);

    SpinnerSource m_spinnerView;
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSession;
    Settings m_settings;
    Reloader m_reload;
    std::optional<Engine::CancellationTokenSource> m_cancellationTokenSource;
    Engine::Subscription m_focusSubscription;
    double m_sleepTime = 0;
};

} // namespace Family::Profiles
