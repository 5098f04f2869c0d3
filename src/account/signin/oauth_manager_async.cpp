#include "account/signin/oauth_manager_async.h"

namespace Account::Backend::OAuth::OAuthManagerAsyncExtensions {

using Engine::Task;
using Engine::TaskSource;

namespace {

/// Starts the operation, and ends with the next token, or the next failure, of that operation that the manager
/// reports.
Task<AuthorizationToken> AwaitOutcome(IOAuthManager* oAuth, OAuthOperation operation,
                                      Engine::CancellationToken cancellation, std::function<void()> start)
{
    const TaskSource<AuthorizationToken> outcome;
    // Only a token of the same operation: a refresh that ends while a sign-in waits in the browser is not its end.
    const auto ready = oAuth->AuthorizationTokenReady().Subscribe(
        [outcome, operation](OAuthOperation arrival, const AuthorizationToken& token) {
            if (arrival == operation)
                outcome.SetResult(token);
        });
    const auto failed = oAuth->AuthorizationFailed().Subscribe(
        [outcome, operation](OAuthOperation failure, const std::exception_ptr& error) {
            if (failure == operation)
                outcome.SetException(error);
        });
    Engine::Subscription cancelled;
    if (operation == OAuthOperation::SignIn)
        cancelled = oAuth->AuthenticationCancelled().Subscribe([outcome] { outcome.SetCanceled(); });
    const auto registration = cancellation.Register([oAuth, outcome, operation] {
        if (outcome.IsDone())
            return;
        outcome.SetCanceled();
        if (operation == OAuthOperation::SignIn)
            oAuth->CancelAuthentication();
    });
    if (!outcome.IsDone()) {
        try {
            start();
        } catch (...) {
            outcome.SetException(std::current_exception());
        }
    }
    co_return co_await outcome.GetTask();
}

} // namespace

Task<AuthorizationToken> AuthenticateAsync(IOAuthManager& oAuth, Engine::CancellationToken cancellation)
{
    return AwaitOutcome(&oAuth, OAuthOperation::SignIn, std::move(cancellation), [&oAuth] { oAuth.Authenticate(); });
}

Task<AuthorizationToken> RefreshTokenAsync(IOAuthManager& oAuth, Engine::CancellationToken cancellation)
{
    return AwaitOutcome(&oAuth, OAuthOperation::Refresh, std::move(cancellation), [&oAuth] { oAuth.RefreshToken(); });
}

} // namespace Account::Backend::OAuth::OAuthManagerAsyncExtensions
