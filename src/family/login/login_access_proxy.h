/*
 * Forwards the login interface to a controller that is plugged in later, while keeping one event
 * of its own. The signer event belongs to the proxy, so it can be listened to before a controller
 * exists; the other events are the controller's, and asking for them too early throws.
 * SetImplementation first connects the signer event and then stores the controller, which Target()
 * hands to the forwarded calls from then on.
 */
#pragma once

#include "family/login/login_access_controller.h"

namespace Family::Login {

/// Stands for the login access controller from the start, so that the services made before it can hold it. The
/// controller is plugged in once, and every call goes to it; a call before then fails.
class LoginAccessControllerProxy : public ILoginAccessController, public IAuthenticatorProvider {
public:
    // Other shared owners can keep the controller alive longer than the proxy, so the handler that
    // captured this object has to be disconnected here.
    ~LoginAccessControllerProxy() override { Dispose(); }

    // Null until a controller is plugged in; unlike the forwarded calls, this does not throw then.
    ILoginAccessController* Implementation() const { return m_implementation.get(); }
    /// Also takes the controller as the provider of signers.
    template <class Controller>
    void SetImplementation(std::shared_ptr<Controller> controller)
    {
        // Connecting comes first because the move below empties the pointer. A null controller
        // throws here, before the implementation is touched. The concrete type must convert to
        // both IAuthenticatorProvider and ILoginAccessController, which is why this is a template.
        SetAuthenticatorProvider(controller.get());
        m_implementation = std::move(controller);
    }
    /// Hands on every signer that the provider tells of, to whoever listens to the proxy, whenever they came.
    void SetAuthenticatorProvider(IAuthenticatorProvider* provider);
    // Stops only the relay of signers: the controller stays plugged in, and calls still reach it.
    void Dispose() { m_forwarding.Dispose(); }

    const Engine::Event<IAuthenticator*>& OnAuthenticatorSet() const override { return m_authenticatorSet; }

    // The subscription is made on the controller's event, not on one of the proxy, so a listener
    // can connect only after SetImplementation.
    const Engine::Event<const std::optional<std::string>&>& OnCurrentUserChanged() const override
    {
        return Target().OnCurrentUserChanged();
    }
    const Engine::Event<const AuthorizationToken&>& OnSuccessfulAuthentication() const override
    {
        return Target().OnSuccessfulAuthentication();
    }
    const Engine::Event<const std::string&>& OnFailedAuthentication() const override
    {
        return Target().OnFailedAuthentication();
    }
    std::optional<std::string> CurrentUserID() const override { return Target().CurrentUserID(); }
    std::optional<std::string> LastLoggedInUserId() const override { return Target().LastLoggedInUserId(); }
    bool CurrentUserIsStubUser() const override { return Target().CurrentUserIsStubUser(); }
    std::string PreviousUserID() const override { return Target().PreviousUserID(); }
    bool PreviousUserWasStubUser() const override { return Target().PreviousUserWasStubUser(); }
    void SetPreviousUserWasStubUser(bool value) override { Target().SetPreviousUserWasStubUser(value); }
    bool LoggedIn() const override { return Target().LoggedIn(); }
    bool LoggingIn() const override { return Target().LoggingIn(); }
    bool SessionExpired() const override { return Target().SessionExpired(); }
    const std::optional<AuthorizationToken>& CurrentToken() const override { return Target().CurrentToken(); }
    void SetCurrentToken(std::optional<AuthorizationToken> token) override { Target().SetCurrentToken(token); }
    // Passes on the controller's map by reference, so what a caller writes goes into that map and
    // not into a copy.
    HeaderParameters& AdditionalHeadersParameters() override { return Target().AdditionalHeadersParameters(); }
    // This is a plain function and no coroutine, so a missing controller throws from the call
    // itself and not through the returned task. The same holds for the other calls here that
    // return tasks.
    Engine::Task<AuthorizationToken> RefreshSession(Engine::CancellationToken cancellation) override
    {
        return Target().RefreshSession(cancellation);
    }
    Engine::Task<std::optional<AuthorizationToken>> Login(Engine::CancellationToken cancellation) override
    {
        return Target().Login(cancellation);
    }
    Engine::Task<std::optional<std::string>> Logout(Engine::CancellationToken cancellation, bool forceLogout,
                                                    bool destroyLocalSavedata) override
    {
        return Target().Logout(cancellation, forceLogout, destroyLocalSavedata);
    }
    void LoadSession() override { Target().LoadSession(); }
    void AttemptAuthenticate() override { Target().AttemptAuthenticate(); }
    void CancelAttempt() override { Target().CancelAttempt(); }
    void SetTokenAndUser(const AuthorizationToken& token) override { Target().SetTokenAndUser(token); }

    SharedLoginUsersList GetUsersFromSharedKeystore(bool clearCache, bool validUsersOnly,
                                                    const std::string& backendEnvironment) override
    {
        return Target().GetUsersFromSharedKeystore(clearCache, validUsersOnly, backendEnvironment);
    }
    Engine::Task<> AddUserToSharedKeystore(SharedLoginUser userToAdd, bool skipValidation) override
    {
        return Target().AddUserToSharedKeystore(std::move(userToAdd), skipValidation);
    }
    Engine::Task<> RemoveUserFromSharedKeystore(std::string uuid) override
    {
        return Target().RemoveUserFromSharedKeystore(std::move(uuid));
    }
    Engine::Task<> ClearSharedKeystore() override { return Target().ClearSharedKeystore(); }

private:
    // The single gate of the forwarded calls: it throws InvalidOperationException while no
    // controller is plugged in.
    ILoginAccessController& Target() const;

    std::shared_ptr<ILoginAccessController> m_implementation;
    Engine::Event<IAuthenticator*> m_authenticatorSet;
    // Declared after the event that its handler raises, so it is destroyed before that event.
    Engine::Subscription m_forwarding;
};

} // namespace Family::Login
