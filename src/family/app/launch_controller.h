#pragma once

#include "engine/scenes/scene_object.h"
#include "engine/ui/controls.h"
#include "family/login/shared_login.h"

namespace Family {

class BrimloFamilyManager;

/// Brings the family host from a cold start to its first real screen behind the splash: waits for the manager,
/// repairs a lost device secret, makes sure that someone is signed in, refreshes an expired session, sends a family
/// without profiles to onboarding, and then counts the launch and hands over to the manager. Each state hands over
/// once: to the next, to itself again, to another screen, or to nobody, which ends the machine.
class BrimloFamilyLaunchController : public Engine::Component {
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

    explicit BrimloFamilyLaunchController(Splash splash) : m_splash(std::move(splash)) {}
    ~BrimloFamilyLaunchController() override;

    static const char* NameOf(State state);

    void Launch() { LaunchFromState(State::Initialize); }
    void LaunchFromState(State state);
    State CurrentState() const { return m_currentState; }
    /// Ends once the splash's logo is wholly shown.
    Engine::Task<> WaitSplashscreenCompleted();

    /// Cleared by the first pass of a process through the repairs.
    static inline bool firstRun = true;

    /// How a launch goes on after the login menu, which takes the place of the splash's scene: a fresh splash takes
    /// it up, at a state or with the fall-back to an anonymous account and the onboarding.
    struct Resumption {
        State state = State::VerifySession;
        bool fallBackToStubUser = false;
    };
    /// Taken by the next splash; the manager, whose launch it belongs to, clears it when it goes.
    static inline std::optional<Resumption> pendingResumption;

private:
    void Start() override { Launch(); }
    void OnDestroy() override { m_cancellation.Cancel(); }

    void Next();
    void RetryCurrentState() { LaunchFromState(m_currentState); }
    Engine::Task<> RunState();
    /// False when the manager could not start, and the program is quitting.
    Engine::Task<bool> InitializeSplash();
    /// The splash shows its own busy sign, so the manager's spinner waits behind it.
    void CoverSpinner(bool covered) const;
    Engine::Task<> ApplyPatchesAndFixes();
    Engine::Task<> VerifyLogin();
    Engine::Task<> VerifySession();
    Engine::Task<> VerifyAppAccess();
    void LaunchApp();
    /// False when nobody could be signed in, and the program is quitting.
    Engine::Task<bool> LoadOrCreateStubUser();
    Engine::Task<bool> LoginWithStubUserFromSharedLogin(SharedLoginUser stubUser);
    /// The login menu, or, where it cannot be shown, what follows when it is skipped.
    Engine::Task<> GoToLoginOrFallBack(Resumption onLoginSuccess, Resumption onLoginFailedOrSkipped);
    /// Loads a fresh splash, which goes on as the login menu's outcome says.
    static void ResumeInNewSplash(Resumption resumption);
    /// After the splash is set up: where a launch taken up from the login menu goes on, else the next state.
    Engine::Task<> GoOn();
    Engine::Task<> FallBackToStubUserAndOnboarding();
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

    Splash m_splash;
    State m_currentState = State::Initialize;
    Engine::CancellationTokenSource m_cancellation;
    bool m_quitting = false;
    std::optional<Engine::Task<>> m_running;
};

} // namespace Family
