#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/login/login_access_controller.h"
#include "foundation/dialogs/family_dialogs.h"
#include "foundation/views/spinner.h"

#include <functional>

/// Signing a family out from the user interface: the confirmation, the logout with its retries, the error dialogs and
/// the offer of a forced logout.
namespace Family::Runtime::LoginAccessControllerExtensions {

using Brimlo::Family::UserDialogSystem::IUserDialogManager;
using Glimmerax::Views::Spinners::SpinnerView;

/// Signed in, with a session that has not expired; no controller is neither.
bool LoggedInAndSessionNotExpired(const Login::ILoginAccessController* controller);

/// The family table's text of a key, with `{0}`-style arguments.
using TextLookup = std::function<std::string(const std::string& key, const std::vector<std::string>& arguments)>;

/// What the dialogs say, from the family table.
struct LogoutTexts {
    TextLookup localize;

    std::string Cancel() const { return Text("cancel"); }
    std::string TryAgain() const { return Text("retry"); }
    std::string LogOut() const { return Text("logout"); }
    std::string NoConnexionMessage() const { return Text("not_connected_to_internet"); }
    std::string SomethingWrongMessage() const { return Text("generic_error_unexpected_message"); }
    std::string Ok() const { return Text("ok"); }
    std::string ForceLogoutTitle() const { return Text("force_logout_title"); }
    std::string ForceLogoutWarning() const { return Text("force_logout_warning"); }
    /// The warning when the profiles were saved and only the server's part of the logout failed.
    std::string ForceLogoutServerWarning() const { return Text("force_logout_server_warning"); }
    std::string LogoutAnyways() const { return Text("logout_anyways"); }
    std::string LogOutDialogMessage(const std::string& userName) const
    {
        return localize ? localize("logout_dialog_message", {userName}) : userName;
    }

private:
    std::string Text(const std::string& key) const { return localize ? localize(key, {}) : key; }
};

/// The answer of an error dialog, or that its wait was cancelled.
struct DialogAnswer {
    bool cancelled = false;
    bool answer = false;
};

/// Tells a connection problem inside a `LoginAccessException` from any other failure, with "try again" and "cancel"
/// or one "OK".
Engine::Task<DialogAnswer> DisplayLoginAccessErrorMessage(IUserDialogManager& userDialog, std::string title,
                                                          std::exception_ptr exception, bool allowTryAgain,
                                                          LogoutTexts texts, Engine::CancellationToken cancellation);

/// A logout with the busy indicator and no dialog, which removes the local profiles; the spinner goes whatever ends it.
Engine::Task<std::optional<std::string>> LogoutWithSpinner(Login::ILoginAccessController& controller,
                                                           SpinnerView* spinner, Engine::CancellationToken cancellation,
                                                           bool forceLogout);

/// The logout that a user asks for: a confirmation, the logout, up to `allowedRetries` retries after an error dialog,
/// then, with `allowForceQuit`, the offer of a forced logout. Fails with `OperationCanceledException` when the user
/// declines, and passes on a failure other than `LoginAccessException` at once.
Engine::Task<> LogoutWithUserDialog(Login::ILoginAccessController& controller, IUserDialogManager& userDialog,
                                    std::string email, int allowedRetries, bool allowForceQuit, LogoutTexts texts,
                                    SpinnerView* spinner, Engine::CancellationToken cancellation);

void LogExceptionToConsole(const std::exception_ptr& exception);

} // namespace Family::Runtime::LoginAccessControllerExtensions
