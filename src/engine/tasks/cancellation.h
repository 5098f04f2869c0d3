#pragma once

#include "engine/event.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace Glimmerax::Engine {

/// Lets work learn that its result is no longer wanted. A default token is never cancelled.
class CancellationToken {
public:
    bool IsCancellationRequested() const { return m_state && m_state->cancelled; }
    /// Throws `OperationCanceledException`.
    void ThrowIfCancellationRequested() const;
    /// The callback runs on cancellation, or at once when that has already happened.
    Subscription Register(std::function<void()> callback) const;
    /// The same for every copy of a token, and for no other token: for logs that tie work together.
    const void* Identity() const { return m_state.get(); }

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        Event<> onCancelled;
        std::vector<Subscription> links;
    };
    std::shared_ptr<State> m_state;
};

/// Gives out a token and cancels it. Copies share the token; destroying a source cancels nothing.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    /// A source that is also cancelled by any of the given tokens.
    static CancellationTokenSource LinkedTo(std::initializer_list<CancellationToken> tokens);

    const CancellationToken& Token() const { return m_token; }
    bool IsCancellationRequested() const { return m_token.IsCancellationRequested(); }
    void Cancel() const;
    /// Cancels after so many seconds of game time.
    void CancelAfter(double seconds) const;

private:
    std::function<void()> Canceller() const;

    CancellationToken m_token;
};

} // namespace Glimmerax::Engine
