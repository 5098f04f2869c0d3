#include "account/screens/teacher_login.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"

namespace Account::Login {

using namespace Engine;
namespace Dialogs = Utilities::LoginAccessControllerExtensions;

void LoginAccessTeacherMenuView::Start()
{
    View::Start();
    m_clicks.push_back(m_parts.loginButton.OnClick([this] {
        m_waiting.Cancel();
        m_waiting = {};
        WaitForLogin();
        m_onLoginClicked.Raise();
    }));
    m_clicks.push_back(m_parts.cancelButton.OnClick([this] {
        m_parts.loginButton.SetVisible(true);
        m_parts.cancelButton.SetVisible(false);
        m_parts.spinner.SetVisible(false);
        m_onCancelClicked.Raise();
    }));
    m_parts.cancelButton.SetVisible(false);
    m_parts.loginButton.SetVisible(false);
    m_parts.spinner.SetVisible(true);
}

Task<> LoginAccessTeacherMenuView::WaitForLogin()
{
    m_parts.spinner.SetVisible(true);
    m_parts.loginButton.SetVisible(false);
    m_parts.cancelButton.SetVisible(false);
    co_await Delay(WaitBeforeCancel, m_waiting.Token());
    m_parts.spinner.SetVisible(false);
    m_parts.cancelButton.SetVisible(true);
}

void LoginAccessTeacherMenuView::StartLogin() const
{
    m_parts.spinner.SetVisible(false);
    m_parts.loginButton.SetVisible(true);
    m_parts.cancelButton.SetVisible(false);
}

void LoginAccessTeacherMenuView::HandleError()
{
    m_waiting.Cancel();
    m_parts.spinner.SetVisible(false);
    m_parts.loginButton.SetVisible(false);
    m_parts.cancelButton.SetVisible(false);
}

namespace Controllers {

void ScreenTeacherFlowController::Dispose()
{
    m_viewEvents.clear();
    for (auto* source : {&m_refreshCancellation, &m_loginCancellation}) {
        if (*source)
            (*source)->Cancel();
        source->reset();
    }
}

Task<> ScreenTeacherFlowController::Play(CancellationToken cancellation)
{
    m_introSpinnerView.SetVisible(true);
    co_await Delay(IntroPause, cancellation);
    m_introSpinnerView.SetVisible(false);
    m_view.SetVisible(true);

    m_refreshCancellation.emplace();
    const auto refresh = co_await Settle(LoginAccess::LoginAccessControllerExtensions::CheckOrRefreshSession(
        m_loginAccessController, m_refreshCancellation->Token()));
    if (refresh.Succeeded()) {
        m_userPlaySessionManager.Start();
        co_return;
    }
    if (refresh.Canceled()) {
        Log::Info("Refresh cancelled");
        co_return;
    }
    m_view.StartLogin();
    m_viewEvents.push_back(m_view.OnLoginClicked().Subscribe([this] { AttemptLogin(); }));
    m_viewEvents.push_back(m_view.OnCancelClicked().Subscribe([this] {
        if (m_loginCancellation)
            m_loginCancellation->Cancel();
    }));
}

Task<> ScreenTeacherFlowController::AttemptLogin()
{
    m_loginCancellation.emplace();
    const CancellationToken token = m_loginCancellation->Token();
    const auto login = co_await Settle([](ScreenTeacherFlowController* self, CancellationToken token) -> Task<> {
        co_await Delay(LoginPause, token);
        co_await self->m_loginAccessController.Login(token);
    }(this, token));
    if (login.Succeeded()) {
        m_userPlaySessionManager.Start();
        co_return;
    }
    if (login.Canceled()) {
        Log::Info("Login cancelled");
        co_return;
    }
    m_view.HandleError();
    // Told in the words of the other login dialogs; then the sign-in is offered again.
    co_await Dialogs::DisplayLoginAccessErrorMessage(m_userDialog, "", login.error, false, {});
    m_view.StartLogin();
}

} // namespace Controllers

void LoginAccessTeacherStudentFlowControllerInstaller::InstallBindings(Container& container)
{
    container.BindInstance(std::make_shared<LoginFlow>(LoginFlow::TeacherStudent));
}

void LoginAccessTeacherFlowControllerInstaller::InstallBindings(Container& container)
{
    container.BindInstance(std::make_shared<LoginFlow>(LoginFlow::TeacherOnly));
}

} // namespace Account::Login
