/*
 * Starts synchronisations when the app resumes, when play state is committed or when a listed
 * scene is about to load. The simpler triggers start one and leave it unawaited, so that a failure
 * falls to the handler of unobserved failures at the end. The conflict check on resume and the
 * scene loader instead look for a pulled state that the game refused, which shows as a particular
 * exception in the synchroniser's chain of faults. Both then pause play and synchronise again; a
 * result of Synchronized leads to a session reload, and anything else resumes the play.
 */
#include "account/profiles/synchronization_triggers.h"

#include "account/backend/backend_exceptions.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tasks/waiting.h"
#include "profiles/cloudstorage/exceptions.h"
#include "profiles/sync/composite_synchronizer.h"

#include <fmt/format.h>

namespace Account::Profiles {

using Brimlo::Profiles::IProfile;
using Brimlo::Profiles::Synchronization::ProfileStateSynchronizationException;
using Engine::CancellationToken;
using Engine::Task;
using Sync::SynchronizationState;

namespace {

/// Runs a synchronisation that nobody awaits: its cancellation is no failure, and any other failure is left to the
/// handler of unobserved failures.
Task<> SynchronizeUnawaited(Engine::TaskScope& /*trigger*/, Sync::ISynchronizer<>& synchronizer,
                            CancellationToken cancellation = {})
{
    // Settling turns the result into a value, so that a cancellation can be told from a failure
    // before anything is thrown.
    const auto outcome = co_await Engine::Settle(Sync::SynchronizerExtensions::Synchronize(synchronizer, cancellation));
    if (!outcome.Canceled())
        outcome.RethrowIfFailed();
}

void LogUnexpected(const std::exception_ptr& failure)
{
    // The failure is kept as the inner exception, so its own chain of causes stays reachable from
    // the log entry.
    Engine::Log::Exception(Engine::Exception{"Unexpected exception: " + Engine::MessageOf(failure), failure});
}

// Walks from the outermost exception inwards. With an Engine::Exception around a
// ProfileStateSynchronizationException, the first pass finds no match and steps to the inner one,
// and the second returns true. An exception that is no Engine::Exception has no known cause and
// ends the walk; a null error, as from a synchroniser without a fault, gives false at once.
bool ChainHoldsStateConflict(std::exception_ptr error)
{
    while (error) {
        if (Engine::ErrorAs<ProfileStateSynchronizationException>(error))
            return true;
        const auto* exception = Engine::ErrorAs<Engine::Exception>(error);
        error = exception ? exception->Inner() : nullptr;
    }
    return false;
}

std::string NameOf(const Sync::ISynchronizer<>& synchronizer)
{
    return synchronizer.ToString();
}

} // namespace

bool HoldsStateConflict(const Sync::ISynchronizer<>& synchronizer)
{
    // A composite is judged by its children alone, at any depth: one child in conflict is enough,
    // its own fault is not consulted, and without children it holds no conflict.
    if (const auto* composite = dynamic_cast<const Sync::CompositeSynchronizer<IProfile>*>(&synchronizer))
        return std::ranges::any_of(composite->Synchronizers(),
                                   [](const auto& child) { return HoldsStateConflict(*child); });
    return ChainHoldsStateConflict(synchronizer.FaultError());
}

// Resume -------------------------------------------------------------------------------------------------------------

SynchronizeOnResumeTrigger::~SynchronizeOnResumeTrigger()
{
    // Leaves the event manager first, so that no further resume can start a task, then ends the
    // running ones. This has to happen in this destructor, because the TaskScope base is destroyed
    // only after the members that those tasks use.
    SynchronizeOnResumeTrigger::Dispose();
    EndTasks();
}

void SynchronizeOnResumeTrigger::Initialize()
{
    m_applicationEventManager.Add(*this);
    m_added = true;
}

void SynchronizeOnResumeTrigger::Dispose()
{
    // The flag is cleared as it is read, so the destructor's call after an explicit Dispose does
    // not remove the trigger twice.
    if (std::exchange(m_added, false))
        m_applicationEventManager.Remove(*this);
}

void SynchronizeOnResumeTrigger::OnApplicationResume(TimeSpan inactivity)
{
    auto* synchronizer = Synchronizer();
    if (!synchronizer || synchronizer->IsSynchronizing())
        return;
    // The threshold itself is not enough: with the default of 120, a sleep of 120 seconds starts
    // nothing and one of 121 does.
    if (inactivity.count() <= m_settings.intervalThreshold)
        return;
    Engine::Log::Info(fmt::format("SynchronizeOnResumeTrigger sync {} after sleep time {}s > {}s",
                                  NameOf(*synchronizer), inactivity.count(), m_settings.intervalThreshold));
    SynchronizeUnawaited(*this, *synchronizer);
}

// Commits ------------------------------------------------------------------------------------------------------------

ProfileSyncStorageOnStateChanged::~ProfileSyncStorageOnStateChanged()
{
    EndTasks();
}

void ProfileSyncStorageOnStateChanged::Initialize()
{
    // The synchroniser must be set before initialisation, since its state manager is used here
    // without a null check.
    m_storageChangeSubscription = Synchronizer()->StateManager().Subscribe(*this);
}

void ProfileSyncStorageOnStateChanged::OnNext(const Sync::CommitPtr& /*commit*/)
{
    auto* synchronizer = Synchronizer();
    if (!synchronizer)
        return;
    const auto session = m_profileSession.GetOrCreate(synchronizer->Entity());
    // A commit that arrives outside play, or while a synchronisation runs, starts none.
    if (session->IsPlaying() && !synchronizer->IsSynchronizing())
        SynchronizeUnawaited(*this, *synchronizer);
}

void ProfileSyncStorageOnStateChanged::OnError(std::exception_ptr /*error*/)
{
    throw Engine::NotImplementedException{"A profile's play state ends in no failure"};
}

void ProfileSyncStorageOnStateChanged::OnCompleted()
{
    throw Engine::NotImplementedException{"A profile's play state does not end"};
}

// Conflicts on resume ------------------------------------------------------------------------------------------------

ProfileSyncStorageOnResume::~ProfileSyncStorageOnResume()
{
    ProfileSyncStorageOnResume::Dispose();
    EndTasks();
}

void ProfileSyncStorageOnResume::Initialize()
{
    m_applicationEventManager.Add(*this);
    m_added = true;
}

void ProfileSyncStorageOnResume::Dispose()
{
    // Cancelling comes before the source is dropped, because a check still waiting on its token
    // learns of the end only through this call.
    if (m_cancellationTokenSource && !m_cancellationTokenSource->IsCancellationRequested())
        m_cancellationTokenSource->Cancel();
    m_cancellationTokenSource.reset();
    if (std::exchange(m_added, false))
        m_applicationEventManager.Remove(*this);
    // A check that its synchroniser's end cut short gives the spinner up here, or it would turn for ever.
    if (SpinnerShows())
        ShowSpinner(false);
}

void ProfileSyncStorageOnResume::OnApplicationResume(TimeSpan inactivity)
{
    auto* synchronizer = Synchronizer();
    if (!synchronizer || !m_profileSession.IsPlaying(*synchronizer->Entity()))
        return;
    // The check runs on unawaited. It settles its waits and synchronisations itself and logs their
    // failures, so nothing has to be collected here.
    if (inactivity.count() > m_settings.inactivityTimeBeforeTrigger)
        CheckConflicts();
}

bool ProfileSyncStorageOnResume::IsSolvableConflict() const
{
    const auto* synchronizer = Synchronizer();
    return synchronizer && HoldsStateConflict(*synchronizer);
}

Brimlo::Profiles::Session::SessionPtr ProfileSyncStorageOnResume::GetOrCreate() const
{
    return m_profileSession.GetOrCreate(Synchronizer()->Entity());
}

CancellationToken ProfileSyncStorageOnResume::NewTimeLimit()
{
    // Each call replaces the source, so the new limit counts its seconds from zero and Dispose
    // cancels the latest limit.
    m_cancellationTokenSource.emplace();
    m_cancellationTokenSource->CancelAfter(TimeLimit);
    return m_cancellationTokenSource->Token();
}

// Waits for its turn at the spinner, lets a synchronisation bring any conflict to light, and then
// resolves the conflict with play paused. Session, synchroniser and spinner can change at each
// co_await, which is why conditions are asked again after one.
Task<> ProfileSyncStorageOnResume::CheckConflicts()
{
    auto& synchronizer = *Synchronizer();
    const double started = Engine::Time::RealtimeSinceStartup();
    const auto session = GetOrCreate();
    // One limit covers both the wait for the spinner and the first synchronisation: if the turn
    // comes after 3 seconds, 2 of the 5 are left. The synchronisation that resolves a conflict
    // gets a fresh limit.
    const CancellationToken firstLimit = NewTimeLimit();
    ShowSpinner(true);

    // Checks that began earlier hold the spinner first, and go first.
    const auto turn = co_await Engine::Settle(Engine::WaitUntil([this] { return IsFirstSpinnerSource(); }, firstLimit));
    if (!turn.Succeeded()) {
        Engine::Log::Info("ProfileSyncStorageOnResume CheckConflicts cancelled");
    } else if (!firstLimit.IsCancellationRequested()) {
        // A running synchronisation is waited for, a conflict already held needs no further look,
        // and otherwise a new synchronisation is started to find one. The lambda captures nothing
        // and takes its needs as parameters, because a coroutine keeps its parameters in its frame
        // but not the captures of a closure that is gone when it resumes.
        const auto first = co_await Engine::Settle(
            [](ProfileSyncStorageOnResume* self, Sync::ISynchronizer<>* sync, CancellationToken limit) -> Task<> {
                if (sync->IsSynchronizing())
                    co_await Engine::WaitUntil([sync] { return !sync->IsSynchronizing(); }, limit);
                else if (!self->IsSolvableConflict())
                    co_await SynchronizeUnawaited(*self, *sync, limit);
            }(this, &synchronizer, firstLimit));
        // A failure is logged but does not end the check, since the conflict looked for is itself
        // a fault of the synchroniser.
        if (first.error && !first.Canceled())
            LogUnexpected(first.error);

        // All three are asked after the wait: the limit may have run out or play may have ended
        // meanwhile, and then the play must not be paused.
        if (!firstLimit.IsCancellationRequested() && IsSolvableConflict() && session->IsPlaying()) {
            const auto playSession = session->PlaySession();
            // The state was refused because the game was playing, so the pause must come before
            // the synchronisation that is to take it.
            playSession->Pause();
            const auto second =
                co_await Engine::Settle(Sync::SynchronizerExtensions::Synchronize(synchronizer, NewTimeLimit()));
            // Finishing without an error is not enough; in any state but Synchronized the session
            // is not reloaded. The value is read only after success, as a failed outcome has none.
            if (second.Succeeded() && *second.value == SynchronizationState::Synchronized) {
                Engine::Log::Info("===> ProfileSyncStorageOnResume for " + NameOf(synchronizer) +
                                  ": restoring a newer version, reload session");
                // The spinner is given up before the reload, so this path skips the closing block
                // and its shortest showing time.
                ShowSpinner(false);
                const auto reloaded = co_await Engine::Settle(session->Reload());
                if (reloaded.error && !reloaded.Canceled())
                    LogUnexpected(reloaded.error);
            } else {
                // The game goes on as it was: a paused play commits nothing and counts as no current session.
                playSession->Resume();
                if (second.error && !second.Canceled())
                    LogUnexpected(second.error);
            }
        }
    }

    // Keeps the spinner up for what is left of its shortest time, counted from the start of the
    // check: one that took 0.3 seconds waits 0.7 more, one that took 4 waits no longer. The
    // spinner may be gone already, through the reload above or through Dispose.
    if (SpinnerShows()) {
        const double remaining = SpinnerShortest - (Engine::Time::RealtimeSinceStartup() - started);
        if (remaining > 0)
            co_await Engine::Settle(Engine::Delay(remaining));
        ShowSpinner(false);
    }
}

bool ProfileSyncStorageOnResume::IsFirstSpinnerSource() const
{
    // Without a spinner view there is no queue, so the check's turn has come at once. The test for
    // an empty list guards front().
    return !m_spinnerView || (!m_spinnerView->Sources().empty() && m_spinnerView->Sources().front() == this);
}

void ProfileSyncStorageOnResume::ShowSpinner(bool visible)
{
    if (m_spinnerView)
        m_spinnerView->SetVisible(visible, this);
}

bool ProfileSyncStorageOnResume::SpinnerShows() const
{
    return m_spinnerView && std::ranges::count(m_spinnerView->Sources(), this) > 0;
}

// Scene loads --------------------------------------------------------------------------------------------------------

SceneContextLoaderSynchronizerTransitioner::SceneContextLoaderSynchronizerTransitioner(
    Settings settings, std::shared_ptr<Glimmerax::SceneContexts::ISceneContextLoader> enclosed,
    Glimmerax::Transitions::ITransitionerManager& transitionerManager,
    Sync::ISynchronizerManager<IProfile>& profileSynchronizerManager,
    Brimlo::Profiles::Session::IProfileSessionManager& profileSessionManager,
    std::function<Engine::Task<>()> unloadUnusedResources)
    : m_settings(std::move(settings)),
      m_enclosed(std::move(enclosed)),
      m_transitionerManager(transitionerManager),
      m_profileSynchronizerManager(profileSynchronizerManager),
      m_profileSessionManager(profileSessionManager),
      m_unloadUnusedResources(std::move(unloadUnusedResources))
{
    // Without a function from the caller, unused resources are let go directly; the co_return
    // makes the lambda a coroutine, so that this plain call yields the task expected.
    if (!m_unloadUnusedResources)
        m_unloadUnusedResources = []() -> Task<> {
            Engine::Resources::UnloadUnused();
            co_return;
        };
}

namespace {

bool Lists(const std::vector<Glimmerax::SceneContexts::SceneField>& scenes, const std::string& sceneName)
{
    // Names must match exactly, and an empty list matches no scene.
    return std::ranges::any_of(scenes, [&](const auto& scene) { return scene.sceneName == sceneName; });
}

} // namespace

Glimmerax::SceneContexts::ISceneContextLoader::Loaded SceneContextLoaderSynchronizerTransitioner::LoadSceneAsync(
    std::string sceneName, Engine::LoadSceneMode mode, Glimmerax::SceneContexts::SceneContextRelationship relationship,
    Glimmerax::SceneContexts::SceneLoadOptions options)
{
    // Carries the result out of the transition, whose task returns nothing. The outer pointer is
    // shared by the coroutine and this method; the inner one stays null when a reload takes the
    // place of the load.
    auto loaded = std::make_shared<std::shared_ptr<ISceneContextLoader>>();
    auto transition = m_transitionerManager.Transition(
        [this, sceneName, mode, relationship, options, loaded](CancellationToken) -> Task<> {
            // Everything is passed on as parameters, which the coroutine's frame keeps; the
            // captures of the enclosing closure need not outlive its call.
            return [](SceneContextLoaderSynchronizerTransitioner* self, std::string name, Engine::LoadSceneMode how,
                      Glimmerax::SceneContexts::SceneContextRelationship where,
                      Glimmerax::SceneContexts::SceneLoadOptions with,
                      std::shared_ptr<std::shared_ptr<ISceneContextLoader>> into) -> Task<> {
                if (co_await self->TrySyncProfileStateConflict(name))
                    co_return;
                *into = co_await self->m_enclosed->LoadSceneAsync(name, how, where, std::move(with));
                // Only a scene that the registry knows after the load can be made active.
                if (const auto scene = self->Registry().Find(name))
                    self->Registry().SetActive(*scene);
            }(this, sceneName, mode, relationship, options, loaded);
        });
    // The transition has made its own screen and begun to cover what is shown: the new scene's screens are compiled
    // meanwhile.
    Engine::Scenes().PrepareScreens(sceneName);
    co_await transition;
    // No loader means that the scene was not loaded, so there is nothing to clear up after.
    if (*loaded)
        co_await TryUnloadResources(sceneName);
    co_return *loaded;
}

// True means that the session was reloaded and the caller must not load the scene; false lets the
// load go on. An unlisted scene, no current session, no conflict and a failed attempt all give
// false.
Task<bool> SceneContextLoaderSynchronizerTransitioner::TrySyncProfileStateConflict(std::string sceneName)
{
    if (!Lists(m_settings.syncProfileStateConflictWhenOnLoadedScenes, sceneName))
        co_return false;
    const auto session = m_profileSessionManager.GetCurrent();
    if (!session)
        co_return false;
    // The whole attempt is one settled coroutine, so that an exception from any of its steps ends
    // up in one place below instead of breaking the scene load.
    const auto attempt = co_await Engine::Settle([](SceneContextLoaderSynchronizerTransitioner* self,
                                                    Brimlo::Profiles::Session::SessionPtr current) -> Task<bool> {
        const auto synchronizer = self->m_profileSynchronizerManager.GetOrCreate(current->Profile());
        if (!HoldsStateConflict(*synchronizer))
            co_return false;
        const auto playSession = current->PlaySession();
        playSession->Pause();
        const auto state = co_await Engine::Settle(Sync::SynchronizerExtensions::Synchronize(*synchronizer));
        if (!state.Succeeded() || *state.value != SynchronizationState::Synchronized) {
            // The scene loads as usual, on the state that the game has: its play goes on.
            playSession->Resume();
            // Thrown only after play has resumed, so a failure cannot leave the game paused; it is
            // caught by the outer Settle and logged. A synchronisation that merely ends in another
            // state gives false without a log entry.
            state.RethrowIfFailed();
            co_return false;
        }
        Engine::Log::Info("===> SceneContextLoaderSynchronizerTransitioner for " + NameOf(*synchronizer) +
                          ": restoring a newer version, reload session");
        co_await current->Reload();
        co_return true;
    }(this, session));
    if (attempt.error) {
        LogUnexpected(attempt.error);
        co_return false;
    }
    co_return *attempt.value;
}

Task<> SceneContextLoaderSynchronizerTransitioner::TryUnloadResources(std::string sceneName)
{
    if (Lists(m_settings.unloadResourcesWhenOnLoadedScenes, sceneName))
        co_await m_unloadUnusedResources();
}

// Unobserved failures ------------------------------------------------------------------------------------------------

void UnobservedTaskExceptionHandler::Initialize()
{
    // The handler is a static function and holds no reference to this object.
    Engine::SetUnobservedFailureHandler(&OnUnobservedTaskException);
}

void UnobservedTaskExceptionHandler::Dispose()
{
    // Leaves an empty handler, not one that may have been set before Initialize.
    Engine::SetUnobservedFailureHandler({});
}

bool UnobservedTaskExceptionHandler::NeedsToBeIgnored(const std::exception_ptr& exception)
{
    // A network failure counts at any depth: a CloudStorageNetworkException inside an
    // Engine::Exception is found on the second pass, and the whole failure is then only noted.
    for (auto error = exception; error;) {
        if (Engine::ErrorAs<Backend::BackendNetworkException>(error) ||
            Engine::ErrorAs<Brimlo::CloudStorage::CloudStorageNetworkException>(error))
            return true;
        const auto* known = Engine::ErrorAs<Engine::Exception>(error);
        error = known ? known->Inner() : nullptr;
    }
    return false;
}

void UnobservedTaskExceptionHandler::OnUnobservedTaskException(const std::exception_ptr& exception)
{
    const auto* known = Engine::ErrorAs<Engine::Exception>(exception);
    // This is the type of the outermost exception; one from outside the engine's hierarchy is
    // logged simply as "Exception".
    const std::string type = known ? known->TypeName() : "Exception";
    if (NeedsToBeIgnored(exception)) {
        Engine::Log::Info(fmt::format("Ignoring exception: {}. Type: {}", Engine::MessageOf(exception), type));
        return;
    }
    Engine::Log::Exception(
        Engine::Exception{// There is no stack to give: the chain of causes stands in for it.
                          fmt::format("Unobserved exception: {}, type: {}, stack: {}", Engine::MessageOf(exception),
                                      type, Engine::Describe(exception)),
                          exception});
}

} // namespace Account::Profiles
