/*
 * Brings what can end a sign-in's wait, such as a redirect, the time limit or a cancellation,
 * together on one shared task source. `Offer` lets `Judge` decide and then carries the verdict
 * out, while `Code` starts the timer, ties in the cancellation and waits. When the source
 * completes, callbacks on it stop the timer and complete the task behind `Ended`.
 */
#include "foundation/signin/redirect_wait.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/signin/sign_in_exception.h"

namespace Glimmerax::SignIn {

using namespace Engine;

namespace {

/// An error code is ASCII without quotes or backslashes; anything else is not repeated into the log.
std::string PrintableErrorCode(const std::string& error)
{
    constexpr std::size_t LongestCode = 64;
    const bool plain = error.size() <= LongestCode && std::ranges::all_of(error, [](char c) {
                           return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\';
                       });
    return plain ? error : "(unreadable)";
}

Task<> FailWhenTimeIsUp(RedirectWait wait, double seconds, CancellationToken ended)
{
    // The delay is cancelled once the wait is over; it then has not succeeded, and the finished
    // wait is not failed again.
    if (!(co_await Settle(Delay(seconds, ended))).Succeeded())
        co_return;
    wait.Fail(
        std::make_exception_ptr(SignInException{SignInFailure::TimedOut, "The sign-in was not finished in time"}));
}

} // namespace

RedirectWait::RedirectWait(SecretText expectedState) : m_state(std::make_shared<State>())
{
    m_state->expectedState = std::move(expectedState);
    // The callback hangs on a task that the state owns, so it captures the `ended` source alone;
    // capturing `m_state` would make the state own itself.
    m_state->code.GetTask().OnDone([ended = m_state->ended] { ended.SetResult(); });
}

RedirectWait::Verdict RedirectWait::Judge(const AuthorizationRedirect& redirect, Arrival arrival) const
{
    if (IsDone())
        return Verdict::Ignored;
    if (redirect.state.Matches(m_state->expectedState.Reveal()))
        return redirect.HasError() ? Verdict::Failed : Verdict::Taken;
    return redirect.HasError() || arrival == Arrival::Replayed ? Verdict::Ignored : Verdict::Failed;
}

RedirectWait::Verdict RedirectWait::Offer(const AuthorizationRedirect& redirect, Arrival arrival) const
{
    const Verdict verdict = Judge(redirect, arrival);
    // `Judge` returns `Failed` both for a refusal and for a foreign state; this tells the two
    // apart.
    const bool ours = redirect.state.Matches(m_state->expectedState.Reveal());
    if (verdict == Verdict::Taken) {
        m_state->code.SetResult(redirect.code);
    } else if (verdict == Verdict::Failed && ours) {
        const std::string error = PrintableErrorCode(redirect.error);
        Log::Warning("The authorization server refused the sign-in: " + error);
        Fail(std::make_exception_ptr(SignInException{SignInFailure::Refused, "The sign-in was refused: " + error}));
    } else if (verdict == Verdict::Failed) {
        Log::Warning("A sign-in redirect carried a state that this sign-in did not send");
        Fail(std::make_exception_ptr(
            SignInException{SignInFailure::StateMismatch, "The sign-in answer does not belong to this sign-in"}));
    } else if (!IsDone()) {
        // An ignored redirect is logged only while the wait goes on; late ones pass silently.
        Log::Info("A sign-in redirect that was not this sign-in's to end was ignored");
    }
    return verdict;
}

void RedirectWait::Fail(std::exception_ptr error) const
{
    m_state->code.SetException(std::move(error));
}

Task<SecretText> RedirectWait::Code(double timeLimit, CancellationToken cancellation) const
{
    // The coroutine may outlive the object it was called on, so it works on a copy that keeps the
    // shared state alive.
    const RedirectWait wait = *this;
    const auto registration = cancellation.Register([wait] { wait.Fail(CancellationError()); });
    const CancellationTokenSource ended;
    wait.m_state->code.GetTask().OnDone([ended] { ended.Cancel(); });
    FailWhenTimeIsUp(wait, timeLimit, ended.Token());
    co_return co_await wait.m_state->code.GetTask();
}

Task<> RedirectWait::Ended() const
{
    return m_state->ended.GetTask();
}

} // namespace Glimmerax::SignIn
