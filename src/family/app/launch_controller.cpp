/*
 * Runs the launch as a chain of states, from the wait for the host's start-up work to the entry
 * into the game or the hub. LaunchFromState records a state and starts its routine; the state then
 * moves on through Next, hands out a retry of itself, or leaves the chain for onboarding, the
 * login menu or a closing dialog. Failures that a state can answer are settled where they occur,
 * and RunState turns the rest into the closing dialog. The splash may go while the flow still
 * runs: the manager's PendingLaunch then keeps the flow alive until the login menu answers. Once
 * the program is quitting, no further state starts.
 */
#include "family/app/launch_controller.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"
#include "family/gates/internet_gate.h"
#include "family/login/login_menu.h"
#include "family/login/login_service.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/service/web_failures.h"
#include "foundation/platform/app_info_utility.h"
#include "foundation/text/plain_text.h"

#include <fmt/format.h>

namespace Family {

using namespace Engine;
using Glimmerax::PlainText::IsBlank;
namespace AppInfoUtility = Glimmerax::Analytics::AppInfoUtility;
using Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension::RequestAlert;

namespace {

constexpr const char* SupportSite = "the support pages of the maker's web site";

} // namespace

LaunchFlow::~LaunchFlow()
{
    // The running routines use this object's members, so they are cancelled and ended before those
    // members are destroyed.
    m_cancellation.Cancel();
    EndTasks();
}

void LaunchFlow::LeaveSplash()
{
    // A second call does nothing, and so does not cancel work that began after the splash had
    // gone.
    if (!m_splash)
        return;
    CoverSpinner(false);
    m_splash.reset();
    // The session refresh belongs to the splash's scene; what runs after the login menu takes a source of its own.
    m_cancellation.Cancel();
    // A cancelled source stays cancelled; without a new one, a later session refresh would be
    // cancelled as soon as it began.
    m_cancellation = CancellationTokenSource{};
}

const char* LaunchFlow::NameOf(State state)
{
    switch (state) {
    case State::Initialize: return "Initialize";
    case State::ApplyPatchesAndFixes: return "ApplyPatchesAndFixes";
    case State::VerifyLogin: return "VerifyLogin";
    case State::VerifySession: return "VerifySession";
    case State::VerifyAppAccess: return "VerifyAppAccess";
    case State::ReadyToLaunchApp: return "ReadyToLaunchApp";
    }
    // Reached by a value that no case names.
    return "?";
}

BrimloFamilyManager& LaunchFlow::Manager() const
{
    // Throws instead of returning null, so a state may use the result directly. InitializeSplash
    // makes that sound by waiting for `Instance` before it calls this.
    if (!BrimloFamilyManager::Instance)
        throw InvalidOperationException{"The family host has not started"};
    return *BrimloFamilyManager::Instance;
}

void LaunchFlow::LaunchFromState(State state)
{
    // A retry or a login answer that arrives after Quit would otherwise start a state while the
    // program shuts down.
    if (m_quitting)
        return;
    // Set before the routine starts, because RunState reads it to choose the work and to name the
    // state in the log.
    m_currentState = state;
    m_running = RunState();
}

std::function<void()> LaunchFlow::RetryCurrentStateWhileAlive()
{
    // The callback holds the flow weakly: a dialog that outlives the launch neither keeps it alive
    // nor calls into a destroyed object.
    return [flow = weak_from_this()] {
        if (const auto launch = flow.lock())
            launch->RetryCurrentState();
    };
}

void LaunchFlow::Next()
{
    if (m_currentState == State::ReadyToLaunchApp)
        throw InvalidOperationException{"The launch has no state after ReadyToLaunchApp"};
    // Adds one to the state's number, so the enumerators have to be declared in launch order and
    // without gaps. VerifyLogin leads to VerifySession only while it stands directly before it.
    LaunchFromState(static_cast<State>(static_cast<int>(m_currentState) + 1));
}

Task<> LaunchFlow::WaitSplashscreenCompleted()
{
    // The phone logo's opacity is the measure on tablets too. With the splash gone the condition
    // holds at once, so states that run after the login menu do not wait for an animation that no
    // longer exists.
    return WaitUntil([this] { return !m_splash || m_splash->phoneLogo.Opacity() >= 1.0f; }, m_cancellation.Token());
}

Task<> LaunchFlow::RunState()
{
    Log::Info(std::string{"RunState -> "} + NameOf(m_currentState));
    // Copied because the state's work may call Next, which changes m_currentState; a failure is
    // then still reported under the state that this routine began with.
    const auto state = m_currentState;
    const auto ran = co_await Settle(RunCurrentState());
    // What no state answers itself, such as a device list that cannot be read, ends the launch with a dialog rather
    // than a splash that turns for ever.
    if (ran.error && !ran.Canceled() && !m_quitting)
        co_await CloseAfterFailure(NameOf(state), ran.error);
}

Task<> LaunchFlow::RunCurrentState()
{
    switch (m_currentState) {
    case State::Initialize:
        // False means that the failure dialog has already been shown and the launch is over, so
        // there is nothing to move on to.
        if (co_await InitializeSplash())
            Next();
        break;
    // This state and the three after it call Next themselves, since some of their paths leave the
    // chain instead of going on.
    case State::ApplyPatchesAndFixes: co_await ApplyPatchesAndFixes(); break;
    case State::VerifyLogin: co_await VerifyLogin(); break;
    case State::VerifySession: co_await VerifySession(); break;
    case State::VerifyAppAccess: co_await VerifyAppAccess(); break;
    case State::ReadyToLaunchApp:
        co_await WaitSplashscreenCompleted();
        LaunchApp();
        break;
    }
}

Task<bool> LaunchFlow::InitializeSplash()
{
    // Waits for either outcome of the start-up work. Testing `Initialized` alone would leave the
    // splash waiting for ever after a failure, because a failed start-up never sets it.
    co_await WaitUntil(
        [] {
            const auto* manager = BrimloFamilyManager::Instance;
            return manager && (manager->Initialized() || manager->InitializationError());
        },
        m_cancellation.Token());
    if (const auto error = Manager().InitializationError()) {
        co_await CloseAfterFailure("Initialize", error);
        co_return false;
    }
    auto& manager = Manager();
    // Drops a flow that an earlier launch left waiting for the login menu. GoToLogin's callbacks
    // compare themselves with PendingLaunch, so a late answer to that flow is then ignored.
    if (manager.PendingLaunch.get() != this)
        manager.PendingLaunch.reset();
    auto& orientation = *manager.screenOrientation;
    const bool tablet = orientation.IsTablet();
    co_await orientation.ForcePortrait();
    // The splash may have been left while the orientation was changing, so it is tested again
    // before its controls are used. The launch still goes on.
    if (!m_splash)
        co_return true;
    m_splash->tabletLogo.SetVisible(tablet);
    m_splash->tabletSpinner.SetVisible(tablet);
    m_splash->phoneLogo.SetVisible(!tablet);
    m_splash->phoneSpinner.SetVisible(!tablet);
    m_splash->root.Set("tablet", tablet);
    m_splash->root.Set("playing", true);
    // Undone by LeaveSplash and by GoToLogin, so that the shared spinner can be seen again once
    // the splash no longer shows its own.
    CoverSpinner(true);
    co_return true;
}

void LaunchFlow::CoverSpinner(bool covered) const
{
    // Tests `Instance` itself rather than calling Manager(), which would throw: with no host or no
    // spinner there is simply nothing to cover.
    if (const auto* manager = BrimloFamilyManager::Instance)
        if (auto* spinner = manager->Spinner.Get())
            spinner->SetCovered(covered);
}

SharedLoginUsersList LaunchFlow::SharedLoginUsers() const
{
    // Asks for the logins of the backend environment in use and keeps no copy, so each call
    // reflects what the keystore holds at that moment.
    return Manager().LoginAccessController->GetUsersFromSharedKeystore(
        true, true, Family::NameOf(Manager().GetBackendSettings().backendEnvironment));
}

Task<> LaunchFlow::Quit()
{
    // Set before the program is told to quit, so that LaunchFromState and RunState already turn
    // down further work while it closes.
    m_quitting = true;
    Application::Quit();
    co_return;
}

Task<> LaunchFlow::ApplyPatchesAndFixes()
{
    auto& manager = Manager();
    auto& session = *manager.session;
    // Runs at the first launch of the process, and again at a later one while the device secret is
    // blank.
    if (BrimloFamilyLaunchController::firstRun || IsBlank(session.Data.deviceSecret)) {
        BrimloFamilyLaunchController::firstRun = false;
        // The launch is passed as a parameter, not captured: a coroutine lambda's captures belong
        // to the lambda object, which is a temporary here and would be gone when the routine
        // resumes after a wait.
        const auto patched = co_await Settle([](LaunchFlow& launch) -> Task<> {
            auto& manager = launch.Manager();
            auto& session = *manager.session;
            auto& controller = *manager.LoginAccessController;
            // Nobody signed in, or a secret already stored, means there is nothing to repair.
            if (!controller.LoggedIn() || !session.Data.deviceSecret.empty())
                co_return;
            // The stored token may still carry the secret. It is copied into the session together
            // with the id token and saved, so the next launch finds it in place.
            if (session.Data.token && !IsBlank(session.Data.token->device_secret)) {
                session.Data.deviceSecret = session.Data.token->device_secret;
                session.Data.idToken = session.Data.token->id_token;
                session.Save();
                Log::Info("User has not yet lost their device secret. Saving it.");
                co_return;
            }
            Log::Error("User has lost their device secret!");
            if (!session.Data.IsStubUser()) {
                Log::Info("User is normal user. We do nothing as the user can still login into other apps manually.");
                co_return;
            }
            Log::Info("User is stub user.");
            // An anonymous account cannot sign in by hand, so it is replaced: by the device's
            // first shared anonymous login if there is one, otherwise by a new account.
            const auto users = launch.SharedLoginUsers();
            if (!users.stubUsers.empty())
                co_await manager.loginService->LoginWithSharedLoginUser(users.stubUsers.front(), {});
            else
                co_await manager.loginService->CreateStubUser({}, true);
        }(*this));
        if (patched.error) {
            Log::Exception(patched.error);
            if (manager.UserDialogManager)
                co_await RequestAlert(*manager.UserDialogManager, "Migration", "Error: " + MessageOf(patched.error),
                                      "OK");
            // A failed repair ends the program without reaching Next, so no later state works on a
            // session that is half repaired.
            co_await Quit();
            co_return;
        }
    }
    Next();
}

Task<> LaunchFlow::VerifyLogin()
{
    Log::Info("VerifyLogin");
    auto& manager = Manager();
    auto& controller = *manager.LoginAccessController;
    if (AppInfoUtility::IsLaunchParameterPresent(DeepLinkParameters::DeleteSharedLoginData)) {
        // The link's request is carried out only while the testers' tools are on. Otherwise it is
        // logged and the launch continues as if the link had not asked.
        if (!manager.Settings->qaToolsEnabled) {
            Log::Warning("A launch link asks to clear the device's logins, but the testers' tools are off");
        } else {
            co_await controller.ClearSharedKeystore();
            if (manager.UserDialogManager)
                co_await RequestAlert(*manager.UserDialogManager,
                                      "Shared Login Data has been cleared. App restart required.", "ok");
            co_await Quit();
            co_return;
        }
    }
    // Read once for all the decisions below. The list therefore does not show logins that are
    // added or removed while this state is waiting.
    const auto shared = SharedLoginUsers();
    const bool deeplinkHasUserId = AppInfoUtility::IsLaunchParameterPresent(DeepLinkParameters::UserId);
    // True means that the link's login succeeded and Next has already been called; going on would
    // start a second chain. False lets the ordinary checks decide.
    if (deeplinkHasUserId && co_await LoginFromLaunchLink(shared))
        co_return;
    // Offline, an expired session is left alone here: VerifySession meets it next and has the
    // dialog that waits for a connection.
    if (controller.LoggedIn() && controller.SessionExpired() && manager.IsInternetReachable()) {
        const auto refreshed = co_await Settle(controller.RefreshSession({}));
        if (IsRefusedSignIn(refreshed.error)) {
            Log::Exception(refreshed.error);
            // The family's saves stay, as after every other refusal of its sign-in.
            co_await controller.Logout({}, true, false);
            // Other accounts on the device are offered in the login menu. Without any, the flow
            // falls through to the checks below, where nobody is signed in any more and an
            // anonymous account is loaded or created.
            if (!shared.users.empty()) {
                co_await GoToLogin({.skipSharedLogin = true});
                co_return;
            }
        } else if (refreshed.error) {
            // The session stays, and the session check after this one tries again or falls back.
            Log::Warning("The session could not be refreshed: " + MessageOf(refreshed.error));
        }
    }
    if (controller.LoggedIn()) {
        if (controller.CurrentUserIsStubUser() && !shared.users.empty()) {
            const auto current = controller.CurrentUserID();
            // Looks for the anonymous account's own id among the device's full accounts. A match
            // means that the same account is stored there as a full login, so that entry is used
            // without asking the parent.
            const auto found = std::ranges::find_if(
                shared.users, [&](const SharedLoginUser& user) { return current && user.uuid == *current; });
            if (found != shared.users.end()) {
                if (co_await LoginWithStubUserFromSharedLogin(*found))
                    Next();
                // Returns on failure as well, because the failed sign-in has already shown the
                // closing dialog.
                co_return;
            }
            // A link that named a user skips the menu, even if its login was turned down, and the
            // launch goes on with the anonymous account.
            if (!deeplinkHasUserId) {
                Log::Info("GoToSharedLoginWithoutWebLogin");
                // Leaving the menu is allowed here: the choice Next keeps the anonymous account
                // and goes on instead of sending the family to onboarding.
                co_await GoToLogin({.skipWebLogin = true, .onLoginFailedOrSkipped = AfterNoLogin::Next});
                co_return;
            }
        }
        Next();
        co_return;
    }
    if (!shared.users.empty()) {
        Log::Info("Not logged in, but non stub user(s) was found in storage, redirecting to login");
        co_await GoToLogin({.skipSharedLogin = true});
        co_return;
    }
    if (co_await LoadOrCreateStubUser())
        Next();
}

Task<bool> LaunchFlow::LoginFromLaunchLink(SharedLoginUsersList shared)
{
    auto& manager = Manager();
    auto& controller = *manager.LoginAccessController;
    const auto uuid = AppInfoUtility::ExtractLaunchParameter(DeepLinkParameters::UserId).value_or("");
    const auto profileId = AppInfoUtility::ExtractLaunchParameter(DeepLinkParameters::ReferrerProfile).value_or("");
    const auto current = controller.CurrentUserID();
    // An account in use is not replaced by a link. With the link naming A, a full account B is
    // kept and the answer is false, while a full account A passes and merely has its profile
    // chosen. A missing current id counts as different, since an empty optional equals no string.
    if (controller.LoggedIn() && (controller.CurrentUserIsStubUser() || current != uuid)) {
        Log::Info(fmt::format("Deeplink with userId detected, but cannot switch user/profile because app is already "
                              "linked to a: stub user {}, different user {}",
                              controller.CurrentUserIsStubUser() ? "True" : "False",
                              current != uuid ? "True" : "False"));
        co_return false;
    }
    const auto signedIn = co_await Settle(LoginWithDeeplinkUser(std::move(shared), uuid, profileId));
    if (!signedIn.error) {
        Next();
        co_return true;
    }
    Log::Exception(signedIn.error);
    if (manager.UserDialogManager)
        co_await RequestAlert(*manager.UserDialogManager,
                              manager.LocalizeText("generic_error_unexpected_title").value_or(""),
                              manager.LocalizeText("cloudstorage_mandatory_synchronization_failed").value_or(""),
                              manager.LocalizeText("ok").value_or("ok"));
    // The failure has been shown but does not end the launch: VerifyLogin goes on with its
    // ordinary checks.
    co_return false;
}

Task<> LaunchFlow::LoginWithDeeplinkUser(SharedLoginUsersList shared, std::string uuid, std::string profileId)
{
    Log::Info("LoginWithDeeplinkUser launched with userId " + uuid + " and profileId " + profileId);
    auto& manager = Manager();
    // Someone still signed in here has the link's id already, as LoginFromLaunchLink has turned
    // away the others, so only the profile remains to be chosen.
    if (!manager.LoginAccessController->LoggedIn()) {
        const auto named = [&](const SharedLoginUser& user) { return user.uuid == uuid; };
        std::optional<SharedLoginUser> found;
        for (const auto* list : {&shared.stubUsers, &shared.users}) {
            // The anonymous logins are searched first and the first match is kept, so an id that
            // stands in both lists is signed in through its anonymous entry.
            if (const auto entry = std::ranges::find_if(*list, named); !found && entry != list->end())
                found = *entry;
        }
        // Thrown to LoginFromLaunchLink, which settles it and shows the parent an alert.
        if (!found)
            throw InvalidOperationException{"No login of this device has the id that the launch link names"};
        co_await manager.loginService->LoginWithSharedLoginUser(*found, {});
    }
    auto& profiles = *manager.ProfileManager;
    // Comes before the lookup, so that the link's profile is sought among the account's
    // synchronised profiles and not just those that were on the device.
    co_await profiles.Synchronize();
    const auto current = profiles.Current();
    // No profile in the link, or one that is current already, saves the switch and the second
    // synchronisation.
    if (!profileId.empty() && (!current || current->Id() != profileId)) {
        profiles.SetCurrent(profiles.Get(profileId));
        co_await profiles.Synchronize();
    }
}

bool LaunchFlow::IsRefusedSignIn(const std::exception_ptr& error)
{
    // The sign-in client wraps every failed token request in its own kind, a time-out and a 5xx too: only the
    // server's refusal of the grant itself (400 or 401) ends the session and its local data.
    return CredentialsRefused(error);
}

Task<> LaunchFlow::VerifySession()
{
    Log::Info("Verify session");
    auto& manager = Manager();
    if (!manager.LoginAccessController->SessionExpired()) {
        Next();
        co_return;
    }
    Log::Info("Session says it is expired");
    if (!manager.IsInternetReachable()) {
        // The launch pauses here without a running state. The retry enters VerifySession from its
        // beginning, so a session renewed in the meantime passes the first test.
        manager.internetGate->EnsureInternetReachable(RetryCurrentStateWhileAlive(), false);
        co_return;
    }
    Log::Info("Attempting session refresh");
    // Tied to the splash's token, unlike the refresh in VerifyLogin, so LeaveSplash cancels it.
    const auto refreshed = co_await Settle(manager.LoginAccessController->RefreshSession(m_cancellation.Token()));
    if (!refreshed.error) {
        Next();
        co_return;
    }
    if (refreshed.Canceled()) {
        // Whoever cancelled it has taken the launch elsewhere.
        Log::Info("Verify Session attempt was cancelled by an outside source");
        co_return;
    }
    Log::Exception(refreshed.error);
    if (!IsRefusedSignIn(refreshed.error)) {
        // A server out of reach says nothing against the account: it keeps its session, and the parent is asked to
        // try again rather than being put on an anonymous account.
        co_await AskToTryAgain(refreshed.error);
        co_return;
    }
    // The account's credentials were refused: it makes room for an anonymous one, and its saves stay on the device.
    co_await manager.LoginAccessController->Logout({}, true, false);
    // Goes to onboarding instead of calling Next, so neither VerifyAppAccess nor LaunchApp runs
    // for the replaced account.
    co_await FallBackToStubUserAndOnboarding();
}

Task<> LaunchFlow::VerifyAppAccess()
{
    auto& manager = Manager();
    // Offline, the account check is skipped and the profiles on the device alone decide, so a
    // family that has one can still play.
    if (manager.IsInternetReachable()) {
        const auto refreshed = co_await Settle(manager.loginService->RefreshLogin());
        if (refreshed.error) {
            Log::Exception(refreshed.error);
            // The sign-in service signs out an account that it refuses; one that is still signed in only met a server
            // out of reach, and tries again.
            if (manager.LoginAccessController->LoggedIn() && !IsRefusedSignIn(refreshed.error)) {
                co_await AskToTryAgain(refreshed.error);
                co_return;
            }
            // A successful login repeats this state, so the new account passes the same check and
            // has its profiles counted before the launch goes on.
            co_await GoToLogin({.onLoginSuccess = AfterLogin::RetryCurrentState});
            co_return;
        }
    }
    // A family without profiles leaves the chain here. LaunchApp is not reached, so this launch
    // does not add to the session count.
    if (manager.ProfileManager->Count() == 0) {
        co_await WaitSplashscreenCompleted();
        co_await manager.GoToOnboarding();
        co_return;
    }
    Next();
}

Task<> LaunchFlow::AskToTryAgain(std::exception_ptr error)
{
    auto& manager = Manager();
    // A server that answered is reachable and failing: telling the parent to connect would send them looking for a
    // fault that is not theirs.
    if (ResponseCodeOf(error) == 0 || !manager.UserDialogManager) {
        // Taken when no server answered, and also when there is no dialog manager to show the
        // other alert. The popup holds the retry, so the launch rests until it is called.
        manager.internetGate->ShowNoConnectionPopup(RetryCurrentStateWhileAlive(), false);
        co_return;
    }
    // A missing text falls back to its key, so the alert and its button are never blank.
    const auto text = [&manager](const char* key) { return manager.LocalizeText(key).value_or(key); };
    co_await RequestAlert(*manager.UserDialogManager, text("generic_error_unexpected_title"),
                          text("generic_error_unexpected_message"), text("retry"));
    // Runs once the alert has been closed. A refresh that failed with 503, for example, brings up
    // the alert and then repeats the same state, as often as the server keeps failing.
    RetryCurrentState();
}

void LaunchFlow::LaunchApp()
{
    auto& manager = Manager();
    ++manager.session->Data.sessionCount;
    // Saved before the scene changes, so the count is stored even if the program ends while the
    // game is loading.
    manager.session->Save();
    manager.GoToGameOrAppsHub();
}

Task<bool> LaunchFlow::LoadOrCreateStubUser()
{
    Log::Info("LoadOrCreateStubUser");
    const auto shared = SharedLoginUsers();
    if (!shared.stubUsers.empty()) {
        Log::Info("Stub user found in shared login. Try login with the shared stub user.");
        // Only the first shared login is tried. If it fails the launch closes; no new account is
        // created in its place, which would leave the device with two anonymous ones.
        co_return co_await LoginWithStubUserFromSharedLogin(shared.stubUsers.front());
    }
    Log::Info("No stub users found in shared login. We create a new one instead.");
    const auto created = co_await Settle(Manager().loginService->CreateStubUser({}, false));
    if (created.error) {
        // The dialog comes before the answer, so a caller that receives false has just to stop.
        co_await CloseAfterFailure("LoadOrCreateStubUser", created.error);
        co_return false;
    }
    co_return true;
}

Task<bool> LaunchFlow::LoginWithStubUserFromSharedLogin(SharedLoginUser stubUser)
{
    Log::Info("LoginWithStubUserFromSharedLogin");
    const auto signedIn = co_await Settle(Manager().loginService->LoginWithSharedLoginUser(stubUser, {}));
    if (signedIn.error) {
        co_await CloseAfterFailure("LoginWithStubUserFromSharedLogin", signedIn.error);
        co_return false;
    }
    co_return true;
}

Task<> LaunchFlow::GoToLogin(LoginMenuChoice choice)
{
    // The splash animation is allowed to finish before the menu takes its place.
    co_await WaitSplashscreenCompleted();
    CoverSpinner(false);
    auto& manager = Manager();
    // Keeps this flow alive once the splash's controller has gone; the callbacks below hold it
    // weakly and would otherwise find nothing to call.
    manager.PendingLaunch = shared_from_this();
    // The menu answers after the splash's scene, and perhaps the controller that made this machine, have gone.
    const auto answer = [flow = weak_from_this()](auto&& action) {
        return [flow, action] {
            const auto launch = flow.lock();
            // An answer counts only while this flow is the one that waits. It is dropped if the
            // flow or the host has gone, or if a newer launch has cleared PendingLaunch or put
            // itself there.
            if (!launch || !BrimloFamilyManager::Instance || BrimloFamilyManager::Instance->PendingLaunch != launch) {
                Log::Warning("The login menu answered a launch that has ended");
                return;
            }
            action(*launch);
        };
    };
    co_await LoginMenu::GoToBrimloFamilyLoginMenu(
        manager, {.destination = LoginScreenLaunchData::Actions::SharedLoginOnly,
                  .skipSharedLogin = choice.skipSharedLogin,
                  .skipWebLogin = choice.skipWebLogin,
                  .onLoginSuccess = answer([success = choice.onLoginSuccess](LaunchFlow& launch) {
                      // VerifyAppAccess asks for the retry, to check the new account; otherwise
                      // the launch goes on to the state after the one that opened the menu.
                      if (success == AfterLogin::RetryCurrentState)
                          launch.RetryCurrentState();
                      else
                          launch.Next();
                  }),
                  .onLoginFailed = answer([failure = choice.onLoginFailedOrSkipped](LaunchFlow& launch) {
                      // The answer arrives in a plain callback that cannot wait, so the routine is
                      // stored in m_running, where it belongs to the flow.
                      if (failure == AfterNoLogin::Next)
                          launch.m_running = launch.GoOnWithTheAccountBefore();
                      else
                          launch.m_running = launch.FallBackToStubUserAndOnboarding();
                  })});
}

Task<> LaunchFlow::GoOnWithTheAccountBefore()
{
    // An account offered in the menu whose sign-in failed after it had taken the anonymous account's place signs out
    // with it: the device's anonymous account signs in again, as at a start with nobody signed in.
    if (!Manager().LoginAccessController->LoggedIn()) {
        Log::Info("Nobody is signed in after the login menu");
        if (!co_await LoadOrCreateStubUser())
            co_return;
    }
    // Reached with the account from before the menu or with the anonymous one just signed in; a
    // failed sign-in has returned above after its closing dialog.
    Next();
}

Task<> LaunchFlow::FallBackToStubUserAndOnboarding()
{
    // Without an account there is no onboarding: the failed attempt has already shown its dialog
    // and quit.
    if (co_await LoadOrCreateStubUser())
        co_await Manager().GoToOnboarding();
}

Task<> LaunchFlow::CloseAfterFailure(std::string context, std::exception_ptr error)
{
    // A sign-in that was cancelled, as when the program ends while its dialog shows, failed at nothing: the launch
    // ends with it. A closing alert would stand in a scene that is going, and hold the dialog's routines for good.
    if (Engine::IsCancellation(error)) {
        Log::Info(context + " was cancelled; the launch ends");
        co_return;
    }
    // The details go to the log alone; the alert shows a general message.
    Log::Error(fmt::format("{}: {}", context, Describe(error)));
    auto& manager = Manager();
    if (manager.UserDialogManager) {
        const auto title = manager.LocalizeText("generic_error_unexpected_title").value_or("");
        co_await RequestAlert(
            *manager.UserDialogManager, title,
            fmt::format("If the problem persists, please contact support\n{}\nThe app will close now.", SupportSite),
            manager.LocalizeText("ok").value_or("ok"));
    }
    // Outside the dialog's condition, so the program also closes when there is no dialog manager
    // to explain why.
    co_await Quit();
}

} // namespace Family
