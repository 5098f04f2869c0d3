/*
 * Cancels work through state that a source shares with its tokens: a flag, and an event for
 * registered callbacks. By hand, by link or by delay, a cancel runs the callback from `Canceller`.
 * Only the first one has an effect.
 */
#include "engine/tasks/cancellation.h"

#include "engine/tasks/waiting.h"

namespace Glimmerax::Engine {

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
        std::rethrow_exception(CancellationError());
}

Subscription CancellationToken::Register(std::function<void()> callback) const
{
    if (IsCancellationRequested())
        callback();
    else if (m_state)
        return m_state->onCancelled.Subscribe(std::move(callback));
    return {};
}

CancellationTokenSource::CancellationTokenSource()
{
    m_token.m_state = std::make_shared<CancellationToken::State>();
}

CancellationTokenSource CancellationTokenSource::LinkedTo(std::initializer_list<CancellationToken> tokens)
{
    CancellationTokenSource source;
    // A token that is already cancelled cancels the new source at once.
    for (const auto& token : tokens)
        source.m_token.m_state->links.push_back(token.Register(source.Canceller()));
    return source;
}

void CancellationTokenSource::Cancel() const
{
    Canceller()();
}

void CancellationTokenSource::CancelAfter(double seconds) const
{
    Delay(seconds, m_token).OnDone(Canceller());
}

std::function<void()> CancellationTokenSource::Canceller() const
{
    // Held weakly, so that a link to a longer-lived token does not keep this state alive.
    return [weak = std::weak_ptr{m_token.m_state}] {
        const auto state = weak.lock();
        // Set before the raise, so callbacks find the token cancelled.
        if (state && !std::exchange(state->cancelled, true))
            state->onCancelled.Raise();
    };
}

} // namespace Glimmerax::Engine
