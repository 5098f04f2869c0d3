#pragma once

#include "engine/scenes/scene.h"
#include "engine/tasks/task_scope.h"
#include "engine/ui/controls.h"
#include "family/login/login_dialogs.h"
#include "family/login/shared_login.h"
#include "family/session/authorization_token.h"

#include <functional>

namespace Family {

class BrimloFamilyManager;

/// What the web login starts with, and where the login menu is meant to take the family.
struct LoginScreenLaunchData {
    enum class Actions { Login = 0, Signup = 1, ChooseSignupLoginOrSkip = 2, SharedLoginOnly = 3 };

    Actions Action = Actions::Login;
    /// Asks the page for the user's credentials even when the browser still holds a session.
    bool IgnoreBrowserLoginCookie = false;
};

std::string NameOf(LoginScreenLaunchData::Actions action);

/// Why the login menu was opened, and what follows it. Exactly one of the two callbacks runs.
struct LoginMenuLaunch {
    LoginScreenLaunchData::Actions destination = LoginScreenLaunchData::Actions::ChooseSignupLoginOrSkip;
    bool skipSharedLogin = false;
    bool skipWebLogin = false;
    std::function<void()> onLoginSuccess;
    std::function<void()> onLoginFailed;
};

/// The part of the login menu's screen that offers, one by one, the accounts of the maker's apps on this device:
/// "continue as" or "use another account". It ends true only when the family signed in with one of them.
class SharedLoginScreenViewController : public Engine::Component {
public:
    struct Parts {
        Engine::Control panel;
        Engine::Text loggedInLabel;
        Engine::Text username;
        Engine::Button continueButton;
        Engine::Button dontUseAccountButton;
    };

    SharedLoginScreenViewController(BrimloFamilyManager& manager, Parts parts);

    /// Completes with `CompletedBySelectingUser`.
    Engine::Task<bool> Launch(bool clearCache);

private:
    void ShowNextUserIfAvailable();
    std::optional<SharedLoginUser> GetNextUser();
    void OnDontUseAccountClick();
    Engine::Task<> Continue();
    void Complete(bool completedBySelectingUser);
    void ToggleButtons(bool active) const;
    void LogEvent(const char* name) const;

    BrimloFamilyManager& m_manager;
    Parts m_parts;
    std::vector<SharedLoginUser> m_sharedUsers;
    std::size_t m_userIndex = 0;
    std::vector<std::string> m_usedUpUserIDs;
    std::optional<SharedLoginUser> m_selectedUser;
    std::optional<Engine::TaskSource<bool>> m_completion;
    std::vector<Engine::Subscription> m_clicks;
    std::optional<Engine::Task<>> m_continuing;
};

/// The part of the login menu's screen that signs a family in on the maker's web login or sign-up page in the browser,
/// with a parent's choice first when asked. It ends once a sign-in has gone through the login service, or when the
/// parent skips or, on a desktop, cancels a login or sign-up asked for by name.
class LoginScreenViewController : public Engine::Component {
public:
    /// Seconds before the browser opens, and before a desktop offers to cancel a page that it cannot close.
    static constexpr double BrowserDelay = 0.7;
    static constexpr double CancelDelay = 4;

    struct Parts {
        Engine::Control panel;
        Engine::Text message;
        Engine::Control spinner;
        Engine::Button retryButton;
        Engine::Button cancelButton;
    };

    LoginScreenViewController(BrimloFamilyManager& manager, Parts parts);
    ~LoginScreenViewController() override;

    Engine::Task<> Launch(LoginScreenLaunchData launchData);

    /// The page's address for a login or a sign-up, from the endpoint, the app, its language and a stub account.
    static std::string WebLoginUrl(const BrimloFamilyManager& manager, bool signUp, bool ignoreBrowserLoginCookie);

private:
    void ShowOptionsOrForceLogin();
    Engine::Task<> TurnAndShowOptions();
    Engine::Task<> AskChoices();
    void Attempt(bool signUp);
    void LaunchBrowser(bool signUp);
    void OnSuccessfulBrowserAuthentication(const AuthorizationToken& token);
    Engine::Task<> LoginWithBrowserToken(AuthorizationToken token);
    void OnAuthenticationError(const std::string& message);
    void OnCancelLoginClick();
    void Complete();
    void ShowError(const std::string& message);
    void HideAll() const;
    Engine::Task<> ShowCancelLater(Engine::CancellationToken cancellation);
    void LogEvent(const std::string& name, const std::string& action = {}) const;

    BrimloFamilyManager& m_manager;
    Parts m_parts;
    LoginScreenLaunchData m_launchData;
    std::string m_authenticationAction;
    bool m_browserIsVisible = false;
    std::optional<Engine::TaskSource<>> m_completion;
    std::vector<Engine::Subscription> m_subscriptions;
    Engine::CancellationTokenSource m_pending;
    std::optional<Engine::Task<>> m_running;
};

/// The login menu: the shared-login screen unless skipped, then the web login unless skipped or not needed, and
/// exactly one callback at the end: success when a real account is signed in, failure otherwise.
class BrimloFamilyLoginMenuController : public Engine::Component {
public:
    BrimloFamilyLoginMenuController(BrimloFamilyManager& manager, const Engine::Control& loading,
                                    SharedLoginScreenViewController& sharedLogin, LoginScreenViewController& webLogin);

    /// Throws `ArgumentException` when both screens are to be skipped.
    void Initialize(LoginMenuLaunch launch);

private:
    Engine::Task<> LaunchSharedLoginScreen();
    Engine::Task<> LaunchWebLoginScreen();
    void LoginComplete();
    void OnLoginSuccess();
    void OnLoginFailed();
    bool SignedInAsRealUser() const;

    BrimloFamilyManager& m_manager;
    Engine::Control m_loading;
    SharedLoginScreenViewController& m_sharedLogin;
    LoginScreenViewController& m_webLogin;
    LoginMenuLaunch m_launch;
    std::optional<Engine::Task<>> m_running;
};

namespace LoginMenu {
inline constexpr const char* SceneName = "BrimloFamilyLoginMenu";
inline constexpr const char* Screen = "Screens/Family/LoginMenu";

/// Loads the login menu over the current scene, which stays below it for its callbacks, and starts it with the launch.
/// The next scene that the callbacks load in place of all others takes it away.
Engine::Task<> GoToBrimloFamilyLoginMenu(BrimloFamilyManager& manager, LoginMenuLaunch launch);
/// The failure callback of a menu opened from a screen that goes on with the family's account. A sign-in that failed
/// after its account had taken the anonymous account's place has signed out with it: with nobody signed in, the launch
/// runs again, as after a logout, and signs the device's anonymous account back in; otherwise `onLoginFailed` runs.
std::function<void()> UnlessSignedOut(std::function<void()> onLoginFailed);
Engine::SceneDefinition Definition();
/// The screen and its three controllers on the object; the menu starts with `Initialize`.
BrimloFamilyLoginMenuController& Build(Engine::SceneObject& object, BrimloFamilyManager& manager);
std::vector<Engine::ScreenContract> ScreenContracts();
} // namespace LoginMenu

} // namespace Family
