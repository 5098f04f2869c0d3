/*
 * Drives a logout from the first question to the last resort. LogoutWithUserDialog asks for
 * confirmation, tries an ordinary logout under the spinner, and turns each LoginAccessException
 * into an error dialog that may lead to a retry; when the retries are used up it can offer a
 * forced logout. Awaited steps are mostly settled first and examined afterwards, so that a
 * cancelled wait, a "no" and a real failure can be told apart. The controller and the dialog
 * manager are held by reference across every wait, so both must outlive the tasks.
 */
#include "family/account/logout_operations.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/login/access_controller.h"
#include "family/service/web_failures.h"
#include "profiles/cloudstorage/exceptions.h"

#include <fmt/format.h>

namespace Family::Runtime::LoginAccessControllerExtensions {

bool LoggedInAndSessionNotExpired(const Login::ILoginAccessController* controller)
{
    if (!controller) {
        Engine::Log::Error("LoggedInAndSessionValid null controller");
        return false;
    }
    return controller->LoggedIn() && !controller->SessionExpired();
}

using Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension::RequestAlert;
using Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension::RequestChoice;
using Engine::Task;

namespace {

constexpr double PauseBeforeForcedLogout = 0.2;

/// A failure of the network, however deep inside the logout's failure it lies.
bool IsConnectionProblem(const std::exception_ptr& exception)
{
    // Only a failure wrapped in a LoginAccessException is looked into; a bare network error gives
    // false.
    const auto* access = FindCause<Login::LoginAccessException>(exception);
    if (!access)
        return false;
    const auto inner = access->Inner();
    const auto* request = FindCause<Glimmerax::Net::Http::WebRequestException>(inner);
    // Code 0 means that the request got no answer. A request refused with a status such as 500 did
    // reach the server, so it is not a connection problem.
    return (request && request->ResponseCode() == 0) ||
           FindCause<Brimlo::CloudStorage::CloudStorageNetworkException>(inner) != nullptr;
}

void ShowSpinner(SpinnerView* spinner, const Login::ILoginAccessController& controller, bool visible)
{
    // The controller's address serves as the spinner's owner, so showing and hiding must be given
    // the same controller. A null spinner is allowed.
    if (spinner)
        spinner->SetVisible(visible, &controller);
}

} // namespace

void LogExceptionToConsole(const std::exception_ptr& exception)
{
    // An exception from outside the engine's hierarchy has no type name to give, so a general word
    // stands in.
    const auto* described = Engine::ErrorAs<Engine::Exception>(exception);
    Engine::Log::Error(fmt::format("captured expection: {} {}\n{}", described ? described->TypeName() : "exception",
                                   Engine::MessageOf(exception), Engine::Describe(exception)));
}

Task<DialogAnswer> DisplayLoginAccessErrorMessage(IUserDialogManager& userDialog, std::string title,
                                                  std::exception_ptr exception, bool allowTryAgain, LogoutTexts texts,
                                                  Engine::CancellationToken cancellation)
{
    Engine::Log::Info("DisplayLoginAccessErrorMessage");
    const auto confirm = allowTryAgain ? texts.TryAgain() : texts.Ok();
    // Without a retry to offer there is nothing to cancel, and the empty value leaves the choice
    // dialog with its one confirm button.
    const std::optional<std::string> cancel =
        allowTryAgain ? std::optional{texts.Cancel()} : std::optional<std::string>{};
    std::optional<Task<bool>> asking;
    if (IsConnectionProblem(exception)) {
        asking = RequestAlert(userDialog, title, texts.NoConnexionMessage(), confirm, cancellation);
    } else {
        const auto* described = Engine::ErrorAs<Engine::Exception>(exception);
        Engine::Log::Exception(Engine::Exception{fmt::format("Something went wrong during logging. {}: {}",
                                                             described ? described->TypeName() : "exception",
                                                             Engine::MessageOf(exception)),
                                                 exception});
        asking = RequestChoice(userDialog, title, texts.SomethingWrongMessage(), confirm, cancel, {}, cancellation);
    }
    const auto answer = co_await Engine::Settle(*asking);
    // A cancelled wait comes back as a value and not as an exception, so the caller has to look at
    // `cancelled` before it trusts `answer`.
    if (answer.Canceled())
        co_return DialogAnswer{true, false};
    answer.RethrowIfFailed();
    co_return DialogAnswer{false, *answer.value};
}

Task<std::optional<std::string>> LogoutWithSpinner(Login::ILoginAccessController& controller, SpinnerView* spinner,
                                                   Engine::CancellationToken cancellation, bool forceLogout)
{
    ShowSpinner(spinner, controller, true);
    // A logout may refuse before its task starts, as when nobody is signed in: the spinner goes then too.
    std::optional<Task<std::optional<std::string>>> logout;
    try {
        logout = controller.Logout(std::move(cancellation), forceLogout, true);
    } catch (...) {
        ShowSpinner(spinner, controller, false);
        throw;
    }
    // Settling keeps a failure from leaving the function before the spinner is hidden; it is
    // thrown again right after.
    auto outcome = co_await Engine::Settle(*logout);
    ShowSpinner(spinner, controller, false);
    outcome.RethrowIfFailed();
    co_return *outcome.value;
}

namespace {

// Drops the optional text that a logout returns, so the dialog flow settles a task that either
// succeeds or fails.
Task<> LogoutUnderSpinner(Login::ILoginAccessController& controller, SpinnerView* spinner,
                          Engine::CancellationToken cancellation, bool force)
{
    co_await LogoutWithSpinner(controller, spinner, std::move(cancellation), force);
}

} // namespace

Task<> LogoutWithUserDialog(Login::ILoginAccessController& controller, IUserDialogManager& userDialog,
                            std::string email, int allowedRetries, bool allowForceQuit, LogoutTexts texts,
                            SpinnerView* spinner, Engine::CancellationToken cancellation)
{
    const auto confirmed =
        co_await Engine::Settle(RequestChoice(userDialog, texts.LogOut(), texts.LogOutDialogMessage(email),
                                              texts.LogOut(), texts.Cancel(), {}, cancellation));
    // A cancelled wait and a "no" are treated alike, as the user's refusal. The number at the end
    // of the message tells which of the three questions was declined.
    if (confirmed.Canceled() || (confirmed.value && !*confirmed.value))
        throw Engine::OperationCanceledException{"The user cancelled the logout process 1"};
    confirmed.RethrowIfFailed();

    auto first = co_await Engine::Settle(LogoutUnderSpinner(controller, spinner, cancellation, false));
    if (first.Succeeded())
        co_return;
    // Only a LoginAccessException goes on to the dialogs and retries; anything else leaves for the
    // caller here.
    if (!FindCause<Login::LoginAccessException>(first.error))
        first.RethrowIfFailed();
    LogExceptionToConsole(first.error);
    // With no retries the loop below is skipped, so the error is shown here, with a single "OK"
    // whose answer does not matter.
    if (allowedRetries == 0)
        co_await DisplayLoginAccessErrorMessage(userDialog, texts.LogOut(), first.error, false, texts, cancellation);

    // Starts as the first failure, so the choice of warning further down has a cause to look at
    // even when no retry was allowed.
    auto last = first.error;
    // With one retry and a forced logout allowed: the dialog offers "try again", the retry fails,
    // the count drops to 0 and the loop ends without another error dialog, because the forced
    // offer comes next. With no forced logout, a final "OK" dialog closes the round instead.
    while (allowedRetries > 0) {
        const auto again =
            co_await DisplayLoginAccessErrorMessage(userDialog, texts.LogOut(), first.error, true, texts, cancellation);
        if (again.cancelled || !again.answer)
            throw Engine::OperationCanceledException{"The user cancelled the logout process 2"};
        const auto retried = co_await Engine::Settle(LogoutUnderSpinner(controller, spinner, cancellation, false));
        if (retried.Succeeded())
            co_return;
        LogExceptionToConsole(first.error);
        last = retried.error;
        if (--allowedRetries == 0 && !allowForceQuit)
            co_await DisplayLoginAccessErrorMessage(userDialog, texts.LogOut(), retried.error, false, texts,
                                                    cancellation);
    }

    if (!allowForceQuit)
        co_return;
    co_await Engine::Delay(PauseBeforeForcedLogout, cancellation);
    // The last try says what a forced logout would lose: unsaved profiles, or only the server's end of the session.
    const bool profilesSaved = FindCause<Login::LogoutNotTakenException>(last) != nullptr;
    const auto warning = profilesSaved ? texts.ForceLogoutServerWarning() : texts.ForceLogoutWarning();
    const auto force = co_await Engine::Settle(RequestChoice(userDialog, texts.ForceLogoutTitle(), warning,
                                                             texts.LogoutAnyways(), texts.Cancel(), {}, cancellation));
    if (force.Canceled() || (force.value && !*force.value))
        throw Engine::OperationCanceledException{"The user cancelled the logout process 3"};
    force.RethrowIfFailed();
    // The caller's token is not passed on, so once the user has agreed, closing the screen does
    // not cancel the forced logout through it. A failure here goes straight to the caller, with no
    // further dialog.
    co_await controller.Logout({}, true, true);
}

} // namespace Family::Runtime::LoginAccessControllerExtensions
