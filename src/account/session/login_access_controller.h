#pragma once

#include "account/backend/backend_service.h"
#include "account/signin/oauth_manager_interface.h"
#include "engine/event.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_scope.h"
#include "foundation/platform/browser.h"
#include "foundation/storage/data_storage.h"

#include <memory>
#include <optional>

namespace Account::LoginAccess {

using UserInfoPtr = std::shared_ptr<Backend::UserBackend::IUserInfo>;
/// Told the signed-in user, or null after a sign-out.
using LoginAccessUserCallback = std::function<void(const UserInfoPtr&)>;

/// The failure of a sign-in, a refresh or a sign-out; its inner exception is the cause.
using LoginAccessException = Engine::NamedException<"LoginAccessException">;

/// The one login session of the account host: who is signed in, with the token that proves it. Every screen,
/// synchroniser and menu of the host talks to it.
class ILoginAccessController {
public:
    virtual ~ILoginAccessController() = default;

    virtual const Engine::Event<const UserInfoPtr&>& OnCurrentUserChanged() const = 0;
    virtual UserInfoPtr CurrentUser() const = 0;
    virtual bool LoggedIn() const = 0;
    virtual bool LoggingIn() const = 0;
    /// No token, or one that has expired, whoever is signed in.
    virtual bool SessionExpired() const = 0;
    /// Refreshes the token and the user's record. A failure keeps the session; whether it should end is the caller's
    /// to judge from the inner exception (`OAuth::EndsTheSession`).
    virtual Engine::Task<UserInfoPtr> RefreshSession(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<UserInfoPtr> Login(Engine::CancellationToken cancellation) = 0;
    /// Gives the user who was signed out. `forceLogout` is for the variants that synchronise first.
    virtual Engine::Task<UserInfoPtr> Logout(Engine::CancellationToken cancellation, bool forceLogout) = 0;
    /// Restores the saved session. Throws when the saved text cannot be read.
    virtual void LoadSession() = 0;
};

/// The session as it is saved: a stored format, which is read back by the next run.
struct LoginAccessState {
    std::optional<Backend::OAuth::AuthorizationToken> token;
    UserInfoPtr userInfo;
};

/// `{"token": ..., "userInfo": {"$type": ..., fields}}`, with the record's class named as the saved sessions have
/// always named it, so that reading gives back a student or a teacher.
Engine::Json ToJson(const LoginAccessState& state);
/// Throws `FormatException` for text of another form, and for a record of a class that it does not know.
LoginAccessState LoginAccessStateFromJson(const Engine::Json& json);

struct LoginAccessControllerSettings {
    /// Whether a sign-out inside the editor opens the page that ends the browser's session. The program never runs
    /// inside one, so it is kept only for the settings that carry it.
    bool sessionDestructionOnEditor = false;
};

/// The session over the OAuth manager, which holds the token, and the user service, which knows who it is for.
/// A refreshed token and a sign-out reach the disk at once, not only with the store's next save: a program killed
/// after a refresh would keep a refresh token that a server which hands out new ones has already spent, and one
/// killed after a sign-out would start signed in. A sign-in's session is written with the store's next save, which
/// also holds the profile that the login scene gives the pupil after it.
class LoginAccessController : public ILoginAccessController, public Engine::TaskScope {
public:
    static constexpr const char* SaveKey = "LoginAccess.Save";

    using Settings = LoginAccessControllerSettings;

    /// The user service must also be an `IAuthenticable`: the controller gives it the signer of the session.
    LoginAccessController(Backend::OAuth::IOAuthManager& oAuthManager,
                          Backend::IUserService<Backend::UserBackend::IUserInfo>& userService,
                          Yarv::Persistence::IFullDataStorage& dataStorage, Settings settings = {},
                          Brimlo::Browser::IBrowser* browser = nullptr);
    ~LoginAccessController() override;

    const Engine::Event<const UserInfoPtr&>& OnCurrentUserChanged() const override { return m_currentUserChanged; }
    UserInfoPtr CurrentUser() const override { return m_currentUser; }
    bool LoggedIn() const override { return m_currentUser != nullptr; }
    bool LoggingIn() const override { return m_loggingIn; }
    bool SessionExpired() const override;
    Engine::Task<UserInfoPtr> RefreshSession(Engine::CancellationToken cancellation) override;
    /// Fails at once while another sign-in waits, which goes on. A sign-in cancelled or followed by a sign-out
    /// before it ends installs nothing.
    Engine::Task<UserInfoPtr> Login(Engine::CancellationToken cancellation) override;
    /// Clears the token too, so that nothing signs a request in the old user's name, and drops what a sign-in or a
    /// refresh still on its way brings.
    Engine::Task<UserInfoPtr> Logout(Engine::CancellationToken cancellation, bool forceLogout) override;
    void LoadSession() override;

private:
    Engine::Task<UserInfoPtr> RunLogin(long signOuts, long attempt, Engine::CancellationToken cancellation);
    /// Saves the session with the token that a refresh has just made current, before its user is asked for: a server
    /// that hands out a new refresh token may refuse the old one at the next start.
    void SaveRefreshedToken(Backend::OAuth::OAuthOperation operation);
    void Save();
    /// Has the store written in the background, whole as it always writes; a failure is logged, and the store's next
    /// save tries again.
    Engine::Task<> WriteSession();
    Engine::Task<UserInfoPtr> RunRefresh(long signOuts, Engine::CancellationToken cancellation);
    void SetAuthenticator();
    void SetUser(UserInfoPtr user);
    /// Once a token is held: signs with it and asks the backend who holds it, unless that is no longer wanted.
    static Engine::Task<UserInfoPtr> KeepTheTokensUser(LoginAccessController* self,
                                                       Engine::CancellationToken cancellation,
                                                       std::function<void()> stillWanted);
    void EndBrowserSession() const;
    Glimmerax::IAuthenticable& Authenticable() const;

    Engine::Event<const UserInfoPtr&> m_currentUserChanged;
    Backend::OAuth::IOAuthManager& m_oAuthManager;
    Backend::IUserService<Backend::UserBackend::IUserInfo>& m_userService;
    Yarv::Persistence::IFullDataStorage& m_dataStorage;
    Settings m_settings;
    Brimlo::Browser::IBrowser* m_browser;
    UserInfoPtr m_currentUser;
    std::unique_ptr<Glimmerax::IAuthenticator> m_oAuthenticator;
    bool m_userServiceNeedsAuthenticatorDisposal = false;
    bool m_loggingIn = false;
    /// What a sign-in or a refresh brings after a sign-out that came later than its start is dropped.
    long m_signOuts = 0;
    /// The running sign-in; a cancelled one is no longer it, so that what it brings is dropped.
    long m_loginAttempt = 0;
    /// The sign-in whose token is current while the backend has not yet named its user, or 0. Its token is saved
    /// only with that user, and no refresh runs meanwhile.
    long m_signInTokenAwaitsItsUser = 0;
    /// Counts the sign-ins' tokens that arrived: a refresh that began before one installs nothing.
    long m_signInTokens = 0;
    Engine::Subscription m_tokenReady;
};

namespace LoginAccessControllerExtensions {

bool LoggedInAndSessionValid(const ILoginAccessController& controller);
/// The current user when the session is valid, a refresh when it has expired, and `LoginException` "No session to
/// refresh" when nobody is signed in.
Engine::Task<UserInfoPtr> CheckOrRefreshSession(ILoginAccessController& controller,
                                                Engine::CancellationToken cancellation);

} // namespace LoginAccessControllerExtensions

} // namespace Account::LoginAccess
