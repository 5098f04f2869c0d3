/*
 * Runs sign-in and sign-out under a dialog that can cancel them, and explains failures to the
 * user. Each of the two starts the controller's task and a dialog on one linked cancellation
 * source, waits for whichever ends first, and cancels the source on the way out. If the task is
 * not done by then, the operation counts as cancelled; otherwise its result or failure is passed
 * on. Error dialogs pick their text from the chain of exceptions, and the forced sign-out at the
 * end takes its way by the controller's type.
 */
#include "account/screens/login_dialogs.h"

#include "account/backend/backend_exceptions.h"
#include "account/signin/oauth_exceptions.h"
#include "engine/container.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "localisation/bundles/legacy_localization_manager.h"
#include "profiles/cloudstorage/exceptions.h"

#include <fmt/format.h>

namespace Account::Login::Utilities::LoginAccessControllerExtensions {

using namespace Engine;
using Glimmerax::AccountServices::LegacyLocalizationManager;
using Glimmerax::AccountServices::UserDialog::Choice::UserChoiceDialogExtension::RequestChoice;

namespace Texts {

namespace {
std::string Lookup(const char* key, std::vector<std::string> arguments = {})
{
    return LegacyLocalizationManager::Get(key, arguments);
}
} // namespace

std::string Cancel()
{
    return Lookup("Glimmerax.Cancel");
}
std::string TryAgain()
{
    return Lookup("Glimmerax.TryAgain");
}
std::string Ok()
{
    return Lookup("Glimmerax.Ok");
}
std::string LogIn()
{
    return Lookup("Glimmerax.Login.LogIn");
}
std::string LogOut()
{
    return Lookup("Glimmerax.Login.LogOut");
}
std::string NoConnexionMessage()
{
    return Lookup("Glimmerax.Dialog.NoConnexion.Message");
}
std::string SomethingWrongMessage()
{
    return Lookup("Glimmerax.Dialog.SomethingWrong.Message");
}
std::string LoggingInTitle()
{
    return Lookup("Glimmerax.Login.LoggingIn.Title");
}
std::string LoggingInMessage()
{
    return Lookup("Glimmerax.Login.LoggingIn.Message");
}
std::string LoggingInCancel()
{
    return Lookup("Glimmerax.Login.LoggingIn.Cancel");
}
std::string WarnLoggedInTitle()
{
    return Lookup("Glimmerax.Login.LogIn.SuccessDialog.Title");
}
std::string WarnLoggedInMessage(const std::string& userName)
{
    return Lookup("Glimmerax.Login.LogIn.SuccessDialog.Message", {userName});
}

std::string ForceLogoutTitle()
{
    return Lookup("Glimmerax.Login.ForceLogoutTitle");
}
std::string ForceLogoutWarning()
{
    return Lookup("Glimmerax.Login.ForceLogoutWarning");
}
std::string LogoutAnyways()
{
    return Lookup("Glimmerax.Login.LogoutAnyways");
}
std::string LoggingOut()
{
    return Lookup("Glimmerax.Login.LoggingOut");
}
std::string LogOutDialogMessage(const std::string& userName)
{
    return Lookup("Glimmerax.StatusMenu.LogoutDialogMessage", {userName});
}

std::string NotSetUpMessage()
{
    return Lookup("Account.Login.NotSetUp.Message");
}

} // namespace Texts

namespace {

bool IsMissingConnection(const std::exception_ptr& failure)
{
    // The outer exception must be a `LoginAccessException`: a network failure that comes bare does
    // not count as a missing connection.
    const auto* login = ErrorAs<LoginAccess::LoginAccessException>(failure);
    if (!login)
        return false;
    // A sign-out that could not synchronise a profile holds the network's failure inside the synchronisation's.
    const auto inner = login->Inner();
    return FindInChain<Backend::BackendNetworkException>(inner) ||
           FindInChain<Brimlo::CloudStorage::CloudStorageNetworkException>(inner);
}

const char* TrueOrFalse(bool value)
{
    return value ? "True" : "False";
}

} // namespace

std::string ErrorTypeName(const std::exception_ptr& failure)
{
    // Only the engine's own exceptions carry a type name; all others read as "Exception".
    const auto* error = ErrorAs<Exception>(failure);
    return error ? error->TypeName() : "Exception";
}

Task<DialogAnswer> DisplayLoginAccessErrorMessage(IUserDialogManager& userDialog, std::string title,
                                                  std::exception_ptr failure, bool allowTryAgain,
                                                  CancellationToken cancellation)
{
    std::string message;
    // The order decides the text: a missing connection wins over a sign-in that is not set up,
    // which may sit anywhere in the chain. Whatever is left is logged with its cause, since the
    // user sees only a general message.
    if (IsMissingConnection(failure)) {
        message = Texts::NoConnexionMessage();
    } else if (const auto* notSetUp = FindInChain<Backend::OAuth::SignInNotSetUpException>(failure)) {
        Log::Error("Cannot sign in: " + notSetUp->Message());
        message = Texts::NotSetUpMessage();
    } else {
        Log::Exception(Exception{
            fmt::format("Something went wrong during logging. {}: {}", ErrorTypeName(failure), MessageOf(failure)),
            failure});
        message = Texts::SomethingWrongMessage();
    }
    // Settled, so that a dialog closed by its token comes back as an answer with `cancelled` set
    // instead of an exception. Without `allowTryAgain` the second button's text is empty.
    const auto answer = co_await Settle(RequestChoice(userDialog, std::move(title), std::move(message),
                                                      allowTryAgain ? Texts::TryAgain() : Texts::Ok(),
                                                      allowTryAgain ? Texts::Cancel() : std::string{}, cancellation));
    co_return answer.Succeeded() ? DialogAnswer{false, *answer.value} : DialogAnswer{true, false};
}

namespace {

/// Waits for the first of the two to end.
Task<> EitherOf(const Task<LoginAccess::UserInfoPtr>& login, const Task<bool>& dialog)
{
    // Each callback holds its own copy of the source, since the slower task may end long after
    // this wait is over. Neither task is awaited here, so a failure is not thrown from this point;
    // the caller looks at the tasks itself.
    const TaskSource<> either;
    login.OnDone([either] { either.SetResult(); });
    dialog.OnDone([either] { either.SetResult(); });
    co_await either.GetTask();
}

/// Signs out whoever the failed sign-in left signed in, then shows why it failed. A failure of that sign-out is
/// logged, and never keeps the error from the user.
Task<> ReportLoginFailure(LoginAccess::ILoginAccessController& controller, IUserDialogManager& userDialog,
                          std::exception_ptr failure, CancellationToken cancellation,
                          CancellationToken dialogCancellation)
{
    // A sign-in can fail after it has already set a user, and that user must not stay signed in
    // behind the error. The sign-out follows the caller's token, the dialog the linked one.
    if (controller.LoggedIn()) {
        const auto logout = co_await Settle(controller.Logout(cancellation, false));
        if (!logout.Succeeded() && !logout.Canceled())
            Log::Exception(logout.error);
    }
    co_await DisplayLoginAccessErrorMessage(userDialog, Texts::LogIn(), failure, false, dialogCancellation);
}

} // namespace

Task<LoginAccess::UserInfoPtr> LoginWithUserDialog(LoginAccess::ILoginAccessController& controller,
                                                   IUserDialogManager& userDialog,
                                                   bool loggedInConfirmationMessageEnabled,
                                                   CancellationToken cancellation)
{
    const auto linked = CancellationTokenSource::LinkedTo({cancellation});
    // Closing the source last closes the logging-in dialog and stops a sign-in that still runs.
    const struct Closer {
        // The destructor runs on each way out, thrown exceptions included, so no branch below has
        // to cancel by itself.
        CancellationTokenSource source;
        ~Closer() { source.Cancel(); }
    } closer{linked};

    // The sign-in is started first and not awaited, so that it runs while the dialog is open.
    const auto login = controller.Login(linked.Token());
    const auto dialog = RequestChoice(userDialog, Texts::LoggingInTitle(), Texts::LoggingInMessage(),
                                      Texts::LoggingInCancel(), {}, true, linked.Token());
    co_await EitherOf(login, dialog);

    // Asks whether the sign-in is done, not which of the two ended first: a sign-in that finished
    // together with the dialog still counts.
    if (!login.IsDone()) {
        // The dialog has ended, by an answer or by being closed, and either way the sign-in is
        // given up. An answer of true is reported as "isCancelled:False isCanceledConfirm:True", a
        // closed dialog as "isCancelled:True isCanceledConfirm:False". The exception then sets off
        // the `Closer`, which stops the running sign-in.
        const auto answer = co_await Settle(dialog);
        throw OperationCanceledException{
            fmt::format("The user cancelled the login. isCancelled:{} isCanceledConfirm:{}",
                        TrueOrFalse(!answer.Succeeded()), TrueOrFalse(answer.Succeeded() && *answer.value))};
    }
    const auto signedIn = co_await Settle(login);
    // A cancelled sign-in is passed on without an error dialog.
    if (signedIn.Canceled())
        std::rethrow_exception(signedIn.error);
    if (!signedIn.Succeeded()) {
        // Awaited before the rethrow, so the caller learns of the failure only after the user has
        // closed the message.
        co_await ReportLoginFailure(controller, userDialog, signedIn.error, cancellation, linked.Token());
        std::rethrow_exception(signedIn.error);
    }
    const auto user = *signedIn.value;
    if (loggedInConfirmationMessageEnabled) {
        // A sign-in may succeed without a user; the message then has an empty name.
        const auto name = user ? user->UserName() : std::string{};
        // Not awaited, so the caller gets the user while the message is still open. It takes the
        // caller's token, because the linked one is cancelled on return and would close the
        // message at once.
        Settle(RequestChoice(userDialog, Texts::WarnLoggedInTitle(), Texts::WarnLoggedInMessage(name), Texts::Ok(), {},
                             cancellation));
    }
    co_return user;
}

Task<LoginAccess::UserInfoPtr> LogoutWithUserCancellation(LoginAccess::ILoginAccessController& controller,
                                                          IUserDialogManager& userDialog, bool showErrorMessage,
                                                          CancellationToken cancellation)
{
    const auto linked = CancellationTokenSource::LinkedTo({cancellation});
    // Closing the source last closes the signing-out dialog and stops a sign-out that still runs.
    const struct Closer {
        CancellationTokenSource source;
        ~Closer() { source.Cancel(); }
    } closer{linked};

    // Built like the sign-in: the task starts first, the dialog opens beside it, and the first to
    // end decides.
    const auto logout = controller.Logout(linked.Token(), false);
    const auto dialog =
        RequestChoice(userDialog, Texts::LogOut(), Texts::LoggingOut(), Texts::Cancel(), {}, true, linked.Token());
    co_await EitherOf(logout, dialog);

    if (!logout.IsDone()) {
        // The answer does not matter, since any end of the dialog gives up the sign-out. Settling
        // it keeps the dialog's own exception from replacing the one thrown next.
        co_await Settle(dialog);
        throw OperationCanceledException{"The user cancelled the logout"};
    }
    const auto signedOut = co_await Settle(logout);
    if (signedOut.Succeeded())
        co_return *signedOut.value;
    if (signedOut.Canceled())
        std::rethrow_exception(signedOut.error);
    // The sign-out failed, yet nobody is signed in any more. That is only logged; the failure is
    // still shown, if wanted, and passed on.
    if (!controller.LoggedIn())
        Log::Error("The logout was cancelled but too late");
    if (showErrorMessage)
        co_await DisplayLoginAccessErrorMessage(userDialog, Texts::LogOut(), signedOut.error, false, linked.Token());
    std::rethrow_exception(signedOut.error);
}

Task<LoginAccess::UserInfoPtr> ForceLogout(LoginAccess::ILoginAccessController& controller, UnsynchronizedSaves saves)
{
    // Controllers with a forced way are tried first, and only they receive `saves`. A plain
    // `LoginAccessController` gets an ordinary sign-out with an empty token, so nothing here can
    // cancel it.
    if (auto* forcing = dynamic_cast<ILoginAccessForceLogoutController*>(&controller))
        co_return co_await forcing->ForceLogout(saves);
    if (dynamic_cast<LoginAccess::LoginAccessController*>(&controller) != nullptr)
        co_return co_await controller.Logout({}, false);
    throw InvalidOperationException{"Impossible to force logout with controller " + NameOf(typeid(controller))};
}

} // namespace Account::Login::Utilities::LoginAccessControllerExtensions
