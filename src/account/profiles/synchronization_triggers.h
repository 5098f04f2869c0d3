#pragma once

#include "account/account.h"
#include "foundation/platform/application_event_manager.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/transitions/transitioner_manager.h"
#include "foundation/views/spinner.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"
#include "profiles/session/profile_session_manager.h"
#include "profiles/sync/synchronizer_manager.h"

#include <chrono>

namespace Account::Profiles {

namespace Sync = Brimlo::Synchronization;
using Glimmerax::ApplicationEvents::IApplicationEventManager;
using Glimmerax::ApplicationEvents::IApplicationResumeHandler;
using Glimmerax::ApplicationEvents::TimeSpan;
using Glimmerax::Views::Spinners::SpinnerView;

struct SynchronizeOnResumeTriggerSettings {
    /// Seconds asleep that a resume must exceed.
    int intervalThreshold = 120;
};

/// Synchronises after the app was asleep for longer than the threshold, unless a synchronisation runs already.
class SynchronizeOnResumeTrigger : public Sync::SynchronizationTrigger<>,
                                   public IApplicationResumeHandler,
                                   public Engine::TaskScope {
public:
    using Settings = SynchronizeOnResumeTriggerSettings;

    SynchronizeOnResumeTrigger(IApplicationEventManager& applicationEventManager, Settings settings = {})
        : m_applicationEventManager(applicationEventManager), m_settings(settings)
    {}
    ~SynchronizeOnResumeTrigger() override;

    void OnApplicationResume(TimeSpan inactivity) override;
    void Dispose() override;

protected:
    void Initialize() override;

private:
    IApplicationEventManager& m_applicationEventManager;
    Settings m_settings;
    bool m_added = false;
};

/// Synchronises the play state each time the game commits it during play.
class ProfileSyncStorageOnStateChanged
    : public Sync::SynchronizationTrigger<Brimlo::Profiles::Synchronization::ProfileStateCloudSynchronizer,
                                          Brimlo::Profiles::IProfile>,
      public Brimlo::Profiles::IObserver<Sync::CommitPtr>,
      public Engine::TaskScope {
public:
    explicit ProfileSyncStorageOnStateChanged(Brimlo::Profiles::Session::IProfileSessionManager& profileSession)
        : m_profileSession(profileSession)
    {}
    ~ProfileSyncStorageOnStateChanged() override;

    void OnNext(const Sync::CommitPtr& commit) override;
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override;
    void Dispose() override { m_storageChangeSubscription.Dispose(); }

protected:
    void Initialize() override;

private:
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSession;
    Brimlo::Profiles::Unsubscriber<Sync::CommitPtr> m_storageChangeSubscription;
};

struct ProfileSyncStorageOnResumeSettings {
    /// Seconds asleep that a resume must exceed.
    int inactivityTimeBeforeTrigger = 5;
};

/// When the app comes back while the profile plays, looks for a newer saved state in the cloud that the game refused
/// during play; when there is one, pauses the play, takes that state and reloads the session on it.
class ProfileSyncStorageOnResume : public Sync::SynchronizationTrigger<Brimlo::Profiles::IProfile>,
                                   public IApplicationResumeHandler,
                                   public Engine::TaskScope {
public:
    using Settings = ProfileSyncStorageOnResumeSettings;

    /// Each step of a check is limited to this many seconds.
    static constexpr double TimeLimit = 5;
    /// The spinner of a check stays up at least this long, so that it does not flicker.
    static constexpr double SpinnerShortest = 1;

    ProfileSyncStorageOnResume(IApplicationEventManager& applicationEventManager, SpinnerView* spinnerView,
                               Brimlo::Profiles::Session::IProfileSessionManager& profileSession,
                               Settings settings = {})
        : m_applicationEventManager(applicationEventManager),
          m_spinnerView(spinnerView),
          m_profileSession(profileSession),
          m_settings(settings)
    {}
    ~ProfileSyncStorageOnResume() override;

    void OnApplicationResume(TimeSpan inactivity) override;
    void Dispose() override;

    Engine::Task<> CheckConflicts();
    /// The state synchroniser holds a pulled state that the game refused while it played.
    bool IsSolvableConflict() const;

protected:
    void Initialize() override;

private:
    Brimlo::Profiles::Session::SessionPtr GetOrCreate() const;
    Engine::CancellationToken NewTimeLimit();
    bool IsFirstSpinnerSource() const;
    void ShowSpinner(bool visible);
    bool SpinnerShows() const;

    IApplicationEventManager& m_applicationEventManager;
    /// The host's, which may go before the trigger at the end of a run.
    Engine::Handle<SpinnerView> m_spinnerView;
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSession;
    Settings m_settings;
    std::optional<Engine::CancellationTokenSource> m_cancellationTokenSource;
    bool m_added = false;
};

/// Whether the synchroniser's fault is a pulled state that the game refused while it played.
bool HoldsStateConflict(const Sync::ISynchronizer<>& synchronizer);

/// The scene loader of the account host's application: before a listed scene loads, a newer saved state that the game
/// refused during play is taken and the session reloaded on it in place of the load; after loading another listed
/// scene, resources that nothing uses are let go.
class SceneContextLoaderSynchronizerTransitioner : public Glimmerax::SceneContexts::ISceneContextLoader {
public:
    struct Settings {
        std::vector<Glimmerax::SceneContexts::SceneField> syncProfileStateConflictWhenOnLoadedScenes;
        std::vector<Glimmerax::SceneContexts::SceneField> unloadResourcesWhenOnLoadedScenes;
    };

    SceneContextLoaderSynchronizerTransitioner(
        Settings settings, std::shared_ptr<Glimmerax::SceneContexts::ISceneContextLoader> enclosed,
        Glimmerax::Transitions::ITransitionerManager& transitionerManager,
        Sync::ISynchronizerManager<Brimlo::Profiles::IProfile>& profileSynchronizerManager,
        Brimlo::Profiles::Session::IProfileSessionManager& profileSessionManager,
        std::function<Engine::Task<>()> unloadUnusedResources = {});

    Engine::Handle<Engine::Scene> Context() const override { return m_enclosed->Context(); }
    /// Gives no loader when the session was reloaded in place of the load.
    Loaded LoadSceneAsync(std::string sceneName, Engine::LoadSceneMode mode,
                          Glimmerax::SceneContexts::SceneContextRelationship relationship,
                          Glimmerax::SceneContexts::SceneLoadOptions options = {}) override;
    Engine::Task<> UnloadSceneAsync(const std::string& sceneName) override
    {
        return m_enclosed->UnloadSceneAsync(sceneName);
    }

    /// Never fails: a failure is logged, and counts as no reload.
    Engine::Task<bool> TrySyncProfileStateConflict(std::string sceneName);
    Engine::Task<> TryUnloadResources(std::string sceneName);

private:
    Settings m_settings;
    std::shared_ptr<Glimmerax::SceneContexts::ISceneContextLoader> m_enclosed;
    Glimmerax::Transitions::ITransitionerManager& m_transitionerManager;
    Sync::ISynchronizerManager<Brimlo::Profiles::IProfile>& m_profileSynchronizerManager;
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSessionManager;
    std::function<Engine::Task<>()> m_unloadUnusedResources;
};

/// Handles the failures of tasks that nobody awaits, for as long as it is initialised: network failures are expected
/// and only noted; anything else is logged as an exception.
class UnobservedTaskExceptionHandler : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Initialize() override;
    void Dispose() override;

    static bool NeedsToBeIgnored(const std::exception_ptr& exception);
    static void OnUnobservedTaskException(const std::exception_ptr& exception);
};

} // namespace Account::Profiles
