#pragma once

#include "family/login/login_access_controller.h"
#include "family/session/session.h"

namespace Family::Login {

/// The login access controller of the stub environment, which needs no server: a signed-in flag, a fixed account id
/// and a fixed token.
class LoginAccessControllerStub : public ILoginAccessController, public IAuthenticatorProvider {
public:
    /// Hands out copies of `token`, the stub environment's setting.
    LoginAccessControllerStub(std::shared_ptr<ISharedLoginStorage> sharedLoginStorage, Session& session,
                              AuthorizationToken token)
        : m_sharedLoginStorage(std::move(sharedLoginStorage)), m_session(session), m_token(std::move(token))
    {}

    const Engine::Event<IAuthenticator*>& OnAuthenticatorSet() const override { return m_authenticatorSet; }
    const Engine::Event<const std::optional<std::string>&>& OnCurrentUserChanged() const override
    {
        return m_currentUserChanged;
    }
    const Engine::Event<const AuthorizationToken&>& OnSuccessfulAuthentication() const override
    {
        return m_successfulAuthentication;
    }
    const Engine::Event<const std::string&>& OnFailedAuthentication() const override { return m_failedAuthentication; }

    std::optional<std::string> CurrentUserID() const override { return userId; }
    std::optional<std::string> LastLoggedInUserId() const override { return userId; }
    bool CurrentUserIsStubUser() const override { return currentUserIsStubUser; }
    std::string PreviousUserID() const override { return previousUserID; }
    bool PreviousUserWasStubUser() const override { return previousUserWasStubUser; }
    void SetPreviousUserWasStubUser(bool value) override { previousUserWasStubUser = value; }
    bool LoggedIn() const override { return loggedIn; }
    bool LoggingIn() const override { return false; }
    bool SessionExpired() const override { return false; }
    const std::optional<AuthorizationToken>& CurrentToken() const override { return m_currentToken; }
    void SetCurrentToken(std::optional<AuthorizationToken> token) override { m_currentToken = std::move(token); }
    HeaderParameters& AdditionalHeadersParameters() override { return m_additionalHeaders; }

    /// Each throws `InvalidOperationException` at once, not through its task, in the wrong state.
    Engine::Task<AuthorizationToken> RefreshSession(Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<AuthorizationToken>> Login(Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<std::string>> Logout(Engine::CancellationToken cancellation, bool forceLogout,
                                                    bool destroyLocalSavedata) override;
    void LoadSession() override;
    void AttemptAuthenticate() override;
    void CancelAttempt() override {}
    void SetTokenAndUser(const AuthorizationToken& token) override;

    /// The stored list as it stands, unfiltered; nothing stored, or a text that cannot be read, gives an empty list.
    SharedLoginUsersList GetUsersFromSharedKeystore(bool clearCache, bool validUsersOnly,
                                                    const std::string& backendEnvironment) override;
    Engine::Task<> AddUserToSharedKeystore(SharedLoginUser, bool) override { co_return; }
    Engine::Task<> RemoveUserFromSharedKeystore(std::string) override { co_return; }
    Engine::Task<> ClearSharedKeystore() override { co_return; }

    /// Both the current and the last signed-in account.
    std::string userId = "UserStub";
    std::string previousUserID;
    bool previousUserWasStubUser = false;
    bool currentUserIsStubUser = false;
    bool loggedIn = false;

private:
    std::shared_ptr<ISharedLoginStorage> m_sharedLoginStorage;
    Session& m_session;
    AuthorizationToken m_token;
    std::optional<AuthorizationToken> m_currentToken;
    HeaderParameters m_additionalHeaders;
    Engine::Event<IAuthenticator*> m_authenticatorSet;
    Engine::Event<const std::optional<std::string>&> m_currentUserChanged;
    Engine::Event<const AuthorizationToken&> m_successfulAuthentication;
    Engine::Event<const std::string&> m_failedAuthentication;
};

} // namespace Family::Login
