#pragma once

#include "account/session/login_access_controller.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/platform/application_event_manager.h"
#include "foundation/scenes/scene_field.h"
#include "foundation/views/spinner.h"

namespace Account::LoginAccess {

/// Verifies the login when the app comes back after a long enough sleep and when one of the listed scenes has
/// loaded: an expired token is refreshed, and a session that the server refuses is signed out. A refresh that fails
/// for any other reason, such as a lost connection, leaves the user signed in, to be refreshed on a later check.
class LoginRefreshController : public Glimmerax::ApplicationEvents::IApplicationResumeHandler,
                               public Engine::IInitializable,
                               public Engine::IDisposable,
                               public Engine::TaskScope {
public:
    struct Settings {
        bool debugLog = true;
        /// For developers: every check counts as a refused session.
        bool simulateExpired = false;
        float simulateExpiredDelay = 2;
        /// Seconds asleep that a resume must exceed to start a check.
        int onResumeIntervalSeconds = 10;
        std::vector<Glimmerax::SceneContexts::SceneField> refreshLoginScenes;
        /// Seconds before a check started by a scene signs out.
        int refreshLoginSceneLogoutDelay = 2;
        /// Seconds after which a check gives up, so that one that never ends cannot hold back the later ones.
        double checkTimeLimit = 60;
    };

    /// The controller is asked for when it is first needed.
    LoginRefreshController(std::function<ILoginAccessController&()> loginAccessController,
                           Glimmerax::Views::Spinners::SpinnerView* spinnerView, Settings settings);
    ~LoginRefreshController() override;

    void OnApplicationResume(Glimmerax::ApplicationEvents::TimeSpan inactivity) override;
    void Initialize() override;
    void Dispose() override;

    /// Ends without a failure unless the sign-out fails. A check whose session signed out or was taken over by another
    /// sign-in during it ends quietly: that is no failure to log.
    Engine::Task<> CheckLogoutRefresh(double logoutDelay);
    bool IsChecking() const { return m_cancellation.has_value(); }

private:
    void OnSceneLoaded(Engine::Scene& scene);
    void Start(double logoutDelay);
    Engine::Task<> CheckSession();
    void ShowSpinner(bool visible);
    void Log(const std::string& line) const;

    std::function<ILoginAccessController&()> m_resolveController;
    ILoginAccessController* m_controller = nullptr;
    /// The host's, which may go before the controller at the end of a run.
    Engine::Handle<Glimmerax::Views::Spinners::SpinnerView> m_spinnerView;
    Settings m_settings;
    std::optional<Engine::CancellationTokenSource> m_cancellation;
    Engine::Subscription m_sceneLoaded;
};

/// Binds the controller in the host's application context as one of the handlers that the application-event manager
/// collects. It takes the session and the spinner of that context, when they are first needed.
void InstallLoginRefreshController(Engine::Container& container, LoginRefreshController::Settings settings);

} // namespace Account::LoginAccess
