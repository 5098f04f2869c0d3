#pragma once

#include "account/app/account_services_installer.h"
#include "account/play/user_play_session_manager.h"
#include "account/screens/login_flow.h"
#include "engine/ui/controls.h"
#include "foundation/views/view.h"

namespace Account::Login {

/// The screen of the teacher-only login: one button that signs in, and one that stops a sign-in under way, with a
/// ring of dots while it runs.
class LoginAccessTeacherMenuView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Button loginButton;
        Engine::Button cancelButton;
        Engine::Control spinner;
    };

    explicit LoginAccessTeacherMenuView(Parts parts) : m_parts(std::move(parts)) {}

    static constexpr double WaitBeforeCancel = 2;

    /// Offers the sign-in.
    void StartLogin() const;
    /// Ends the waiting of a sign-in that failed: nothing is offered until the failure has been told.
    void HandleError();
    const Engine::Event<>& OnLoginClicked() const { return m_onLoginClicked; }
    const Engine::Event<>& OnCancelClicked() const { return m_onCancelClicked; }

private:
    void Start() override;
    void OnDestroy() override { m_clicks.clear(); }
    Engine::Task<> WaitForLogin();

    Parts m_parts;
    std::vector<Engine::Subscription> m_clicks;
    Engine::CancellationTokenSource m_waiting;
    Engine::Event<> m_onLoginClicked;
    Engine::Event<> m_onCancelClicked;
};

namespace Controllers {

/// The login scene of the teacher-only mode: a stored session goes straight on, anybody else signs in with one button.
class ScreenTeacherFlowController : public IScreenFlowController,
                                    public Engine::IInitializable,
                                    public Engine::IDisposable,
                                    public Engine::TaskScope {
public:
    ScreenTeacherFlowController(IUserPlaySessionManager& userPlaySessionManager,
                                LoginAccess::ILoginAccessController& loginAccessController,
                                LoginAccessTeacherMenuView& view,
                                Glimmerax::AccountServices::UserDialog::IUserDialogManager& userDialog,
                                Glimmerax::Views::Spinners::SpinnerView& introSpinnerView)
        : m_userPlaySessionManager(userPlaySessionManager),
          m_loginAccessController(loginAccessController),
          m_view(view),
          m_userDialog(userDialog),
          m_introSpinnerView(introSpinnerView)
    {}
    ~ScreenTeacherFlowController() override { EndTasks(); }

    static constexpr double IntroPause = 0.5;
    static constexpr double LoginPause = 0.35;

    void Initialize() override { Play({}); }
    void Dispose() override;
    Engine::Task<> Play(Engine::CancellationToken cancellation) override;

private:
    Engine::Task<> AttemptLogin();

    IUserPlaySessionManager& m_userPlaySessionManager;
    LoginAccess::ILoginAccessController& m_loginAccessController;
    LoginAccessTeacherMenuView& m_view;
    Glimmerax::AccountServices::UserDialog::IUserDialogManager& m_userDialog;
    Glimmerax::Views::Spinners::SpinnerView& m_introSpinnerView;
    std::vector<Engine::Subscription> m_viewEvents;
    std::optional<Engine::CancellationTokenSource> m_refreshCancellation;
    std::optional<Engine::CancellationTokenSource> m_loginCancellation;
};

} // namespace Controllers

/// Which flow the login scene plays, as its login mode says.
enum class LoginFlow { TeacherStudent, TeacherOnly };

/// Has the login scene play the flow of pupils, teachers and parents.
class LoginAccessTeacherStudentFlowControllerInstaller : public LoginAccessFlowController {
public:
    void InstallBindings(Engine::Container& container) override;
};

/// Has the login scene play the teacher-only flow.
class LoginAccessTeacherFlowControllerInstaller : public LoginAccessFlowController {
public:
    void InstallBindings(Engine::Container& container) override;
};

} // namespace Account::Login
