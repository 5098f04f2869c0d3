#pragma once

#include "family/login/login_access_controller.h"
#include "family/login/oauth_manager.h"
#include "family/service/family_service_backend.h"
#include "family/session/session.h"
#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/profile_sync/sync_profile_manager.h"

#include <set>

namespace Family::Login {

/// A failure of the login access controller's own.
using LoginAccessException = Engine::NamedException<"LoginAccessException">;
/// The server did not take the logout: the tokens were not revoked, though the profiles had been saved before.
using LogoutNotTakenException = Engine::NamedException<"LogoutNotTakenException", LoginAccessException>;

/// The claims of an access token that the family host reads. The signature is not checked: the token comes straight
/// from the token endpoint, or from the session that stored it.
struct JWTPayload {
    std::string sub;
    std::string iss;
    std::string jti;
    std::string sid;
    std::int64_t exp = 0;
    std::int64_t iat = 0;
};

namespace JWTTokenDecoder {
/// Throws `ArgumentException` for a text that is no JWT.
JWTPayload Decode(const std::string& token);
std::string ExtractUserIDFromToken(const std::string& accessToken);
} // namespace JWTTokenDecoder

/// The family host's signed-in state on the device: the token in use and whose it is, the signer of the REST
/// clients, the browser sign-in, refreshes, the whole sign-out, and the device-wide list of the maker's apps' accounts.
/// The token and the account are kept in the session, which only a refresh and a sign-out save.
class LoginAccessController : public ILoginAccessController, public IAuthenticatorProvider {
public:
    using ProfileStateManagerFactory = Brimlo::Profiles::Synchronization::IProfileStateManagerFactory;

    LoginAccessController(OAuthSettings settings, std::shared_ptr<OAuth::IOAuthManager> oAuthManager,
                          std::shared_ptr<ISharedLoginStorage> sharedLoginStorage,
                          std::shared_ptr<Brimlo::Profiles::Synchronization::ISyncProfileManager> profileManager,
                          std::shared_ptr<Session> session,
                          std::shared_ptr<ProfileStateManagerFactory> profileStateManagerFactory,
                          bool bypassSharedLoginStorage, std::shared_ptr<Brimlo::Browser::IBrowser> browser = nullptr);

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
    /// Raised with `OnFailedAuthentication`, for whoever waits for the account's details rather than the sign-in.
    const Engine::Event<const std::string&>& OnFailedGetUserInfo() const { return m_failedGetUserInfo; }
    const Engine::Event<>& OnAttemptComplete() const { return m_attemptComplete; }
    const Engine::Event<>& OnCancelLogin() const { return m_cancelLogin; }

    std::optional<std::string> CurrentUserID() const override { return m_session->Data.UserId(); }
    std::optional<std::string> LastLoggedInUserId() const override { return m_lastLoggedInUserId; }
    bool CurrentUserIsStubUser() const override { return LoggedIn() && m_session->Data.IsStubUser(); }
    std::string PreviousUserID() const override { return m_previousUserID; }
    bool PreviousUserWasStubUser() const override { return m_previousUserWasStubUser; }
    void SetPreviousUserWasStubUser(bool value) override { m_previousUserWasStubUser = value; }
    bool LoggedIn() const override;
    bool LoggingIn() const override { return m_authenticationInProgress; }
    bool SessionExpired() const override { return !m_currentToken || m_currentToken->Expired(); }
    const std::optional<AuthorizationToken>& CurrentToken() const override { return m_currentToken; }
    void SetCurrentToken(std::optional<AuthorizationToken> token) override { m_currentToken = std::move(token); }
    HeaderParameters& AdditionalHeadersParameters() override { return m_additionalHeaders; }

