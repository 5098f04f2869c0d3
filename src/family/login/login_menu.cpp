/*
 * Runs the login menu as a scene: it offers the device's shared accounts one after another, falls
 * back to the web login in the browser, and ends by calling the launch's success or failure
 * callback. GoToBrimloFamilyLoginMenu parks the launch in a static slot, and the scene's build
 * step takes it out and passes it to Initialize. The two screen controllers report back through
 * task sources that the menu controller awaits. The web screen's task carries no value, so the
 * menu reads the result from the login access controller and the session. The current step of the
 * menu and of the web screen is held in m_running.
 */
#include "family/login/login_menu.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"
#include "family/gates/internet_gate.h"
#include "family/localisation/localization_provider.h"
#include "family/login/login_service.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/service/url_parts.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/views/spinner.h"

#include <fmt/format.h>

namespace Family {

using namespace Engine;
using Actions = LoginScreenLaunchData::Actions;

namespace {

// The names by which Build finds the controls on the screen. ScreenContracts lists the same
// constants, so a part that is added or renamed has to change in both places and in the screen
// itself.
constexpr ScreenPart<Control> LoadingPart{"loading"};
constexpr ScreenPart<Control> SharedPanelPart{"sharedLogin"};
constexpr ScreenPart<Engine::Text> LoggedInLabelPart{"loggedInLabel"};
constexpr ScreenPart<Engine::Text> UsernamePart{"username"};
constexpr ScreenPart<Button> ContinuePart{"continueButton"};
constexpr ScreenPart<Button> DontUseAccountPart{"dontUseAccountButton"};
constexpr ScreenPart<Control> WebPanelPart{"webLogin"};
constexpr ScreenPart<Engine::Text> MessagePart{"message"};
constexpr ScreenPart<Control> WebSpinnerPart{"webSpinner"};
constexpr ScreenPart<Button> RetryPart{"retryButton"};
constexpr ScreenPart<Button> CancelPart{"cancelButton"};

/// Waits for the next launch of the login menu's scene.
std::optional<LoginMenuLaunch>& PendingLaunch()
{
    // A function-local static outlives the scene being replaced, which is what carries the launch
    // from the caller to the new scene.
    static std::optional<LoginMenuLaunch> pending;
    return pending;
}

// A key without a translation is shown as the key itself, so a label is not left blank by a
// missing text.
std::string TextOf(const BrimloFamilyManager& manager, const char* key)
{
    return manager.LocalizeText(key).value_or(key);
}

} // namespace

std::string NameOf(Actions action)
{
    switch (action) {
    case Actions::Login: return "Login";
    case Actions::Signup: return "Signup";
    case Actions::ChooseSignupLoginOrSkip: return "ChooseSignupLoginOrSkip";
    case Actions::SharedLoginOnly: return "SharedLoginOnly";
    }
    // Reached only by a value outside the enum, such as one cast from an integer: 7 gives "7".
    return std::to_string(static_cast<int>(action));
}

// ---- The accounts of the device ----

SharedLoginScreenViewController::SharedLoginScreenViewController(BrimloFamilyManager& manager, Parts parts)
    : m_manager(manager), m_parts(std::move(parts))
{
    m_parts.panel.SetVisible(false);
    m_parts.loggedInLabel.SetValue(TextOf(manager, "login_shared_signed_in_as"));
    m_parts.continueButton.SetCaption(TextOf(manager, "login_shared_continue"));
    m_parts.dontUseAccountButton.SetCaption(TextOf(manager, "login_shared_other_account"));
    m_clicks.push_back(m_parts.continueButton.OnClick([this] {
        // A click counts only while an account is on offer and no earlier sign-in is still
        // running; otherwise the assignment would replace the task of a sign-in in progress.
        if (m_selectedUser && (!m_continuing || m_continuing->IsDone()))
            m_continuing = Continue();
    }));
    m_clicks.push_back(m_parts.dontUseAccountButton.OnClick([this] { OnDontUseAccountClick(); }));
}

void SharedLoginScreenViewController::LogEvent(const char* name) const
{
    Log::Info(name);
    if (m_manager.Analytics)
        m_manager.Analytics->LogEvent(name);
}

void SharedLoginScreenViewController::ToggleButtons(bool active) const
{
    m_parts.continueButton.SetVisible(active);
    m_parts.dontUseAccountButton.SetVisible(active);
}

// Returns a task that Complete fulfils later, from a click or a finished sign-in. With no accounts
// to offer it is already complete, with false, when it is returned. The task source therefore has
// to exist before anything here can call Complete.
Task<bool> SharedLoginScreenViewController::Launch(bool clearCache)
{
    m_completion.emplace();
    const auto completion = m_completion->GetTask();
    auto& controller = *m_manager.LoginAccessController;
    const auto list = controller.GetUsersFromSharedKeystore(clearCache, true,
                                                            NameOf(m_manager.GetBackendSettings().backendEnvironment));
    // The real account that is signed in already counts as used up, so it is not offered again. An
    // anonymous stub account is not excluded this way, as signing in over it is allowed.
    if (controller.LoggedIn() && !controller.CurrentUserIsStubUser())
        if (const auto current = controller.LastLoggedInUserId())
            m_usedUpUserIDs.push_back(*current);
    // An account that is no longer offered is skipped one by one, so that none that can still be used is hidden.
    if (list.users.empty()) {
        Log::Info("SharedLoginScreenViewController found no shared users");
        Complete(false);
    } else {
        // Only list.users is offered; the stub accounts that the keystore returns separately in
        // stubUsers are left out.
        m_sharedUsers = list.users;
        LogEvent("Reach Shared Login");
        ShowNextUserIfAvailable();
    }
    return completion;
}

// Shows the account at or after m_userIndex that has not been used up, or ends the screen with
// false when none is left. Callers move the index on first, once the account shown before has been
// declined or has failed.
void SharedLoginScreenViewController::ShowNextUserIfAvailable()
{
    Log::Info(fmt::format("ShowNextUserIfAvailable userIndex:{}", m_userIndex));
    m_selectedUser = GetNextUser();
    if (!m_selectedUser) {
        Log::Info("ShowNextUserIfAvailable no more available users to display");
        LogEvent("Shared Authentication Complete Without Logging In");
        Complete(false);
        return;
    }
    m_parts.panel.SetVisible(true);
    // An account without a display name is shown by its username.
    m_parts.username.SetValue(m_selectedUser->name.empty() ? m_selectedUser->username : m_selectedUser->name);
    ToggleButtons(true);
    // Marked as used up as soon as it is shown, so a second entry with the same uuid is passed
    // over later.
    m_usedUpUserIDs.push_back(m_selectedUser->uuid);
}

// Leaves m_userIndex on the account it returns, not after it. With accounts A, B and C and B used
// up, index 0 gives A; after a skip the index is 1, B is passed over, and C is returned with the
// index at 2. The next skip makes it 3, which ends the list.
std::optional<SharedLoginUser> SharedLoginScreenViewController::GetNextUser()
{
    for (; m_userIndex < m_sharedUsers.size(); ++m_userIndex)
        if (std::ranges::count(m_usedUpUserIDs, m_sharedUsers[m_userIndex].uuid) == 0)
            return m_sharedUsers[m_userIndex];
    return std::nullopt;
}

void SharedLoginScreenViewController::OnDontUseAccountClick()
{
    LogEvent("Shared Authentication Skip Account");
    ++m_userIndex;
    ShowNextUserIfAvailable();
}

// Signs in with the account on show and ends the screen with true, or moves on to the next
// account. The click handler has checked that m_selectedUser is set, so it can be dereferenced
// here.
Task<> SharedLoginScreenViewController::Continue()
{
    LogEvent("Shared Authentication Continue");
    // Hidden for the whole sign-in, so that "use another account" cannot move the index while this
    // coroutine still relies on the selected account. ShowNextUserIfAvailable shows the buttons
    // again.
    ToggleButtons(false);
    // Settle turns a thrown failure into an outcome, so a failed account leads to the next one and
    // does not end the coroutine.
    const auto outcome =
        co_await Settle(m_manager.loginService->LoginWithSharedLoginUser(*m_selectedUser, CancellationToken{}));
    // A sign-in that reached the account and failed after it, such as at reading the children, leaves the family
    // signed in as that account, which counts as chosen: the next account offered would sign in over it.
    auto& controller = *m_manager.LoginAccessController;
    if (outcome.Succeeded() || (controller.LoggedIn() && !controller.CurrentUserIsStubUser() &&
                                controller.LastLoggedInUserId() == m_selectedUser->uuid)) {
        Complete(true);
        co_return;
    }
    ++m_userIndex;
    ShowNextUserIfAvailable();
}

void SharedLoginScreenViewController::Complete(bool completedBySelectingUser)
{
    m_parts.panel.SetVisible(false);
    // A task source takes one result, so a repeated call only hides the panel.
    if (m_completion && !m_completion->GetTask().IsDone())
        m_completion->SetResult(completedBySelectingUser);
}

// ---- The web login ----

LoginScreenViewController::LoginScreenViewController(BrimloFamilyManager& manager, Parts parts)
    : m_manager(manager), m_parts(std::move(parts))
{
    m_parts.panel.SetVisible(false);
    m_parts.retryButton.SetCaption(TextOf(manager, "retry"));
    m_parts.cancelButton.SetCaption(TextOf(manager, "cancel"));
    HideAll();
}

// The coroutines of this screen use its members after their waits, so the wait for the cancel
// button is cancelled before the object goes away.
LoginScreenViewController::~LoginScreenViewController()
{
    m_pending.Cancel();
    EndTasks();
}

void LoginScreenViewController::LogEvent(const std::string& name, const std::string& action) const
{
    if (!m_manager.Analytics)
        return;
    if (action.empty())
        m_manager.Analytics->LogEvent(name);
    else
        m_manager.Analytics->LogEvent(name, {{"authentication_action", action}});
}

// Clears the contents but leaves the panel itself visible; Complete is what hides the panel.
void LoginScreenViewController::HideAll() const
{
    m_parts.message.SetVisible(false);
    m_parts.spinner.SetVisible(false);
    m_parts.retryButton.SetVisible(false);
    m_parts.cancelButton.SetVisible(false);
}

// Appends each parameter with a leading "&", so the configured endpoints must already contain a
// query. A login with the cookie ignored and the locale "de" gives the endpoint, then appName,
// appVersion, "&lang=de" and "&prompt=login". An empty locale or "en" adds no language, and a
// missing provider counts as "en".
std::string LoginScreenViewController::WebLoginUrl(const BrimloFamilyManager& manager, bool signUp,
                                                   bool ignoreBrowserLoginCookie)
{
    const auto& backend = manager.GetBackendSettings();
    std::string url = (signUp ? backend.signupEndPoint : backend.loginEndPoint) +
                      "&appName=" + UrlParts::QueryValue(manager.Settings->brimloAppName) +
                      "&appVersion=" + UrlParts::QueryValue(Application::Version());
    const std::string language = manager.LocalizationProvider ? manager.LocalizationProvider->Locale() : "en";
    if (!language.empty() && language != "en")
        url += "&lang=" + UrlParts::QueryValue(language);
    // Only a login gets the prompt, and the search keeps it from appearing twice when the
    // configured endpoint already has it.
    if (!signUp && ignoreBrowserLoginCookie && url.find("&prompt=login") == std::string::npos)
        url += "&prompt=login";
    const auto& data = manager.session->Data;
    // The page turns the anonymous account into the real one; it needs the account's token for that.
    if (data.IsStubUser() && data.token)
        url += "&stubUser=true&stubUserId=" + UrlParts::QueryValue(data.UserId().value_or("")) +
               "&stubUserToken=" + UrlParts::QueryValue(data.token->access_token);
    return url;
}

// The returned task completes through Complete, whether by a sign-in, a skip or a cancel, so its
// completion alone does not mean that somebody signed in.
Task<> LoginScreenViewController::Launch(LoginScreenLaunchData launchData)
{
    m_completion.emplace();
    const auto completion = m_completion->GetTask();
    // Dropping the subscriptions of an earlier launch keeps one event or click from being handled
    // twice.
    m_subscriptions.clear();
    auto& controller = *m_manager.LoginAccessController;
    m_subscriptions.push_back(controller.OnSuccessfulAuthentication().Subscribe(
        [this](const AuthorizationToken& token) { OnSuccessfulBrowserAuthentication(token); }));
    m_subscriptions.push_back(controller.OnFailedAuthentication().Subscribe(
        [this](const std::string& text) { OnAuthenticationError(text); }));
    m_subscriptions.push_back(m_parts.cancelButton.OnClick([this] { OnCancelLoginClick(); }));
    m_subscriptions.push_back(m_parts.retryButton.OnClick([this] {
        HideAll();
        ShowOptionsOrForceLogin();
    }));
    Log::Info(fmt::format("LoginScreenViewController launch  UseFullScreenBrowser:{}",
                          m_manager.GetBackendSettings().UseFullScreenBrowser() ? "True" : "False"));
    // Has to be stored before ShowOptionsOrForceLogin, which chooses its path from the action;
    // retry and cancel read it again later.
    m_launchData = launchData;
    Log::Info("LoginScreenViewController SetupLogin,   loginScreenLaunchData.Action:" + NameOf(launchData.Action));
    m_parts.panel.SetVisible(true);
    ShowOptionsOrForceLogin();
    return completion;
}

// The common way into an attempt, used by the first launch, by retry, after a failed sign-in, and
// after a cancel when the choices were asked for. It starts over from the launch's action.
// Initialize marks the web login as skipped for SharedLoginOnly, so the menu does not reach the
// exception.
void LoginScreenViewController::ShowOptionsOrForceLogin()
{
    if (m_launchData.Action == Actions::SharedLoginOnly)
        throw InvalidOperationException{"You are not suppose to reach this view when SharedLoginOnly!"};
    m_running = TurnAndShowOptions();
}

Task<> LoginScreenViewController::TurnAndShowOptions()
{
    // The screen comes after the game or a menu held on its side: the page's waiting panel stands upright, the
    // choices take the screen as it is.
    auto* orientation = m_manager.screenOrientation.get();
    switch (m_launchData.Action) {
    case Actions::Login:
    case Actions::Signup:
        if (orientation)
            co_await orientation->ForcePortrait();
        Attempt(m_launchData.Action == Actions::Signup);
        break;
    case Actions::ChooseSignupLoginOrSkip:
        if (orientation)
            co_await orientation->AllowAny();
        co_await AskChoices();
        break;
    case Actions::SharedLoginOnly: break;
    }
}

// Asks up to two questions. Login or sign-up in the first goes straight to the attempt; skip leads
// to the benefits dialog, where a second skip ends the screen without a sign-in. Skip followed by
// SignUp, for example, calls Attempt(true).
Task<> LoginScreenViewController::AskChoices()
{
    auto& dialogs = *m_manager.UserDialogManager;
    const auto choice = co_await AuthenticationChoicesDialogExtension::RequestAuthenticationChoices(dialogs);
    if (m_manager.Analytics)
        m_manager.Analytics->LogEvent("Authentication Popup Choice", {{"choice:", static_cast<int>(choice)}});
    if (choice != AuthenticationChoicesDialogResult::Skip) {
        Attempt(choice == AuthenticationChoicesDialogResult::Signup);
        co_return;
    }
    const auto benefits = co_await AuthenticationBenefitsDialogExtension::RequestAuthenticationBenefits(dialogs);
    if (m_manager.Analytics)
        m_manager.Analytics->LogEvent("Authentication Benefits Popup Choice",
                                      {{"choice:", static_cast<int>(benefits)}});
    if (benefits == AuthenticationBenefitsDialogResult::Skip)
        Complete();
    else
        Attempt(benefits == AuthenticationBenefitsDialogResult::SignUp);
}

void LoginScreenViewController::Attempt(bool signUp)
{
    // Kept in a member because OnAuthenticationError reports the same action when the attempt
    // fails later.
    m_authenticationAction = signUp ? "Create Account" : "Log In";
    LogEvent("Authenticate Popup Choice", m_authenticationAction);
    if (m_manager.IsInternetReachable()) {
        // The screen and the flag are parameters, not captures: a coroutine copies its parameters
        // into its frame, while the captures would vanish with the temporary lambda at the end of
        // this statement, before the 0.7 second delay is over.
        m_running = [](LoginScreenViewController& screen, bool signUp) -> Task<> {
            co_await Delay(BrowserDelay);
            screen.LaunchBrowser(signUp);
        }(*this, signUp);
        return;
    }
    LogEvent("Authenticate No Connection Error");
    if (m_manager.internetGate)
        m_manager.internetGate->ShowNoConnectionPopup([this, signUp] { LaunchBrowser(signUp); }, false);
}

void LoginScreenViewController::LaunchBrowser(bool signUp)
{
    // Raised before the attempt starts, because OnSuccessfulBrowserAuthentication drops any token
    // that arrives while it is down.
    m_browserIsVisible = true;
    HideAll();
    m_parts.spinner.SetVisible(true);
    // A desktop's browser is another program, which the game can neither watch nor close: the parent may come back
    // without signing in, and is offered a way out.
    m_pending.Cancel();
    m_pending = {};
    if (!Device().Android()) {
        m_parts.message.SetValue(TextOf(m_manager, "login_browser_open"));
        m_parts.message.SetVisible(true);
        m_running = ShowCancelLater(m_pending.Token());
    }
    // Written before the attempt starts and rebuilt each time, since the locale or the stub
    // account's token may have changed. WebLoginUrl starts from the login or sign-up endpoint and
    // not from this field, so parameters do not pile up over repeated attempts.
    m_manager.GetBackendSettings().oauthSettings.authorizationEndpoint =
        WebLoginUrl(m_manager, signUp, m_launchData.IgnoreBrowserLoginCookie);
    Log::Guarded([this] { m_manager.LoginAccessController->AttemptAuthenticate(); });
}

// Shows the cancel button after four seconds. A sign-in, an error, a cancel or a new attempt
// cancels the token first, so the button does not appear over what follows.
Task<> LoginScreenViewController::ShowCancelLater(CancellationToken cancellation)
{
    co_await Delay(CancelDelay, cancellation);
    m_parts.cancelButton.SetVisible(true);
}

void LoginScreenViewController::OnSuccessfulBrowserAuthentication(const AuthorizationToken& token)
{
    // Lowered by a cancel, by an error and once a token has been taken, so a late or repeated
    // answer does not start another sign-in.
    if (!m_browserIsVisible)
        return;
    m_running = LoginWithBrowserToken(token);
}

// Takes the token by value: the event only lends a reference, which may be gone once the coroutine
// has waited.
Task<> LoginScreenViewController::LoginWithBrowserToken(AuthorizationToken token)
{
    Log::Info("LoginScreenViewController LoginWithBrowserToken");
    m_browserIsVisible = false;
    m_pending.Cancel();
    HideAll();
    m_parts.spinner.SetVisible(true);
    const auto outcome = co_await Settle(m_manager.loginService->LoginWithBrowserToken(token, {}));
    m_parts.spinner.SetVisible(false);
    // A failure told after the family's own account was signed in, such as its children's profiles out of reach,
    // does not ask it to sign in again.
    const auto& access = *m_manager.LoginAccessController;
    if (outcome.Succeeded() || (access.LoggedIn() && !access.CurrentUserIsStubUser())) {
        Complete();
        co_return;
    }
    Log::Exception(outcome.error);
    // Failures that went through the service's HandleFailedLogin have already been told in an
    // alert there, so the screen goes straight back to its start. For a plain login or sign-up
    // that means another attempt at the browser.
    ShowOptionsOrForceLogin();
}

// Ends the attempt and lowers the flag before showing the error, so a token that still arrives
// cannot sign in behind it. The detailed text goes to the log; the parent sees the localised
// "login_failed".
void LoginScreenViewController::OnAuthenticationError(const std::string& message)
{
    Log::Exception(Exception{"OnAuthenticationError:" + message});
    m_manager.LoginAccessController->CancelAttempt();
    m_browserIsVisible = false;
    LogEvent("Authenticate Error", m_authenticationAction);
    ShowError(TextOf(m_manager, "login_failed"));
}

void LoginScreenViewController::ShowError(const std::string& message)
{
    m_pending.Cancel();
    HideAll();
    m_parts.message.SetValue(message);
    m_parts.message.SetVisible(true);
    m_parts.retryButton.SetVisible(true);
    // Android gets only the retry button here. On other devices cancel is available at once,
    // without the four-second wait.
    m_parts.cancelButton.SetVisible(!Device().Android());
}

// Lowers the flag before cancelling the attempt, so an answer that crosses with the click is
// ignored.
void LoginScreenViewController::OnCancelLoginClick()
{
    m_browserIsVisible = false;
    m_pending.Cancel();
    HideAll();
    m_manager.LoginAccessController->CancelAttempt();
    // A login or a sign-up asked for by name has nothing else to offer: cancel ends the screen.
    if (m_launchData.Action == Actions::Login || m_launchData.Action == Actions::Signup)
        Complete();
    else
        ShowOptionsOrForceLogin();
}

// Unsubscribes before it sets the result, so that no event or click reaches this screen while the
// awaiting menu carries on. The result is set only once.
void LoginScreenViewController::Complete()
{
    m_pending.Cancel();
    HideAll();
    m_parts.panel.SetVisible(false);
    m_subscriptions.clear();
    if (m_completion && !m_completion->GetTask().IsDone())
        m_completion->SetResult();
}

// ---- The menu ----

BrimloFamilyLoginMenuController::BrimloFamilyLoginMenuController(BrimloFamilyManager& manager, const Control& loading,
                                                                 SharedLoginScreenViewController& sharedLogin,
                                                                 LoginScreenViewController& webLogin)
    : m_manager(manager), m_loading(loading), m_sharedLogin(sharedLogin), m_webLogin(webLogin)
{}

// Being logged in is not enough, since the anonymous stub account is logged in too.
bool BrimloFamilyLoginMenuController::SignedInAsRealUser() const
{
    return m_manager.LoginAccessController->LoggedIn() && !m_manager.session->Data.IsStubUser();
}

// Settles which screens run before starting one. SharedLoginOnly overrides both flags, so a launch
// with that destination and skipSharedLogin set still shows the shared login and does not throw.
// For the other destinations, skipping both throws before any screen starts, and neither callback
// runs.
void BrimloFamilyLoginMenuController::Initialize(LoginMenuLaunch launch)
{
    Log::Info("BrimloFamilyLoginMenuController loaded");
    m_launch = std::move(launch);
    Log::Info("BrimloFamilyLoginMenuController.GoToLogin");
    if (m_launch.destination == Actions::SharedLoginOnly) {
        m_launch.skipSharedLogin = false;
        m_launch.skipWebLogin = true;
    }
    if (m_launch.skipSharedLogin) {
        if (m_launch.skipWebLogin)
            throw ArgumentException{"Cannot skip shared login and web login!"};
        Log::Info("Going to web login");
        m_running = LaunchWebLoginScreen();
    } else {
        Log::Info("Going to shared login");
        m_running = LaunchSharedLoginScreen();
    }
}

Task<> BrimloFamilyLoginMenuController::LaunchSharedLoginScreen()
{
    Log::Info("Reach SharedLogin Screen");
    if (m_manager.Analytics)
        m_manager.Analytics->LogEvent("Reach SharedLogin Screen");
    m_loading.SetVisible(true);
    const auto selected = co_await Settle(m_sharedLogin.Launch(false));
    if (selected.error)
        Log::Exception(selected.error);
    // An error leaves no value and counts as nothing selected, so it leads on to the web login, or
    // to failure when that is skipped.
    const bool bySelecting = selected.value && *selected.value;
    Log::Info(fmt::format("Shared Login complete CompletedBySelectingUser: {} LoggedIn: {} IsStubUser: {} "
                          "SkipWebLogin: {}",
                          bySelecting, m_manager.LoginAccessController->LoggedIn(),
                          m_manager.session->Data.IsStubUser(), m_launch.skipWebLogin));
    // Both conditions are needed: a real account that was signed in before the menu opened does
    // not count as a choice made here. If the parent declines all accounts, the web login follows
    // unless it is skipped.
    if (bySelecting && SignedInAsRealUser()) {
        OnLoginSuccess();
    } else if (m_launch.skipWebLogin) {
        Log::Info("Login skipped.");
        OnLoginFailed();
    } else {
        m_running = LaunchWebLoginScreen();
    }
}

Task<> BrimloFamilyLoginMenuController::LaunchWebLoginScreen()
{
    Log::Info("Reach Login Screen");
    if (m_manager.Analytics)
        m_manager.Analytics->LogEvent("Reach Login Screen");
    m_loading.SetVisible(true);
    // The second value sets IgnoreBrowserLoginCookie, so a login page opened from this menu is
    // asked to prompt for credentials.
    const auto outcome = co_await Settle(m_webLogin.Launch({m_launch.destination, true}));
    if (outcome.error) {
        Log::Exception(outcome.error);
        OnLoginFailed();
        co_return;
    }
    LoginComplete();
}

// Judges by who is signed in now, because the web screen completes in the same way after a
// sign-in, a skip and a cancel.
void BrimloFamilyLoginMenuController::LoginComplete()
{
    Log::Info(fmt::format("LoginComplete LoggedIn: {} IsStubUser: {}", m_manager.LoginAccessController->LoggedIn(),
                          m_manager.session->Data.IsStubUser()));
    if (SignedInAsRealUser())
        OnLoginSuccess();
    else
        OnLoginFailed();
}

void BrimloFamilyLoginMenuController::OnLoginSuccess()
{
    Log::Info("BrimloFamilyLoginMenuController.OnLoginSuccess");
    // The loading part is hidden before the callback, which may load another scene in place of
    // this one. A launch may leave either callback empty.
    m_loading.SetVisible(false);
    if (m_launch.onLoginSuccess)
        m_launch.onLoginSuccess();
}

void BrimloFamilyLoginMenuController::OnLoginFailed()
{
    Log::Info("BrimloFamilyLoginMenuController.OnLoginFailed");
    m_loading.SetVisible(false);
    if (m_launch.onLoginFailed)
        m_launch.onLoginFailed();
}

namespace LoginMenu {

Task<> GoToBrimloFamilyLoginMenu(BrimloFamilyManager&, LoginMenuLaunch launch)
{
    // Stored before the load begins, as the scene's build function receives only the scene. A
    // second call before the scene is built would replace this launch.
    PendingLaunch() = std::move(launch);
    co_await Application::Services().Resolve<Glimmerax::SceneContexts::ISceneContextLoader>().LoadSceneAsync(
        SceneName, LoadSceneMode::Single, Glimmerax::SceneContexts::SceneContextRelationship::None);
}

std::function<void()> UnlessSignedOut(std::function<void()> onLoginFailed)
{
    return [onLoginFailed = std::move(onLoginFailed)] {
        // Looked up when the callback runs, not captured when it is made, because the menu may end
        // much later. Without a manager or a controller the given callback runs as usual.
        auto* manager = BrimloFamilyManager::Instance;
        if (manager && manager->LoginAccessController && !manager->LoginAccessController->LoggedIn()) {
            Log::Info("Nobody is signed in after the login menu: the launch signs the anonymous account in again");
            manager->GoToBrimloFamilyIntro();
            return;
        }
        if (onLoginFailed)
            onLoginFailed();
    };
}

// Creates the two screen controllers first, since the menu controller keeps references to them.
// Nothing is launched here.
BrimloFamilyLoginMenuController& Build(SceneObject& object, BrimloFamilyManager& manager)
{
    const auto& screen = object.AddComponent<ControlScreen>(Screen);
    auto& shared = object.AddComponent<SharedLoginScreenViewController>(
        manager, SharedLoginScreenViewController::Parts{screen.Find(SharedPanelPart), screen.Find(LoggedInLabelPart),
                                                        screen.Find(UsernamePart), screen.Find(ContinuePart),
                                                        screen.Find(DontUseAccountPart)});
    auto& web = object.AddComponent<LoginScreenViewController>(
        manager,
        LoginScreenViewController::Parts{screen.Find(WebPanelPart), screen.Find(MessagePart),
                                         screen.Find(WebSpinnerPart), screen.Find(RetryPart), screen.Find(CancelPart)});
    return object.AddComponent<BrimloFamilyLoginMenuController>(manager, screen.Find(LoadingPart), shared, web);
}

SceneDefinition Definition()
{
    return {.name = SceneName,
            .build =
                [](Scene& scene) {
                    auto& menu = Build(scene.CreateObject("LoginMenu"), *BrimloFamilyManager::Instance);
                    auto launch = std::move(PendingLaunch());
                    // Moving the value out leaves the optional engaged with an emptied launch, so
                    // it is reset; the next build would otherwise take that for a real one.
                    PendingLaunch().reset();
                    // A scene opened without a stored launch gets the defaults: shared login
                    // first, then the choice of sign-up, login or skip, and no callbacks.
                    menu.Initialize(launch.value_or(LoginMenuLaunch{}));
                },
            .fadesIn = false};
}

// Names the parts that Build looks up on the login screen, together with the contracts of the two
// dialog screens.
std::vector<ScreenContract> ScreenContracts()
{
    return {{Screen,
             {LoadingPart, SharedPanelPart, LoggedInLabelPart, UsernamePart, ContinuePart, DontUseAccountPart,
              WebPanelPart, MessagePart, WebSpinnerPart, RetryPart, CancelPart}},
            AuthenticationChoicesDialog::Contract(),
            BrowserDialog::Contract()};
}

} // namespace LoginMenu
} // namespace Family
