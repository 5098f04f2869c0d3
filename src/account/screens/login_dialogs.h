#pragma once

#include "account/session/login_access_controller.h"
#include "account/session/login_access_multiplexer.h"
#include "foundation/dialogs/account_dialogs.h"

/// What a user sees around a sign-in: a dialog that can cancel it while it runs, and one that tells a missing
/// connection apart from any other failure. The screens never call the session's `Login` bare.
namespace Account::Login::Utilities::LoginAccessControllerExtensions {

using IUserDialogManager = Glimmerax::AccountServices::UserDialog::IUserDialogManager;

/// The texts of the dialogs, looked up in the current language at each call; a missing text gives its key.
namespace Texts {
std::string Cancel();
std::string TryAgain();
std::string Ok();
std::string LogIn();
std::string LogOut();
std::string NoConnexionMessage();
std::string SomethingWrongMessage();
/// The program has no sign-in server to send the user to.
std::string NotSetUpMessage();
std::string LoggingInTitle();
std::string LoggingInMessage();
std::string LoggingInCancel();
std::string WarnLoggedInTitle();
std::string WarnLoggedInMessage(const std::string& userName);
std::string ForceLogoutTitle();
std::string ForceLogoutWarning();
std::string LogoutAnyways();
std::string LoggingOut();
std::string LogOutDialogMessage(const std::string& userName);
} // namespace Texts

/// The failure's type as the logs name it.
std::string ErrorTypeName(const std::exception_ptr& failure);

/// How a dialog ended: cancelled (closed from outside) or answered.
struct DialogAnswer {
    bool cancelled = false;
    bool answer = false;
};

/// A login failure that wraps a network failure reads as no connection; anything else as something wrong, and it is
/// logged. With `allowTryAgain` the dialog offers to try again or to cancel, else only to acknowledge.
Engine::Task<DialogAnswer> DisplayLoginAccessErrorMessage(IUserDialogManager& userDialog, std::string title,
                                                          std::exception_ptr failure, bool allowTryAgain,
                                                          Engine::CancellationToken cancellation);

/// Signs in under a "logging in" dialog whose button cancels the sign-in; it fails with `OperationCanceledException`
/// when the dialog ends first. A failed sign-in is shown in an error dialog, and signs out whoever it left signed in.
Engine::Task<LoginAccess::UserInfoPtr> LoginWithUserDialog(LoginAccess::ILoginAccessController& controller,
                                                           IUserDialogManager& userDialog,
                                                           bool loggedInConfirmationMessageEnabled,
                                                           Engine::CancellationToken cancellation);

/// Signs out under a "signing out" dialog whose button cancels the sign-out; it fails with `OperationCanceledException`
/// when the dialog ends first. With `showErrorMessage` a failed sign-out is shown in an error dialog before it passes
/// on.
Engine::Task<LoginAccess::UserInfoPtr> LogoutWithUserCancellation(LoginAccess::ILoginAccessController& controller,
                                                                  IUserDialogManager& userDialog, bool showErrorMessage,
                                                                  Engine::CancellationToken cancellation);

/// Signs out without the steps that an ordinary sign-out can fail on, where the controller has such a way; a plain
/// session is simply signed out. Any other controller is refused. The saves that were never synchronised go only with
/// `UnsynchronizedSaves::Delete`, which the user must have agreed to.
Engine::Task<LoginAccess::UserInfoPtr> ForceLogout(LoginAccess::ILoginAccessController& controller,
                                                   UnsynchronizedSaves saves = UnsynchronizedSaves::Keep);

} // namespace Account::Login::Utilities::LoginAccessControllerExtensions
