/*
 * Runs a synchronization request as a chain of steps: Synchronize turns requests away during a
 * pause, SynchronizeState picks ResolveState or RecoverState, and ResolveState peeks at the remote
 * metadata and then creates, pulls, pushes or does nothing. A failed step goes to HandleFailure,
 * which pauses, retries once through HotRetry and RecoverState, or ends the request. The recorded
 * fault carries the cause, the state it began from and the number of attempts, and the retry steps
 * read all three. The cached identifier links a peek to the push that follows it.
 */
#include "profiles/sync/cloud_storage_synchronizer.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/tasks/waiting.h"
#include "foundation/text/plain_text.h"
#include "profiles/cloudstorage/utilities.h"

namespace Brimlo::Synchronization {

using namespace CloudStorage;
using namespace CloudStorage::MetadataHolderExtensions;
using namespace std::chrono;
using CloudStorageUtility::ToLocalDateText;
using Engine::CancellationToken;
using Engine::ErrorAs;
using Engine::Task;
using Http::HttpStatusCode;
using enum SynchronizationState;

namespace {

/// What a token refresh says when the sign-in itself is no longer good.
constexpr std::string_view InvalidGrant = "Error 400 --> Invalid grant";
constexpr Engine::Instant EndOfTime = sys_days{year{9999} / December / 31};

} // namespace

// Converts a hue to RGB at full brightness: a channel is 0.3 for sectors 1 to 3, 1 for sectors 4
// to 6, and slopes in between. Hue 0 gives sectors 5, 3 and 1, hence 1, 0.3 and 0.3, a light red.
Engine::Color RandomDebugColor()
{
    constexpr float Saturation = 0.7f;
    constexpr float Sectors = 6;
    const float hue = Engine::Random::Range(0, Sectors);
    const auto channel = [hue](float shift) {
        const float sector = std::fmod(hue + shift, Sectors);
        return 1 - Saturation * std::clamp(std::min(sector, 4 - sector), 0.0f, 1.0f);
    };
    return {channel(5), channel(3), channel(1), 1};
}

CloudStorageSynchronizer<>::CloudStorageSynchronizer(CloudPtr cloudStorageService, Triggers triggers,
                                                     const Settings& settings)
    : SynchronizerBase(std::move(triggers), {settings.debug, settings.debugColor}),
      m_cloud(std::move(cloudStorageService)),
      m_settings(settings)
{}

bool CloudStorageSynchronizer<>::IsPaused() const
{
    return Engine::Time::UtcNow() < m_pausedUntil;
}

Task<SynchronizationState> CloudStorageSynchronizer<>::Synchronize(SynchronizationState fromState,
                                                                   CancellationToken cancellation)
{
    if (IsPaused()) {
        DebugMessage("Synchronize", " is paused until: " + ToLocalDateText(m_pausedUntil), SkipRequestNumber());
        co_return fromState;
    }
    try {
        co_return co_await SynchronizerBase::Synchronize(fromState, cancellation);
    } catch (const Engine::OperationCanceledException&) {
        // A cancellation is not a fault, so it has to pass before the general handler, which could
        // turn it into one.
        throw;
    } catch (const std::exception& error) {
        // Were the old state to stand, a caller could take a save for uploaded that never left the device.
        Engine::Log::Error(Engine::Describe(error));
        // RecoverState looks for this exception type to try again on a later request, even when
        // the cause has neither a status nor a network error.
        EndInFault(fromState, std::make_exception_ptr(
                                  UnexpectedSynchronizationException{OriginOf(fromState), std::current_exception()}));
    }
    co_return Faulted;
}

Task<SynchronizationState> CloudStorageSynchronizer<>::SynchronizeState(SynchronizationState state, int requestId,
                                                                        CancellationToken cancellation)
{
    if (state < Faulted || state > Synchronized)
        throw Engine::ArgumentOutOfRangeException{"state: " + Sync::ToString(state)};
    const auto step =
        state == Faulted ? RecoverState(state, requestId, cancellation) : ResolveState(state, requestId, cancellation);
    // A catch block cannot contain co_await, so the failure is taken as a value and HandleFailure
    // can await its retry.
    const auto outcome = co_await Engine::Settle(step);
    if (outcome.Succeeded())
        co_return *outcome.value;
    co_return co_await HandleFailure(outcome.error, state, requestId, cancellation);
}

Task<SynchronizationState> CloudStorageSynchronizer<>::ResolveState(SynchronizationState state, int requestId,
                                                                    CancellationToken cancellation)
{
    constexpr const char* Method = "ResolveState";
    DebugMessage(Method, "Comparing with remote...", requestId);
    const auto remote = co_await Peek(requestId, cancellation);
    if (!remote) {
        if (LocalExists())
            co_await Create(requestId, cancellation);
        co_return Synchronized;
    }

    // A missing local commit counts as older than the remote one, so GetLocal is not called and
    // the blob is pulled.
    switch (LocalExists() ? GetLocal()->CompareTo(Commit{remote->metadata}) : Comparison::RemoteIsNewer) {
    case Comparison::Same: DebugMessage(Method, "Already up to date.", requestId); break;
    case Comparison::RemoteIsNewer: co_await Pull(requestId, cancellation); break;
    case Comparison::LocalIsNewer: co_await Push(requestId, cancellation); break;
    case Comparison::ClientIsOutdated:
        DebugMessage(Method, "Client is out of date with remote. App update required.", requestId);
        throw OutdatedClientSynchronizationException{state};
    default: throw Engine::ArgumentOutOfRangeException{"The comparison of two commits has no meaning"};
    }
    co_return Synchronized;
}

Task<std::optional<MetadataResult>> CloudStorageSynchronizer<>::Peek(int requestId, CancellationToken cancellation)
{
    DebugMessage("Peek", "Peeking...", requestId);
    m_cachedResourceIdentifier = "";
    auto remote = co_await CloudStorageServiceExtensions::FindMetadata(m_cloud, RemoteResourcePath(), cancellation);
    if (remote)
        m_cachedResourceIdentifier = GetIdentifier(*remote);
    co_return remote;
}

Task<> CloudStorageSynchronizer<>::Create(int requestId, CancellationToken cancellation)
{
    DebugMessage("Create", "Creating...", requestId);
    const CommitPtr local = GetLocal();
    // A local commit without bytes makes value() throw std::bad_optional_access before anything is
    // sent.
    CreateRequest create{.file = local->Data().value(), .metadata = GetUnmanagedMetadata(*local)};
    const auto created = co_await m_cloud->Create(std::move(create), RemoteResourcePath(), {}, cancellation);
    if (IsDebugging())
        DebugMessage("Create",
                     "Created resource " + created.pathToResource + " last modified " +
                         ToLocalDateText(GetLastModifiedDateTime(created)),
                     requestId);
    m_cachedResourceIdentifier = GetIdentifier(created);
}

Task<> CloudStorageSynchronizer<>::Pull(int requestId, CancellationToken cancellation)
{
    DebugMessage("Pull", "Pulling...", requestId);
    const auto blob = co_await m_cloud->Read(RemoteResourcePath(), {}, cancellation);
    // A request cancelled during the read must not overwrite the local commit.
    cancellation.ThrowIfCancellationRequested();

    // Either side may have been written since the peek. A push has the store's precondition for that; this is ours.
    const auto pulled = std::make_shared<Commit>(blob.file, blob.metadata);
    // Suppose the peek saw a remote of 12:00 against a local of 11:00, and a save at 12:05 lands
    // during the read. By time, the local commit is now the newer one, so the pull is refused; the
    // status sends it to HotRetry, whose fresh comparison leads to a push.
    if (LocalExists() && GetLocal()->CompareTo(*pulled) != Comparison::RemoteIsNewer)
        throw CloudStorageBackendException{HttpStatusCode::PreconditionFailed,
                                           "the pulled resource is no longer the newer one"};
    co_await SetLocal(pulled, cancellation);
    m_cachedResourceIdentifier = GetIdentifier(blob);
}

Task<> CloudStorageSynchronizer<>::Push(int requestId, CancellationToken cancellation)
{
    DebugMessage("Push", "Pushing...", requestId);
    // Refused with the status of a failed precondition, so that HotRetry can peek again for an
    // identifier.
    if (!m_cachedResourceIdentifier || Glimmerax::PlainText::IsBlank(*m_cachedResourceIdentifier))
        throw CloudStorageBackendException{HttpStatusCode::PreconditionFailed,
                                           "resource identifier can't be null or empty"};
    const CommitPtr local = GetLocal();
    UpdateRequest update{.identifier = m_cachedResourceIdentifier,
                         .file = local->Data().value(),
                         .metadata = GetUnmanagedMetadata(*local)};
    const auto updated = co_await m_cloud->Update(std::move(update), RemoteResourcePath(), {}, cancellation);
    m_cachedResourceIdentifier = GetIdentifier(updated);
}

// Sorts a failure by what can be done about it: a status may bring a pause or one immediate retry,
// NotFound and network failures end the request at once, and an outdated client is answered with
// Faulted in place of an exception.
Task<SynchronizationState> CloudStorageSynchronizer<>::HandleFailure(std::exception_ptr error,
                                                                     SynchronizationState state, int requestId,
                                                                     CancellationToken cancellation)
{
    if (const auto status = StatusOf(error)) {
        if (status == HttpStatusCode::NotFound)
            throw SynchronizationException{state, error};
        // Pause throws, so the retry below is reached only by statuses that call for no pause.
        if (const auto duration = PauseAfter(*status))
            Pause(*duration, state, error);
        co_return co_await HotRetry(error, state, requestId, cancellation);
    }
    if (ErrorAs<CloudStorageNetworkException>(error))
        throw ParseCloudStorageException(state, error, requestId);
    if (ErrorAs<OutdatedClientSynchronizationException>(error)) {
        SetFault(error);
        OnOutdatedClientSynchronizationException();
        co_return Faulted;
    }
    if (const std::string message = Engine::MessageOf(error); message == InvalidGrant) {
        DebugMessage("SynchronizeState",
                     "Unrecoverable " + message + " error. Pausing Synchronizer until game is restarted.", requestId);
        Pause(UntilRestart, state, error);
    }
    // The rest goes up unwrapped, so that Synchronize can still recognise a cancellation.
    std::rethrow_exception(error);
}

std::optional<milliseconds> CloudStorageSynchronizer<>::PauseAfter(HttpStatusCode status) const
{
    using enum HttpStatusCode;
    // No value means no pause, which lets HandleFailure retry at once. A blob or path that is too
    // long would be refused again, so those two hold until restart; by default TooManyRequests
    // waits 5 seconds and the listed server errors 15.
    switch (status) {
    case RequestEntityTooLarge:
    case RequestUriTooLong: return UntilRestart;
    case TooManyRequests: return m_settings.tooManyRequestsPauseDuration;
    case InternalServerError:
    case BadGateway:
    case ServiceUnavailable:
    case GatewayTimeout:
    case InsufficientStorage: return m_settings.backendIssuePauseDuration;
    default: return std::nullopt;
    }
}

void CloudStorageSynchronizer<>::Pause(milliseconds duration, SynchronizationState state, std::exception_ptr cause)
{
    // Adding milliseconds::max() to the present would overflow, so that value is mapped to a fixed
    // date. The time is stored before the throw: a 15 second pause from 12:00:00 turns requests
    // away until 12:00:15, when IsPaused is false again.
    m_pausedUntil = duration == UntilRestart ? EndOfTime : Engine::Time::UtcNow() + duration;
    throw SynchronizationException{state, std::move(cause)};
}

Task<SynchronizationState> CloudStorageSynchronizer<>::HotRetry(std::exception_ptr error, SynchronizationState state,
                                                                int requestId, CancellationToken cancellation)
{
    // A fault gets one attempt here. A first 412 sets the count to 1 and runs the request again as
    // Faulted; if that fails with a 412 too, it comes back here, finds 1 and throws.
    if (FaultError() && Fault()->recoverAttempts != 0)
        throw ParseCloudStorageException(state, error, requestId);
    DebugMessage("SynchronizationState", "Hot retry before fault", requestId);
    // The fault is recorded first because RecoverState reads its origin and cause from it and
    // throws when there is none.
    SetFault(std::make_exception_ptr(ParseCloudStorageException(state, error, requestId)));
    Fault()->recoverAttempts = 1;
    co_return co_await SynchronizeState(Faulted, requestId, cancellation);
}

SynchronizationException CloudStorageSynchronizer<>::ParseCloudStorageException(SynchronizationState fromState,
                                                                                const std::exception_ptr& error,
                                                                                int requestId) const
{
    DebugMessage("ParseCloudStorageException",
                 "Failed synchronization attempt with Exception: " + Engine::MessageOf(error) + ".", requestId);
    // OriginOf gives the state from before the fault, so the new exception never names Faulted as
    // its origin.
    return SynchronizationException{OriginOf(fromState), error};
}

Task<SynchronizationState> CloudStorageSynchronizer<>::RecoverState(SynchronizationState state, int requestId,
                                                                    CancellationToken cancellation)
{
    constexpr const char* Method = "SynchronizeState";
    if (state != Faulted)
        throw Engine::InvalidOperationException{"Recover only works for Faulted state"};
    if (!FaultError())
        throw Engine::InvalidOperationException{"There is no fault to recover from"};

    // The origin is never `Faulted`, so a request does not come here twice, and refreshes the token at most once.
    const auto origin = OriginOf(Faulted);
    const auto cause = Fault()->Inner();
    const auto status = StatusOf(cause);
    if (status == HttpStatusCode::Unauthorized) {
        DebugMessage(Method, "Trying to resolve " + Http::ToString(*status), requestId);
        co_await m_cloud->RefreshToken(cancellation);
        co_return co_await SynchronizeState(origin, requestId, cancellation);
    }
    // Only a status, a network failure or an unexpected error is worth another try; other faults,
    // such as an outdated client, stay as they are without a call to the cloud.
    if (!status && !ErrorAs<CloudStorageNetworkException>(cause) &&
        !ErrorAs<UnexpectedSynchronizationException>(FaultError()))
        co_return Faulted;
    DebugMessage(Method, "Retrying to resolve " + (status ? Http::ToString(*status) : Engine::Describe(cause)) + ".",
                 requestId);
    // The failed step is not simply repeated: a new peek decides again, since either side may have
    // changed.
    co_return co_await ResolveState(origin, requestId, cancellation);
}

} // namespace Brimlo::Synchronization
