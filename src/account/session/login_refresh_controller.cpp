/*
 * Checks the login session when a listed scene loads or the application resumes after a long
 * enough pause, and forces a sign-out once the session is found to have ended. Both triggers go
 * through Start to CheckLogoutRefresh, which lets one check run at a time: m_cancellation is set
 * exactly while one is under way. CheckSession reports trouble by throwing, and IsRefusal
 * separates an ended session from failures that are merely logged. Initialize has to run before
 * scenes are noticed; Dispose unsubscribes and cancels a running check.
 */
#include "account/session/login_refresh_controller.h"

#include "account/signin/oauth_exceptions.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"

#include <fmt/format.h>

namespace Account::LoginAccess {

using Engine::Task;

namespace {

constexpr const char* ClassName = "LoginRefreshController";
// Doubles as a marker: CheckSession throws it without an inner exception, and IsRefusal knows a
// simulated expiry by this very text.
constexpr const char* SimulatedKickOut = "simulated kick out";

/// Whether the server has ended the session: it refused the refresh, or there was nothing left to refresh with.
bool IsRefusal(const std::exception_ptr& failure)
{
    const auto* sessionFailure = Engine::ErrorAs<LoginAccessException>(failure);
    if (!sessionFailure)
        return false;
    // Without a cause only the simulated message counts as a refusal; with one, the cause alone
    // decides.
    return !sessionFailure->Inner() ? Engine::MessageOf(failure) == SimulatedKickOut
                                    : Backend::OAuth::EndsTheSession(sessionFailure->Inner());
}

std::string UserIdOf(const ILoginAccessController& controller)
{
    const auto user = controller.CurrentUser();
    return user ? user->Id() : std::string{};
}

} // namespace

LoginRefreshController::LoginRefreshController(std::function<ILoginAccessController&()> loginAccessController,
                                               Glimmerax::Views::Spinners::SpinnerView* spinnerView, Settings settings)
    : m_resolveController(std::move(loginAccessController)), m_spinnerView(spinnerView), m_settings(std::move(settings))
{}

// Tasks are ended in the body, while the members that a running check uses still exist.
LoginRefreshController::~LoginRefreshController()
{
    EndTasks();
}

// The comparison is strict: with an interval of 300, a pause of 300 seconds starts nothing and one
// of 301 starts a check, without any delay before a sign-out.
void LoginRefreshController::OnApplicationResume(Glimmerax::ApplicationEvents::TimeSpan inactivity)
{
    Log(fmt::format("===> {} OnApplicationResume: inactivity {} > settings.interval {}", ClassName, inactivity.count(),
                    m_settings.onResumeIntervalSeconds));
    if (inactivity.count() > m_settings.onResumeIntervalSeconds)
        Start(0);
}

void LoginRefreshController::Initialize()
{
    m_sceneLoaded = Engine::Scenes().sceneLoaded.Subscribe(
        [this](Engine::Scene& scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

// The running check clears m_cancellation itself when it ends, so it is only cancelled here.
void LoginRefreshController::Dispose()
{
    m_sceneLoaded.Dispose();
    if (m_cancellation)
        m_cancellation->Cancel();
}

void LoginRefreshController::OnSceneLoaded(Engine::Scene& scene)
{
    const auto listed = std::ranges::any_of(m_settings.refreshLoginScenes,
                                            [&](const auto& field) { return field.sceneName == scene.Name(); });
    if (listed)
        Start(m_settings.refreshLoginSceneLogoutDelay);
}

void LoginRefreshController::Start(double logoutDelay)
{
    // Nobody waits for the check; a failed sign-out is logged as every unawaited failure is.
    [[maybe_unused]] const auto check = CheckLogoutRefresh(logoutDelay);
}

Task<> LoginRefreshController::CheckLogoutRefresh(double logoutDelay)
{
    // Resolved at the first check instead of at construction, and kept from then on.
    if (!m_controller)
        m_controller = &m_resolveController();
    if (!m_controller->LoggedIn()) {
        Log("===> CheckLogoutRefresh returns because not logged in");
        co_return;
    }
    // Nothing suspends between this test and the emplace below, so a second call cannot slip in
    // between them.
    if (m_cancellation) {
        Log("===> CheckLogoutRefresh returns because already checking");
        co_return;
    }
    m_cancellation.emplace();
    // One limit covers the check, the delay and the sign-out: of a limit of 10, a check that takes
    // 4 and a delay of 5 leave 1 for signing out.
    m_cancellation->CancelAfter(m_settings.checkTimeLimit);
    const Engine::CancellationToken cancellation = m_cancellation->Token();
    Log("===> Login session check. User: " + UserIdOf(*m_controller));

    // Settled instead of caught, so that the sign-out can be awaited and the cleanup below runs
    // whatever the outcome.
    const auto checked = co_await Engine::Settle(CheckSession());
    std::exception_ptr logoutFailure;
    if (checked.error && IsRefusal(checked.error)) {
        Log("===> Login session expired, logging out. User: " + UserIdOf(*m_controller));
        // The lambda takes what it needs as parameters, which are copied into the coroutine's
        // frame; captures would live in the closure object instead.
        const auto loggedOut = co_await Engine::Settle(
            [](LoginRefreshController* self, double delay, Engine::CancellationToken token) -> Task<> {
                if (delay > 0)
                    co_await Engine::Delay(delay, token);
                // Forced, which in the student's and the teacher's controllers skips the
                // synchronisation and keeps the saves.
                co_await self->m_controller->Logout(token, true);
            }(this, logoutDelay, cancellation));
        logoutFailure = loggedOut.error;
        if (!logoutFailure)
            Log("===> CheckLogoutRefresh, logout finalized");
    } else if (checked.Canceled() && !cancellation.IsCancellationRequested()) {
        // The session dropped the refresh, as a sign-out or another sign-in during the wait does: nothing failed.
        Log("===> CheckLogoutRefresh ended with the session it checked");
    } else if (checked.error) {
        // Anything but a refusal, the time limit running out included, is logged and leaves the
        // user signed in.
        Engine::Log::Exception(checked.error);
    }

    // Opens the way for the next check; left set, it would make each later one return as already
    // checking. A failed sign-out is rethrown only after this cleanup.
    m_cancellation.reset();
    ShowSpinner(false);
    Log("===> CheckLogoutRefresh finally");
    if (logoutFailure)
        std::rethrow_exception(logoutFailure);
}

// Returns quietly when the session holds and throws otherwise. It may run only while
// m_cancellation is set, as it takes its token from there.
Task<> LoginRefreshController::CheckSession()
{
    const Engine::CancellationToken cancellation = m_cancellation->Token();
    if (m_settings.simulateExpired) {
        if (m_settings.simulateExpiredDelay > 0) {
            ShowSpinner(true);
            co_await Engine::Delay(m_settings.simulateExpiredDelay, cancellation);
        }
        throw LoginAccessException{SimulatedKickOut};
    }
    // Shown only when a refresh is due; CheckLogoutRefresh hides it again on success and failure
    // alike.
    if (m_controller->SessionExpired())
        ShowSpinner(true);
    co_await LoginAccessControllerExtensions::CheckOrRefreshSession(*m_controller, cancellation);
    Log("===> CheckLogoutRefresh, check or refresh ended");
}

void LoginRefreshController::ShowSpinner(bool visible)
{
    if (m_spinnerView)
        m_spinnerView->SetVisible(visible, this);
}

// The setting silences only these progress lines: failures go to Engine::Log::Exception directly.
void LoginRefreshController::Log(const std::string& line) const
{
    if (m_settings.debugLog)
        Engine::Log::Info(line);
}

void InstallLoginRefreshController(Engine::Container& container, LoginRefreshController::Settings settings)
{
    container
        .Bind<LoginRefreshController>([settings = std::move(settings)](Engine::Container& c) {
            // The container is captured by reference for the later lookup, so it must outlive the
            // controller's first check. Without a spinner view the pointer is null, and
            // ShowSpinner then does nothing.
            return std::make_shared<LoginRefreshController>(
                [&c]() -> ILoginAccessController& { return c.Resolve<ILoginAccessController>(); },
                c.TryResolve<Glimmerax::Views::Spinners::SpinnerView>(), settings);
        })
        .As<Glimmerax::ApplicationEvents::IApplicationResumeHandler,
            Glimmerax::ApplicationEvents::IApplicationEventHandler>()
        .NonLazy();
}

} // namespace Account::LoginAccess
