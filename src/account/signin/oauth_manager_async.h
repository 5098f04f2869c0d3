#pragma once

#include "account/signin/oauth_manager_interface.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace Account::Backend::OAuth::OAuthManagerAsyncExtensions {

/// Signs in and gives the new token. Fails with the sign-in's error, and with `OperationCanceledException` when the
/// sign-in is cancelled, here or by anyone else; cancelling here cancels the sign-in too.
Engine::Task<AuthorizationToken> AuthenticateAsync(IOAuthManager& oAuth, Engine::CancellationToken cancellation = {});
/// Refreshes the current token and gives it. Fails with `LoginException` when there is nothing to refresh, and with
/// the refresh's error; cancelling here only stops the wait.
Engine::Task<AuthorizationToken> RefreshTokenAsync(IOAuthManager& oAuth, Engine::CancellationToken cancellation = {});

} // namespace Account::Backend::OAuth::OAuthManagerAsyncExtensions
