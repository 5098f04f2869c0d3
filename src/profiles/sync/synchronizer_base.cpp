/*
 * Runs the life of a request around the step that a subclass supplies. Synchronize registers the
 * request through StartRequest, awaits SynchronizeState, and ends in Complete or Fail, which
 * update the shared state and fault. The request slot tells whether something is running and gives
 * Stop its handle for cancelling. Once Stop has been called, StartRequest refuses everything.
 */
#include "profiles/sync/synchronizer_base.h"

#include "engine/json.h"
#include "engine/tasks/waiting.h"
#include "foundation/core/type_names.h"

#include <fmt/format.h>

namespace Brimlo::Synchronization {

using Engine::ErrorAs;
using Engine::MessageOf;
using enum SynchronizationState;

namespace {
constexpr const char* Method = "Synchronize";
}

void SynchronizerBase<>::Initialize()
{
    for (const auto& trigger : m_triggers)
        trigger->Initialize(*this);
    DebugMessage("Initialize", "Synchronizer Initialized.");
}

void SynchronizerBase<>::Stop()
{
    // The flag is set before anything is cancelled, so a caller that reacts to the cancellation
    // with a new request is refused. A second call does nothing.
    if (std::exchange(m_stopped, true))
        return;
    // Works on a copy, because cancelling can resume Synchronize at once, and that clears
    // m_request.
    if (const auto running = m_request)
        running->cancellation.Cancel();
    for (const auto& trigger : m_triggers)
        trigger->Dispose();
}

Engine::Task<SynchronizationState> SynchronizerBase<>::Synchronize(SynchronizationState fromState,
                                                                   Engine::CancellationToken cancellation)
{
    const Request request = StartRequest(cancellation);
    DebugMessage(Method, "Start Synchronization From State: " + Sync::ToString(fromState), request.id);
    // Counted before the step runs, so the step already sees the current attempt: 1 during the
    // first recovery, 2 during the second if the first one failed.
    if (fromState == Faulted && m_fault)
        ++Fault()->recoverAttempts;

    // The error is kept until after the catch block, so that the request slot is released on
    // success and failure alike before Fail may throw it on.
    std::exception_ptr error;
    try {
        Complete(co_await SynchronizeState(fromState, request.id, request.cancellation.Token()), request.id);
    } catch (...) {
        error = std::current_exception();
    }
    // A newer request may have taken the slot. If request 4 ends after 5 has started, clearing it
    // would make 5 look finished and leave Stop nothing to cancel.
    if (m_request && m_request->id == request.id)
        m_request.reset();
    if (error)
        Fail(fromState, error, request.id);
    co_return m_state;
}

SynchronizerBase<>::Request SynchronizerBase<>::StartRequest(const Engine::CancellationToken& cancellation)
{
    if (m_stopped)
        throw Engine::InvalidOperationException{"Synchronizing after dispose"};

    // The new request is in place first, since the old one's caller hears of the cancellation at once.
    const Request request{m_requestTokenCounter++, Engine::CancellationTokenSource::LinkedTo({cancellation})};
    if (const auto previous = std::exchange(m_request, request)) {
        DebugMessage(Method, "Cancelling previous synchronize request", m_requestTokenCounter);
        previous->cancellation.Cancel();
    }
    return request;
}

void SynchronizerBase<>::Complete(SynchronizationState reached, int requestId)
{
    m_state = reached;
    // Any lesser result keeps the earlier fault, so FaultError() can be non-null while the state
    // is, say, NonSynchronized.
    if (reached == Synchronized)
        m_fault = nullptr;
    DebugMessage(Method, "Completed with state: " + Sync::ToString(reached), requestId);
}

// Returns only when the error was a SynchronizationException; Synchronize then answers with the
// state Faulted.
void SynchronizerBase<>::Fail(SynchronizationState fromState, const std::exception_ptr& error, int requestId)
{
    if (const auto* fault = ErrorAs<SynchronizationException>(error)) {
        EndInFault(fromState, error);
        DebugMessage(Method,
                     fmt::format("Faulted From State: {}, Type: {}, Inner: {}", Sync::ToString(fault->state),
                                 fault->TypeName(), fault->Inner() ? MessageOf(fault->Inner()) : ""),
                     requestId);
        return;
    }
    if (const auto* cancelled = ErrorAs<Engine::OperationCanceledException>(error)) {
        DebugMessage(Method, Engine::ToJsonText({{"Type", cancelled->TypeName()}, {"Message", cancelled->Message()}}),
                     requestId);
        DebugMessage(Method, "Cancelled", requestId);
    } else {
        DebugMessage(Method, "Unexpected exception: " + MessageOf(error), requestId);
    }
    std::rethrow_exception(error);
}

// The fault must be null or a SynchronizationException, since other methods use the result of
// Fault() unchecked once m_fault is set.
void SynchronizerBase<>::SetFault(std::exception_ptr fault)
{
    m_fault = std::move(fault);
    m_state = Faulted;
}

void SynchronizerBase<>::EndInFault(SynchronizationState fromState, std::exception_ptr fault)
{
    // Must happen before SetFault replaces the old fault, which holds the count. A new fault
    // starts at 0, so without the copy each failed recovery would look like the first.
    if (fromState == Faulted && m_fault)
        ErrorAs<SynchronizationException>(fault)->recoverAttempts = Fault()->recoverAttempts;
    SetFault(std::move(fault));
}

SynchronizationState SynchronizerBase<>::OriginOf(SynchronizationState state) const
{
    // A fault raised from NonSynchronized leads back to NonSynchronized. If no fault is held, or
    // the fault itself names Faulted, the run starts from None.
    if (state == Faulted && m_fault)
        state = Fault()->state;
    return state == Faulted ? None : state;
}

std::string SynchronizerBase<>::ToString() const
{
    return Yarv::Core::ShortNameOf(typeid(*this));
}

void SynchronizerBase<>::DebugMessage(std::string_view method, std::string_view message, int requestToken) const
{
    // Only the writing is skipped when debugging is off; the caller has already built the message.
    // Check IsDebugging() first where that is costly.
    if (m_debug.enabled)
        SynchronizerExtensions::DebugMessage(*this, requestToken, method, message, m_debug.color);
}

void SynchronizerBase<>::DebugMessage(std::string_view method, std::string_view message) const
{
    if (m_debug.enabled)
        SynchronizerExtensions::DebugMessage(*this, method, message, m_debug.color);
}

} // namespace Brimlo::Synchronization