    /// Stamps and saves the new token. Fails at once without a token, passes the client's failures on, and installs
    /// nothing when the session signed out meanwhile.
    Engine::Task<AuthorizationToken> RefreshSession(Engine::CancellationToken cancellation) override;
    /// Nothing when the sign-in failed or was cancelled; the failure goes to `OnFailedAuthentication`.
    Engine::Task<std::optional<AuthorizationToken>> Login(Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<std::string>> Logout(Engine::CancellationToken cancellation, bool forceLogout,
                                                    bool destroyLocalSavedata) override;
    void LoadSession() override;
    /// Throws `InvalidLoginOperationException` while an attempt is open.
    void AttemptAuthenticate() override;
    /// Ends the running sign-in too, which then stops listening for its redirect.
    void CancelAttempt() override;
    void SetTokenAndUser(const AuthorizationToken& token) override;

    /// Each read takes the list anew, or from the cache when asked, and keeps only the accounts of the environment
    /// named, whatever read filled the cache.
    SharedLoginUsersList GetUsersFromSharedKeystore(bool clearCache, bool validUsersOnly,
                                                    const std::string& backendEnvironment) override;
    Engine::Task<> AddUserToSharedKeystore(SharedLoginUser userToAdd, bool skipValidation) override;
    Engine::Task<> RemoveUserFromSharedKeystore(std::string uuid) override;
    /// Empties the cache too.
    Engine::Task<> ClearSharedKeystore() override;

    /// Seconds that a change of the device's list tries again, a frame after another, while another app holds it.
    static constexpr double SharedListWaitLimit = 2;
    /// Seconds between the tries of a removal that waits for another app to let the list go.
    static constexpr double SharedListRetryPause = 0.5;

private:
    /// This app's hold of the device's list. It cannot be copied, so that no copy left in a finished task keeps the
    /// other apps out after the change.
    class SharedListHold {
    public:
        explicit SharedListHold(ISharedLoginStorage::Hold hold) : m_hold(std::move(hold)) {}
        SharedListHold(SharedListHold&&) noexcept = default;
        SharedListHold& operator=(SharedListHold&&) noexcept = default;
        SharedListHold(const SharedListHold&) = delete;
        SharedListHold& operator=(const SharedListHold&) = delete;
        ~SharedListHold() = default;

    private:
        ISharedLoginStorage::Hold m_hold;
    };

    void SetAuthenticator();
    void ClearLocalLoginState();
    Engine::Task<> SynchronizeBeforeLogout(std::vector<Brimlo::Profiles::ProfilePtr> profiles,
                                           Engine::CancellationToken cancellation);
    void DestroyLocalSaveData(const std::vector<Brimlo::Profiles::ProfilePtr>& profiles);
    /// Ends holding the device's list, or with none when another app holds it past `SharedListWaitLimit`. No frame
    /// waits for the other app.
    Engine::Task<std::optional<SharedListHold>> HoldSharedList();
    /// `locked` when the caller holds the list; a damaged list is replaced only while this app holds it. The accounts
    /// whose removal waits for another app are left out.
    SharedLoginUsersList ReadSharedList(bool locked);
    /// Also makes the removals that waited.
    void SaveSharedList(const SharedLoginUsersList& list);
    /// Takes the list as soon as the other app lets it go, and makes the removals that waited for it.
    static Engine::Task<> FinishWaitingRemovals(Engine::TaskScope& scope, LoginAccessController& self);
    Brimlo::Browser::IBrowser& Browser() const;

    OAuthSettings m_settings;
    std::shared_ptr<OAuth::IOAuthManager> m_oAuthManager;
    std::shared_ptr<ISharedLoginStorage> m_sharedLoginStorage;
    std::shared_ptr<Brimlo::Profiles::Synchronization::ISyncProfileManager> m_profileManager;
    std::shared_ptr<Session> m_session;
    std::shared_ptr<ProfileStateManagerFactory> m_profileStateManagerFactory;
    bool m_bypassSharedLoginStorage;
    std::shared_ptr<Brimlo::Browser::IBrowser> m_browser;

    HeaderParameters m_additionalHeaders;
    std::optional<AuthorizationToken> m_currentToken;
    std::optional<std::string> m_lastLoggedInUserId;
    std::string m_previousUserID;
    bool m_previousUserWasStubUser = false;
    std::unique_ptr<BrimloAuthenticator> m_authenticator;
    bool m_authenticationInProgress = false;
    bool m_authenticationAttempt = false;
    std::optional<Engine::CancellationTokenSource> m_attemptCancellation;
    std::optional<SharedLoginUsersList> m_cachedSharedUsersList;
    /// Accounts signed out here that are still in the device's list, since another app held it.
    std::set<std::string> m_waitingRemovals;
    /// Counts the sign-outs, so that what was asked for before one can tell that its session is gone.
    int m_signOuts = 0;

    Engine::Event<IAuthenticator*> m_authenticatorSet;
    Engine::Event<const std::optional<std::string>&> m_currentUserChanged;
    Engine::Event<const AuthorizationToken&> m_successfulAuthentication;
    Engine::Event<const std::string&> m_failedAuthentication;
    Engine::Event<const std::string&> m_failedGetUserInfo;
    Engine::Event<> m_attemptComplete;
    Engine::Event<> m_cancelLogin;
    std::optional<Engine::Task<>> m_finishingRemovals;
    /// The removals that wait for the list end with the controller.
    Engine::TaskScope m_waitingChanges;
};

} // namespace Family::Login
