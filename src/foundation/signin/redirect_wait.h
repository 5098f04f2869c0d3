#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundation/signin/redirect.h"

namespace Glimmerax::SignIn {

/// One sign-in's wait for its redirect, whichever way the redirect comes back. It ends once: with the code of a
/// redirect that carries the state sent, or with a failure. Copies share the wait.
class RedirectWait {
public:
    /// How far a redirect can be trusted to belong to this sign-in.
    enum class Arrival {
        /// It came while this sign-in waited.
        Live,
        /// It was there before, as the link that the program was started with, and may be an older sign-in's.
        Replayed,
    };
    enum class Verdict {
        /// Its code ends the wait.
        Taken,
        /// It ended the wait with a failure.
        Failed,
        /// It changed nothing: the wait had ended, or the redirect was not this sign-in's to end.
        Ignored,
    };

    explicit RedirectWait(Engine::SecretText expectedState);

    /// A code with the right state ends the wait, and so does the server's error with the right state. A live code
    /// with another state ends it with `StateMismatch`; an error without the right state, or a replayed redirect with
    /// another state, is ignored, so that no stray link can end a sign-in.
    Verdict Offer(const AuthorizationRedirect& redirect, Arrival arrival) const;
    /// What `Offer` would do, without doing it.
    Verdict Judge(const AuthorizationRedirect& redirect, Arrival arrival) const;
    void Fail(std::exception_ptr error) const;
    bool IsDone() const { return m_state->code.IsDone(); }

    /// The code; fails with `SignInException` `TimedOut` when none has come within so many seconds of game time, and
    /// with `OperationCanceledException` on cancellation. Either ends the wait.
    Engine::Task<Engine::SecretText> Code(double timeLimit, Engine::CancellationToken cancellation = {}) const;
    /// Ends when the wait does, however it ends; never fails.
    Engine::Task<> Ended() const;

private:
    struct State {
        Engine::SecretText expectedState;
        Engine::TaskSource<Engine::SecretText> code;
        Engine::TaskSource<> ended;
    };
    std::shared_ptr<State> m_state;
};

} // namespace Glimmerax::SignIn
