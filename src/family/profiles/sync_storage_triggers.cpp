/*
 * Decides when a child's saves are synchronised with the cloud: on a new commit while the profile
 * plays, and on a return to the app after a long enough pause. The first path logs its failures
 * and goes no further. The second runs from the focus event through CheckConflicts, which waits
 * for or starts a synchronisation and passes a refused state on to Resolve. Resolve pauses play,
 * synchronises once more and either reloads the session or lets play go on. Both read their
 * synchronizer when events arrive, so it must be set before them.
 */
#include "family/profiles/sync_storage_triggers.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "engine/time.h"
#include "family/app/scene_transitioner.h"

#include <fmt/format.h>

namespace Family::Profiles {

using namespace Engine;
using Brimlo::Profiles::Session::SessionPtr;
using Brimlo::Profiles::Synchronization::ProfileStateSynchronizationException;
using Brimlo::Synchronization::SynchronizationState;
namespace SynchronizerExtensions = Brimlo::Synchronization::SynchronizerExtensions;

namespace {

constexpr const char* ResumeTrigger = "ProfileSyncStorageOnResume";
/// The spinner of a check stays at least this long, so that it does not flicker.
constexpr double ShortestSpinner = 1.0;

const char* TrueOrFalse(bool value)
{
    return value ? "True" : "False";
}

// The coroutine takes the pointer by value, so its frame holds a copy while the reload is awaited.
Task<> ReloadSession(SessionPtr session)
{
    co_await session->Reload();
}

void ReloadInTransition(SessionPtr session)
{
    SceneTransitioner::Start([session](CancellationToken) { return ReloadSession(session); }, 0, true);
}

} // namespace

void ProfileSyncStorageOnStateChanged::Initialize()
{
    m_storageChangeSubscription = Synchronizer()->StateManager().Subscribe(*this);
}

void ProfileSyncStorageOnStateChanged::OnNext(const Brimlo::Synchronization::CommitPtr& /*commit*/)
{
    SynchronizeWhilePlaying();
}

Task<> ProfileSyncStorageOnStateChanged::SynchronizeWhilePlaying()
{
    StateSynchronizer& synchronizer = *Synchronizer();
    // A commit that comes during a running synchronisation is not queued here; a later commit can
    // start one again.
    if (!m_profileSession.GetOrCreate(synchronizer.Entity())->IsPlaying() || synchronizer.IsSynchronizing())
        co_return;
    Log::Info("ProfileSyncStorageOnStateChanged");
    // Settle hands a failure of the synchronisation back as a value, so it is logged below instead
    // of thrown.
    const auto outcome = co_await Settle(SynchronizerExtensions::Synchronize(synchronizer));
    if (outcome.error)
        Log::Error("ProfileSyncStorageOnStateChanged sync Canceled? " + Describe(outcome.error));
}

void ProfileSyncStorageOnStateChanged::OnError(std::exception_ptr)
{
    throw NotImplementedException{"A profile's saves have no failures to pass on"};
}

void ProfileSyncStorageOnStateChanged::OnCompleted()
{
    throw NotImplementedException{"A profile's saves do not end"};
}

ProfileSyncStorageOnResume::ProfileSyncStorageOnResume(
    SpinnerSource spinnerView, Brimlo::Profiles::Session::IProfileSessionManager& profileSession,
    std::optional<Settings> settings, Reloader reload)
    : m_spinnerView(std::move(spinnerView)),
      m_profileSession(profileSession),
      m_settings(settings.value_or(Settings{})),
      m_reload(reload ? std::move(reload) : Reloader{ReloadInTransition})
{}

void ProfileSyncStorageOnResume::Initialize()
{
    m_focusSubscription = Application::FocusChanged().Subscribe([this](bool focus) { OnFocus(focus); });
}

void ProfileSyncStorageOnResume::Dispose()
{
    m_focusSubscription.Dispose();
    if (m_cancellationTokenSource && !m_cancellationTokenSource->IsCancellationRequested())
        m_cancellationTokenSource.reset();
}

void ProfileSyncStorageOnResume::OnFocus(bool focus)
{
    if (!focus) {
        m_sleepTime = Time::RealtimeSinceStartup();
        return;
    }
    // Strictly longer than the limit: with 5 seconds, focus lost at 100.0 and regained at 105.0
    // starts nothing, while 105.5 does.
    if (m_profileSession.IsPlaying(*Synchronizer()->Entity()) &&
        Time::RealtimeSinceStartup() - m_sleepTime > m_settings.inactivityTimeBeforeTrigger)
        CheckConflicts();
}

bool ProfileSyncStorageOnResume::IsSolvableConflict() const
{
    // The game's refusal is recognised by the type of the fault's inner error; a fault of another
    // type counts as no conflict, so CheckConflicts synchronises again.
    const auto* fault = Synchronizer()->Fault();
    const auto cause = fault ? fault->Inner() : nullptr;
    Log::Info(fmt::format("{}: {}", "IsSolvableConflict", cause ? MessageOf(cause) : ""));
    return ErrorAs<ProfileStateSynchronizationException>(cause) != nullptr;
}

CancellationToken ProfileSyncStorageOnResume::NewTimeLimit()
{
    // Each call replaces the source and starts the clock anew, so Resolve gets the full timeout
    // and not what the first synchronisation left over.
    m_cancellationTokenSource.emplace();
    m_cancellationTokenSource->CancelAfter(m_settings.timeout);
    return m_cancellationTokenSource->Token();
}

void ProfileSyncStorageOnResume::ShowSpinner(bool visible)
{
    if (const auto spinner = m_spinnerView ? m_spinnerView() : nullptr)
        spinner->SetVisible(visible, this);
}

Task<> ProfileSyncStorageOnResume::CheckConflicts()
{
    Log::Info("ProfileSyncStorageOnResume.CheckConflicts - 1");
    const double started = Time::RealtimeSinceStartup();
    bool spinnerShown = false;
    std::exception_ptr unexpected;
    try {
        const SessionPtr session = m_profileSession.GetOrCreate(Synchronizer()->Entity());
        // One limit covers both the wait and the synchronisation: with 20 seconds, a wait of 12
        // leaves 8.
        const CancellationToken timeLimit = NewTimeLimit();
        // The flag is set before the call, so the spinner is taken down below even when showing it
        // throws.
        ShowSpinner(spinnerShown = true);
        if (Synchronizer()->IsSynchronizing()) {
            Log::Info("ProfileSyncStorageOnResume.CheckConflicts - 2");
            co_await WaitUntil([this] { return !Synchronizer()->IsSynchronizing(); }, timeLimit);
        }
        if (!IsSolvableConflict()) {
            Log::Info("ProfileSyncStorageOnResume.CheckConflicts - 3");
            co_await SynchronizerExtensions::Synchronize(*Synchronizer(), timeLimit);
        }
        const bool conflict = IsSolvableConflict();
        Log::Info(fmt::format("{}.{} - 4\nIsSolvableConflict: {} IsPlaying: {}", ResumeTrigger, "CheckConflicts",
                              TrueOrFalse(conflict), TrueOrFalse(session->IsPlaying())));
        // Play may have ended during the waits above, so it is asked again before anything is
        // paused.
        if (conflict && session->IsPlaying()) {
            Log::Info("ProfileSyncStorageOnResume.CheckConflicts - 5");
            co_await Resolve(session);
        }
    } catch (const OperationCanceledException& cancelled) {
        Log::Info(fmt::format("{} {} cancelled\n{}", ResumeTrigger, "CheckConflicts", cancelled.Message()));
    } catch (...) {
        // A handler cannot await in C++, so the error is kept until the spinner is gone and thrown
        // again at the end.
        unexpected = std::current_exception();
    }
    if (spinnerShown) {
        // Counted from the start of the check: one that ends after 0.3 seconds waits another 0.7,
        // one of 3 seconds does not wait.
        co_await WaitUntil([started] { return Time::RealtimeSinceStartup() - started >= ShortestSpinner; });
        ShowSpinner(false);
    }
    if (unexpected)
        std::rethrow_exception(unexpected);
}

Task<> ProfileSyncStorageOnResume::Resolve(SessionPtr session)
{
    const auto playSession = session->PlaySession();
    bool reloading = false;
    std::exception_ptr cancelled;
    try {
        playSession->Pause();
        const auto reached = co_await SynchronizerExtensions::Synchronize(*Synchronizer(), NewTimeLimit());
        // Any other state leaves `reloading` false, so play resumes below with the game's own
        // state.
        if (reached == SynchronizationState::Synchronized) {
            Log::Info("ProfileSyncStorageOnResume.CheckConflicts - 6");
            reloading = true;
            m_reload(session);
        }
    } catch (const OperationCanceledException&) {
        // Kept until play has resumed, then passed to CheckConflicts, which logs it; other
        // standard errors are logged here and go no further.
        cancelled = std::current_exception();
    } catch (const std::exception& error) {
        Log::Error("Unexpected exception: " + Describe(error));
    }
    // The game keeps its state when nothing is reloaded, and the child goes on playing it.
    if (!reloading && playSession)
        playSession->Resume();
    if (cancelled)
        std::rethrow_exception(cancelled);
}

} // namespace Family::Profiles
