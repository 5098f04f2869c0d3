#pragma once

#include "engine/errors.h"
#include "engine/event.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/login/shared_login.h"
#include "family/session/authorization_token.h"
#include "family/session/session.h"
#include "profiles/model/profile_manager_state.h"

#include <functional>

namespace Family {

class BrimloFamilyManager;

/// A sign-in that failed. The error dialog shows its message when it is meant for the user, and offers "retry" when
/// trying again may help.
class LoginException : public Engine::NamedException<"LoginException"> {
public:
    LoginException(const std::string& message, bool exposeMessageToUser, bool retryable,
                   std::exception_ptr inner = nullptr)
        : NamedException(message, std::move(inner)), ExposeMessageToUser(exposeMessageToUser), Retryable(retryable)
    {}

    bool ExposeMessageToUser;
    bool Retryable;
};

/// A sign-in asked for in a state that does not allow it.
using InvalidLoginOperationException =
    Engine::NamedException<"InvalidLoginOperationException", Engine::InvalidOperationException>;

/// The account's entry in the device-wide list, from its user data and sign-in material.
SharedLoginUser GetSharedLoginUserFromUserData(const UserData& userData, const AuthorizationToken& token,
                                               const std::string& idToken, const std::string& deviceSecret,
                                               const std::string& environment);

/// Turns every way of getting a token (a new anonymous account, an account of the device-wide list, the browser) into
/// one signed-in state: the token in the controller, the account in the saved session, its profiles, its entry in the
/// device-wide list, and analytics. A failed sign-in shows one error dialog.
class LoginService {
public:
    /// Needs the manager's login access controller, session and profiles.
    explicit LoginService(BrimloFamilyManager& manager);

    /// Fails at once with `InvalidLoginOperationException` while signed in, unless `bypassLoginCheck`, and offline.
    Engine::Task<> CreateStubUser(Engine::CancellationToken cancellation, bool bypassLoginCheck);
    /// A stub account may be replaced; another account may not.
    Engine::Task<> LoginWithSharedLoginUser(SharedLoginUser user, Engine::CancellationToken cancellation);
    Engine::Task<> LoginWithBrowserToken(AuthorizationToken token, Engine::CancellationToken cancellation);
    /// Signs the current account in again with its token: the controller's, or the saved session's. A failure that
    /// leaves the account signed in, such as a server out of reach, is not told here: the caller offers its retry.
    Engine::Task<> RefreshLogin();
    Engine::Task<> RefreshUserData(Engine::CancellationToken cancellation = {});

    const std::string& AuthenticationAction() const { return m_authenticationAction; }
    const std::string& AuthenticationSource() const { return m_authenticationSource; }

private:
    using Retry = std::function<Engine::Task<>()>;
    /// Who tells the user of a failed sign-in that leaves the account signed in.
    enum class KeptSessionFailure { Told, LeftToCaller };

    Engine::Task<> SignInWithBrowserToken(AuthorizationToken token, Engine::CancellationToken cancellation,
                                          KeptSessionFailure keptSessionFailure);

    Engine::Task<> ContinueLogin(AuthorizationToken token, Engine::CancellationToken cancellation);
    /// Adds the account to the device's list for the maker's other apps; while another app holds the list, the
    /// parent may try again or go on without it.
    Engine::Task<> ShareLogin(SharedLoginUser user);
    /// The account's entry in this backend's part of the device's list.
    std::optional<SharedLoginUser> SharedLoginEntryOf(const std::string& uuid) const;
    Engine::Task<> GetUserData();
    Engine::Task<> SynchronizeProfiles(Engine::CancellationToken cancellation);
    /// Signs out, tells the user, and tries once more when the failure allows it. A retry that succeeds ends it
    /// normally; otherwise the failure is thrown.
    Engine::Task<> HandleFailedLogin(std::string context, std::exception_ptr error, Retry retry,
                                     KeptSessionFailure keptSessionFailure = KeptSessionFailure::Told);
    /// Brings back the anonymous family that the account of a sign-in which failed and was signed out had displaced.
    void RestoreTheAnonymousFamily(const std::optional<std::string>& failedAccount);
    void ShowSpinner(bool visible) const;
    void RequireInternet(const char* operation) const;
    void LogAuthenticationEvent(const std::string& name, bool withSource) const;

    BrimloFamilyManager& m_manager;
    std::string m_authenticationAction;
    std::string m_authenticationSource;
    /// The account of a sign-in that failed half way and was undone here: it never was this app's account, so the
    /// next sign-in leaves its entry in the device's list, which the maker's other apps still use.
    std::string m_undoneAccount;
    /// The anonymous account and its children, as they were when another account took their place on the device, until
    /// that account's sign-in is whole.
    struct AnonymousFamily {
        SessionData session;
        Brimlo::Profiles::Storage::ProfileManagerState children;
        std::string displacedBy;
    };
    std::optional<AnonymousFamily> m_displaced;
    Engine::Subscription m_userChanged;
};

} // namespace Family
