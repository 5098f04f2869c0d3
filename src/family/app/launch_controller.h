#pragma once

#include "engine/scenes/scene_object.h"
#include "engine/ui/controls.h"
#include "family/login/shared_login.h"

namespace Family {

class BrimloFamilyManager;

/// The launch's state machine itself: it brings the family host from a cold start to its first real screen behind
/// the splash: waits for the manager, repairs a lost device secret, makes sure that someone is signed in, refreshes an
/// expired session, sends a family without profiles to onboarding, and then counts the launch and hands over to the
/// manager. Each state hands over once: to the next, to itself again, to another screen, or to nobody, which ends the
/// machine.
///
/// The splash's controller starts it. When the launch opens the login menu, that menu replaces the splash's scene, and
/// the manager keeps the machine until the family has answered; the states that follow then run without a splash.
class LaunchFlow : public Engine::TaskScope, public std::enable_shared_from_this<LaunchFlow> {
public:
    enum class State {
        Initialize,
        ApplyPatchesAndFixes,
        VerifyLogin,
        VerifySession,
        VerifyAppAccess,
        ReadyToLaunchApp
    };

    struct Splash {
        Engine::Control phoneLogo;
        Engine::Control tabletLogo;
        Engine::Control phoneSpinner;
        Engine::Control tabletSpinner;
        /// The screen's outermost item, whose "playing" starts the splash's animation.
        Engine::Control root;
    };

    explicit LaunchFlow(Splash splash) : m_splash(std::move(splash)) {}
    ~LaunchFlow();

    static const char* NameOf(State state);

    void Launch() { LaunchFromState(State::Initialize); }
    void LaunchFromState(State state);
    State CurrentState() const { return m_currentState; }
    /// Ends once the splash's logo is wholly shown, and at once when the splash has gone.
    Engine::Task<> WaitSplashscreenCompleted();
    /// The splash's scene is going: what runs on no longer touches its screen, and the refresh bound to it stops.
    void LeaveSplash();

private:
    void Next();
    void RetryCurrentState() { LaunchFromState(m_currentState); }
    /// For a popup's answer, which may come after the launch has ended: runs the current state again while it lasts.
    std::function<void()> RetryCurrentStateWhileAlive();
    Engine::Task<> RunState();
    Engine::Task<> RunCurrentState();
    /// False when the manager could not start, and the program is quitting.
    Engine::Task<bool> InitializeSplash();
    /// The splash shows its own busy sign, so the manager's spinner waits behind it.
    void CoverSpinner(bool covered) const;
    Engine::Task<> ApplyPatchesAndFixes();
    Engine::Task<> VerifyLogin();
    Engine::Task<> VerifySession();
    Engine::Task<> VerifyAppAccess();
    void LaunchApp();
    /// After a failure that keeps the account signed in: one popup, for a lost connection or for a server that
    /// answered with a failure, whose retry runs the current state again.
    Engine::Task<> AskToTryAgain(std::exception_ptr error);
    /// False when nobody could be signed in, and the program is quitting.
    Engine::Task<bool> LoadOrCreateStubUser();
    Engine::Task<bool> LoginWithStubUserFromSharedLogin(SharedLoginUser stubUser);
    /// Where the launch goes on once the login menu has signed an account in.
    enum class AfterLogin { Next, RetryCurrentState };
    /// Where it goes on when the family signed nobody in there, or skipped the menu.
    enum class AfterNoLogin { Next, StubUserAndOnboarding };
    struct LoginMenuChoice {
        bool skipSharedLogin = false;
        bool skipWebLogin = false;
        AfterLogin onLoginSuccess = AfterLogin::Next;
        AfterNoLogin onLoginFailedOrSkipped = AfterNoLogin::StubUserAndOnboarding;
    };
    /// Opens the login menu over the splash's scene. The manager keeps this machine meanwhile, and the menu's answer
    /// reaches it only while it is the manager's launch.
    Engine::Task<> GoToLogin(LoginMenuChoice choice);
    Engine::Task<> FallBackToStubUserAndOnboarding();
    /// Goes on with the account signed in before the login menu, or with the device's anonymous account when a failed
    /// sign-in there signed that one out.
    Engine::Task<> GoOnWithTheAccountBefore();
    /// True when the launch link's account is signed in and its profile chosen, and the launch has gone on.
    Engine::Task<bool> LoginFromLaunchLink(SharedLoginUsersList shared);
    Engine::Task<> LoginWithDeeplinkUser(SharedLoginUsersList shared, std::string uuid, std::string profileId);
    /// The sign-in service refused the session, rather than being out of reach.
    static bool IsRefusedSignIn(const std::exception_ptr& error);
    /// Shows the closing alert, and quits.
    Engine::Task<> CloseAfterFailure(std::string context, std::exception_ptr error);
    Engine::Task<> Quit();
    SharedLoginUsersList SharedLoginUsers() const;

    BrimloFamilyManager& Manager() const;

    std::optional<Splash> m_splash;
    State m_currentState = State::Initialize;
    Engine::CancellationTokenSource m_cancellation;
    bool m_quitting = false;
    std::optional<Engine::Task<>> m_running;
};

/// The splash of the entry scene, and the launch that it starts. The launch goes on where a login menu takes the
/// family away from the splash.
class BrimloFamilyLaunchController : public Engine::Component {
public:
    using State = LaunchFlow::State;
    using Splash = LaunchFlow::Splash;

    explicit BrimloFamilyLaunchController(Splash splash) : m_flow(std::make_shared<LaunchFlow>(std::move(splash))) {}
    ~BrimloFamilyLaunchController() override { m_flow->LeaveSplash(); }

    static const char* NameOf(State state) { return LaunchFlow::NameOf(state); }

    void Launch() { m_flow->Launch(); }
    void LaunchFromState(State state) { m_flow->LaunchFromState(state); }
    State CurrentState() const { return m_flow->CurrentState(); }
    Engine::Task<> WaitSplashscreenCompleted() { return m_flow->WaitSplashscreenCompleted(); }

    /// Cleared by the first pass of a process through the repairs.
    static inline bool firstRun = true;

private:
    void Start() override { Launch(); }
    void OnDestroy() override { m_flow->LeaveSplash(); }

    std::shared_ptr<LaunchFlow> m_flow;
};

} // namespace Family
