#pragma once

#include "engine/errors.h"
#include "engine/event.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/login/shared_login.h"
#include "family/session/authorization_token.h"
#include "foundation/net/authenticator.h"

#include <map>

namespace Family::Login {

using Glimmerax::IAuthenticator;
using HeaderParameters = std::map<std::string, std::string>;

/// A refresh whose session signed out while its answer was on the way: the new token belongs to no session, and is
/// dropped.
using SessionEndedException = Engine::NamedException<"SessionEndedException">;

/// Tells the family REST clients of the signer of the account that is signed in; null after a sign-out.
class IAuthenticatorProvider {
public:
    virtual ~IAuthenticatorProvider() = default;
    virtual const Engine::Event<IAuthenticator*>& OnAuthenticatorSet() const = 0;
};

/// The signed-in state of the device: the token in use, who signed in last, the browser sign-in, refresh and sign-out.
/// The token and the account themselves are kept in the session.
class ILoginAccessController : public ILoginAccessWithSharedKeystoreController {
public:
    virtual const Engine::Event<const std::optional<std::string>&>& OnCurrentUserChanged() const = 0;
    virtual const Engine::Event<const AuthorizationToken&>& OnSuccessfulAuthentication() const = 0;
    virtual const Engine::Event<const std::string&>& OnFailedAuthentication() const = 0;

    virtual std::optional<std::string> CurrentUserID() const = 0;
    virtual std::optional<std::string> LastLoggedInUserId() const = 0;
    virtual bool CurrentUserIsStubUser() const = 0;
    virtual std::string PreviousUserID() const = 0;
    virtual bool PreviousUserWasStubUser() const = 0;
    virtual void SetPreviousUserWasStubUser(bool value) = 0;
    virtual bool LoggedIn() const = 0;
    virtual bool LoggingIn() const = 0;
    virtual bool SessionExpired() const = 0;
    virtual const std::optional<AuthorizationToken>& CurrentToken() const = 0;
    virtual void SetCurrentToken(std::optional<AuthorizationToken> token) = 0;
    virtual HeaderParameters& AdditionalHeadersParameters() = 0;

    /// Fails with `SessionEndedException` when the session signs out before the new token comes.
    virtual Engine::Task<AuthorizationToken> RefreshSession(Engine::CancellationToken cancellation) = 0;
    /// Nothing when the sign-in was cancelled.
    virtual Engine::Task<std::optional<AuthorizationToken>> Login(Engine::CancellationToken cancellation) = 0;
    /// Gives the id of the account that signed out.
    virtual Engine::Task<std::optional<std::string>> Logout(Engine::CancellationToken cancellation, bool forceLogout,
                                                            bool destroyLocalSavedata) = 0;
    virtual void LoadSession() = 0;
    virtual void AttemptAuthenticate() = 0;
    virtual void CancelAttempt() = 0;
    /// Puts the token, its device secret and its ID token into the session, without saving it.
    virtual void SetTokenAndUser(const AuthorizationToken& token) = 0;
};

} // namespace Family::Login
