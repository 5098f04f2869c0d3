/*
 * Leads the user of the login scene from the start to a running session. `Play` first tries the
 * stored session: a teacher or parent starts at once, a pupil is repaired and welcomed back, and
 * whoever has no usable session goes to the choice of user type. From there `SignInAndSetUp` signs
 * in, prepares the profile or the groups, plays the optional menus and starts the session; a
 * failed run begins again until its token is cancelled. Steps are wrapped in `Settle` where a
 * failure must choose the next step instead of ending the flow.
 */
#include "account/screens/login_flow.h"

#include "account/signin/oauth_exceptions.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"

#include <fmt/format.h>

namespace Account::Login::Controllers {

using namespace Engine;
using Brimlo::Profiles::Profile;
using Brimlo::Profiles::ProfilePtr;
namespace Dialogs = Utilities::LoginAccessControllerExtensions;

std::string RequestTokenNumber(const CancellationToken& cancellation)
{
    // Made from the token's identity, so log lines written under the same token share a number and
    // can be read together. The remainder keeps it below 1000000007.
    return std::to_string(std::hash<const void*>{}(cancellation.Identity()) % 1000000007);
}

namespace {

/// A pupil whose sign-in ended before the login scene gave them a profile on this device, as a program killed in
/// between leaves them: they choose and sign in again, which is no fault.
using NoProfileOnThisDeviceException = NamedException<"NoProfileOnThisDeviceException", InvalidOperationException>;

const char* NameOf(UserType userType)
{
    switch (userType) {
    case UserType::Student: return "Student";
    case UserType::Teacher: return "Teacher";
    case UserType::Parent: return "Parent";
    }
    return "Unknown";
}

} // namespace

void TeacherStudentLoginFlowController::Dispose()
{
    // Cancelled before it is dropped, so that what still runs on the linked token in `Play` stops.
    // A second call finds nothing and does nothing.
    if (m_flowCancellation) {
        m_flowCancellation->Cancel();
        m_flowCancellation.reset();
    }
}

Task<LoginAccess::UserInfoPtr> TeacherStudentLoginFlowController::Login(CancellationToken cancellation)
{
    // The `false` leaves out the message that confirms a sign-in, since the flow goes straight on
    // to the next screen.
    return Dialogs::LoginWithUserDialog(m_services.loginAccess, m_services.userDialog, false, cancellation);
}

Task<> TeacherStudentLoginFlowController::CheckOrRefreshSession(CancellationToken cancellation)
{
    co_await LoginAccess::LoginAccessControllerExtensions::CheckOrRefreshSession(m_services.loginAccess, cancellation);
}

Task<> TeacherStudentLoginFlowController::Play(CancellationToken cancellation)
{
    // Each play gets a fresh source, as a cancelled one cannot be used again. The linked token
    // ends with either the caller's or `Dispose`; steps that are given `cancellation` itself
    // follow only the caller's.
    m_flowCancellation.emplace();
    const auto composite = CancellationTokenSource::LinkedTo({cancellation, m_flowCancellation->Token()});
    const CancellationToken& token = composite.Token();
    const std::string number = RequestTokenNumber(token);
    Log::Info("===> Play: flow start. Request token " + number);

    m_services.spinnerView.SetVisible(true);
    // The lambda takes what it needs as parameters, which a coroutine copies into its own frame;
    // captures would stay in the lambda object. It gives true when a pupil is to be welcomed back
    // and false when a teacher's session has been started. Any exception is sorted by type further
    // down.
    const auto returning = co_await Settle([](TeacherStudentLoginFlowController* self, CancellationToken token,
                                              CancellationToken playCancellation) -> Task<bool> {
        co_await self->CheckOrRefreshSession(token);
        const auto user = self->m_services.loginAccess.CurrentUser();
        Log::Info("===> user is already logged in " + (user ? user->UserName() : std::string{}));
        if (self->m_services.userTypeManager.GetUserType() != UserType::Student) {
            co_await self->StartTeacherSession(playCancellation);
            co_return false;
        }
        co_await self->RepairReturningStudent(token);
        co_return true;
    }(this, token, cancellation));

    // False means that the session is already started, and there is nothing left to play.
    if (returning.Succeeded()) {
        if (*returning.value) {
            co_await HideSpinner(token);
            co_await PlayWelcomeBack(token);
        }
        co_return;
    }
    // The first three kinds are ordinary reasons to sign in anew and are logged as information, an
    // unexpected one as an exception. All four go on to the choice of user type; only a
    // cancellation ends the play here.
    if (ErrorAs<Backend::OAuth::LoginException>(returning.error)) {
        Log::Info("===> Play: No session to refresh, start login. Request Token " + number);
    } else if (ErrorAs<LoginAccess::LoginAccessException>(returning.error)) {
        Log::Info("===> Play: Could not refresh token. Request Token " + number);
    } else if (ErrorAs<NoProfileOnThisDeviceException>(returning.error)) {
        Log::Info("===> Play: The signed-in pupil has no profile on this device yet, start login. Request Token " +
                  number);
    } else if (returning.Canceled()) {
        // Nothing else takes down the spinner that the flow put up.
        Log::Info("===> Play: Cancelled. Request Token " + number);
        m_services.spinnerView.SetVisible(false);
        co_return;
    } else {
        Log::Exception(LoginAccess::LoginAccessException{
            fmt::format("===> {}: Unexpected exception during already logged in user initialization. Request Token "
                        "{}. Exception: {}, {}",
                        "Play", number, Dialogs::ErrorTypeName(returning.error), MessageOf(returning.error)),
            returning.error});
    }
    co_await HideSpinner(token);
    // Not awaited: `Play` ends while the selection runs on, with the caller's token and not the
    // linked one.
    PlayUserTypeSelection(cancellation);
}

Task<> TeacherStudentLoginFlowController::HideSpinner(CancellationToken cancellation)
{
    m_services.spinnerView.SetVisible(false);
    // The pause lets the spinner go before the next screen, and a cancellation during it stops the
    // caller's next step.
    co_await Delay(SpinnerPause, cancellation);
}

Task<> TeacherStudentLoginFlowController::RepairReturningStudent(CancellationToken cancellation)
{
    // Without a profile there is nothing to repair. The exception has a type of its own, so that
    // `Play` can tell this case from an unexpected failure.
    auto profile = m_services.profileManager.Current();
    if (!profile)
        throw NoProfileOnThisDeviceException{"The current profile is null, forcing re-logging"};
    const auto synchronized = co_await Settle(
        [](TeacherStudentLoginFlowController* self, ProfilePtr profile, CancellationToken cancellation) -> Task<> {
            co_await self->m_services.profileManager.Synchronize(profile, cancellation);
            self->m_services.profileManager.Update(profile);
        }(this, profile, cancellation));
    // Another synchronisation of the profile, such as one on resume or a sign-out's, cuts this one short; the flow
    // goes on unless it is cancelled itself.
    if (synchronized.Canceled() && cancellation.IsCancellationRequested())
        std::rethrow_exception(synchronized.error);
    // A failed synchronisation does not keep the pupil out: it is logged, and the profile on the
    // device is used. Missing settings are filled in either way, because `FillMissingSettings`
    // stands first in the condition below; only the synchronisation after it depends on how this
    // one ended.
    if (!synchronized.Succeeded())
        Log::Info(fmt::format("Cannot synchronize after checkOrRefresh session, launch anyways. Exception({}): {}",
                              Dialogs::ErrorTypeName(synchronized.error), MessageOf(synchronized.error)));
    // A synchronisation of its own now would in turn cut short the one that is running, a sign-out's among them.
    if (FillMissingSettings(*profile) && !synchronized.Canceled())
        m_services.profileManager.SynchronizedUpdate(profile, cancellation);
}

bool TeacherStudentLoginFlowController::FillMissingSettings(Brimlo::Profiles::IProfile& profile, bool avatar) const
{
    // Tells the caller whether the profile needs to be synchronised again. An avatar of "none"
    // with a culture already set changes only the avatar and gives true; a second call then gives
    // false.
    bool changed = false;
    const auto stored = ProfileExtensions::GetAvatar(profile);
    // An unset, an empty and a "none" avatar all count as missing. With `avatar` false the gap is
    // left for the avatar menu.
    if (avatar && (!stored || stored->empty() || *stored == "none")) {
        Log::Info("Falling back to a random avatar");
        ProfileExtensions::SetAvatar(
            profile, Profiles::ProfileAvatarBundle::NameOf(m_services.profileAvatarBundle.GetRandomAvatar()));
        changed = true;
    }
    const auto culture = ProfileExtensions::GetCultureName(profile);
    // Without a default locale the culture stays unset and does not count as a change.
    if ((!culture || culture->empty()) && m_services.localeManager.DefaultLocaleUI()) {
        Log::Info("Falling back to default locale");
        ProfileExtensions::SetCultureName(profile, m_services.localeManager.DefaultLocaleUI()->CultureName());
        changed = true;
    }
    return changed;
}

Task<> TeacherStudentLoginFlowController::PlayUserTypeSelection(CancellationToken cancellation)
{
    const std::string number = RequestTokenNumber(cancellation);
    Log::Info("===> PlayUserTypeSelection. Request Token " + number);
    // Every failure of the run is caught here, cancellations by the user included, so closing the
    // logging-in dialog leads back to the choice of user type.
    const auto run = co_await Settle(SignInAndSetUp(cancellation));
    if (run.Succeeded())
        co_return;
    Log::Info("===> PlayUserTypeSelection: Unexpected error, restart login. Request Token " + number + ". Exception " +
              MessageOf(run.error) + " \n Stack: ");
    m_menus.userTypeSelection.Refresh();
    // A run whose own cancellation has come stops: every new one would end the same way at once.
    if (cancellation.IsCancellationRequested()) {
        Log::Info("===> PlayUserTypeSelection: Cancelled. Request Token " + number);
        co_return;
    }
    // The next run is started and not awaited, so this one ends instead of waiting beneath it,
    // however often the user tries.
    PlayUserTypeSelection(cancellation);
}

Task<> TeacherStudentLoginFlowController::SignInAndSetUp(CancellationToken cancellation)
{
    co_await Delay(transitionDuration, cancellation);
    const UserType userType = co_await m_menus.userTypeSelection.Flow(cancellation);
    // Set before the sign-in, so the type is already known while it runs. `Play` asks the same
    // manager when it finds a stored session.
    m_services.userTypeManager.SetUserType(userType);
    Log::Info(fmt::format("===> {} user type selected {}. Request Token {}", "PlayUserTypeSelection", NameOf(userType),
                          RequestTokenNumber(cancellation)));
    m_services.analytics.LogEvent("Try Login", {{"user_type", std::string{NameOf(userType)}}});
    const auto user = co_await Login(cancellation);
    // Reached only when the sign-in succeeded; a cancelled or failed one leaves by its exception,
    // with the selection still visible.
    m_services.analytics.LogEvent("Finish Login", {{"user_type", std::string{NameOf(userType)}}});
    m_menus.userTypeSelection.SetVisible(false);

    const auto setUp = co_await Settle(SetUpSignedInUser(userType, user, cancellation));
    // A success passes through and a cancellation is thrown on without a message. Only a real
    // failure is reported, because the user has already seen the sign-in itself succeed.
    if (setUp.Succeeded() || setUp.Canceled())
        setUp.RethrowIfFailed();
    else
        co_await ReportSetUpFailure(setUp.error, cancellation);
}

Task<> TeacherStudentLoginFlowController::SetUpSignedInUser(UserType userType, LoginAccess::UserInfoPtr user,
                                                            CancellationToken cancellation)
{
    // Parents take the same branch as teachers: no profile is made for them, and the groups decide
    // whether the onboarding is shown.
    if (userType == UserType::Student) {
        co_await AddStudentProfile(user, cancellation);
        // Read after `AddStudentProfile`, which has just made the pupil's profile the current one.
        const auto profile = m_services.profileManager.Current();
        if (m_menus.joinClass && profile && ProfileExtensions::GetGroups(*profile).empty())
            co_await PlaySetUpMenu(*m_menus.joinClass, "PlayClassCodeInput",
                                   "===> PlayClassCodeInput: unexpected exception. Request Token: ", cancellation);
        // Read only after the class menu has ended, so the avatar is judged as it stands then. A
        // new pupil still lacks one here when the scene has an avatar menu.
        const auto avatar = profile ? ProfileExtensions::GetAvatar(*profile) : std::nullopt;
        if (m_menus.avatarSelection && profile && (!avatar || avatar->empty() || *avatar == "none"))
            co_await PlaySetUpMenu(*m_menus.avatarSelection, "PlayAvatarSelection",
                                   "PlayAvatarSelection: Unexpected exception. Request Token ", cancellation);
        co_await StartStudentSession(cancellation);
    } else {
        // No answer and an empty list are treated alike: both lead to the onboarding, where the
        // scene has it.
        const auto groups = co_await m_services.groupService.GetGroupsInfo(cancellation);
        if (m_menus.onboarding && (!groups || groups->empty()))
            co_await PlaySetUpMenu(*m_menus.onboarding, "PlayUnconventionalOnBoarding",
                                   "===> PlayUnconventionalOnBoarding: Unexpected error. Request Token ", cancellation);
        co_await StartTeacherSession(cancellation);
    }
}

Task<> TeacherStudentLoginFlowController::ReportSetUpFailure(std::exception_ptr failure, CancellationToken cancellation)
{
    // The sign-in itself went through, so its dialog said nothing: the user is told, signed out again, and then
    // chooses afresh. Told first, since signing out of the servers ends the play, which loads this scene anew and
    // would take the dialog with it; the new scene then starts with the choices.
    m_menus.userTypeSelection.SetVisible(true);
    co_await Dialogs::DisplayLoginAccessErrorMessage(m_services.userDialog, Dialogs::Texts::LogIn(), failure, false,
                                                     cancellation);
    if (m_services.loginAccess.LoggedIn()) {
        // A sign-out that fails is logged but must not take the place of the failure that led
        // here.
        const auto logout = co_await Settle(m_services.loginAccess.Logout(cancellation, false));
        if (!logout.Succeeded() && !logout.Canceled())
            Log::Exception(logout.error);
    }
    // Thrown on even though the user has been told, because `PlayUserTypeSelection` starts its
    // next run only after a failure.
    std::rethrow_exception(failure);
}

Task<> TeacherStudentLoginFlowController::AddStudentProfile(LoginAccess::UserInfoPtr user,
                                                            CancellationToken cancellation)
{
    // The id below is read from the user, so a sign-in that succeeded without one must stop here.
    if (!user)
        throw InvalidOperationException{"The login gave no user"};
    auto& profiles = m_services.profileManager;
    // A pupil who signs in again on this device finds the profile that the list still holds.
    if (auto held = profiles.Get(user->Id())) {
        profiles.SetCurrent(held);
        // Synchronised only when something was filled in. Unlike for a returning pupil, a failure
        // here ends the set-up and is reported.
        if (FillMissingSettings(*held))
            co_await profiles.SynchronizedUpdate(held, cancellation);
        co_return;
    }
    const ProfilePtr profile = std::make_shared<Profile>(user->Id(), user->UserName());
    // A new pupil picks an avatar in the avatar menu; where the scene has none, the pupil gets one of the bundle.
    FillMissingSettings(*profile, m_menus.avatarSelection == nullptr);
    // Settled so that the profile can be taken out of the list again before the failure goes on; a
    // retry then does not find a half-made one under the same id.
    const auto added = co_await Settle(profiles.SynchronizedAddAndSelect(profile, cancellation));
    if (!added.Succeeded()) {
        // What the synchronisation made for the profile goes with it; its save stays.
        profiles.RemoveKeepingSave(profile);
        std::rethrow_exception(added.error);
    }
    profiles.Update(profile);
}

Task<> TeacherStudentLoginFlowController::PlaySetUpMenu(Controllers::ScreenController& menu, const std::string& name,
                                                        const std::string& failureLine, CancellationToken cancellation)
{
    const std::string number = RequestTokenNumber(cancellation);
    Log::Info("===> " + name + ". Request Token " + number);
    // A set-up menu is optional. If it fails, that is logged; if it is cancelled by itself, it
    // counts as skipped; in both cases the set-up goes on. Only a cancellation of the flow's own
    // token is thrown on.
    const auto played = co_await Settle(menu.Play(cancellation));
    if (played.Canceled() && cancellation.IsCancellationRequested())
        played.RethrowIfFailed();
    if (!played.Succeeded() && !played.Canceled()) {
        Log::Error(failureLine + number);
        Log::Exception(played.error);
    }
}

Task<> TeacherStudentLoginFlowController::PlayWelcomeBack(CancellationToken cancellation)
{
    const std::string number = RequestTokenNumber(cancellation);
    Log::Info("===> PlayWelcomeBack. Request Token " + number);
    const auto welcome = co_await Settle(m_menus.welcomeBack.Play(cancellation));
    // The menu reports "this is not me" by ending cancelled while the flow's own token is not. If
    // the token is cancelled too, the whole flow is stopping and nobody is signed out.
    const bool wrongUser = welcome.Canceled() && !cancellation.IsCancellationRequested();
    std::exception_ptr failure = welcome.error;
    if (welcome.Succeeded()) {
        // A failed start takes the place of the empty `failure`, with `wrongUser` still false, and
        // so is shown to the pupil below.
        const auto started = co_await Settle(m_services.userPlaySessionManager.Start());
        if (started.Succeeded())
            co_return;
        failure = started.error;
    }
    if (cancellation.IsCancellationRequested())
        co_return;
    // Somebody else wants to sign in, so the one who is signed in has to go first. Without anyone
    // signed in, the flow goes on to the choice of user type.
    if (wrongUser && m_services.loginAccess.LoggedIn()) {
        co_await SignOutTheWrongUser(cancellation);
        co_return;
    }
    Log::Info("====> PlayWelcomeBack. User is not the welcomed one. Request Token " + number + " " +
              MessageOf(failure));
    if (!wrongUser) {
        // The pupil is still signed in: a failed start is shown, and the login scene starts over from its session.
        Log::Exception(failure);
        co_await Dialogs::DisplayLoginAccessErrorMessage(m_services.userDialog, Dialogs::Texts::LogIn(), failure, false,
                                                         cancellation);
        if (m_services.loginAccess.LoggedIn()) {
            // Ends the play instead of asking for a user type, since the session is still good.
            // Only when nobody is signed in any more does the selection follow.
            co_await m_services.userPlaySessionManager.Quit();
            co_return;
        }
    }
    PlayUserTypeSelection(cancellation);
}

Task<> TeacherStudentLoginFlowController::SignOutTheWrongUser(CancellationToken cancellation)
{
    auto saves = UnsynchronizedSaves::Keep;
    const auto current = m_services.profileManager.Current();
    // Saves count as at risk unless the cleaner knows the profile to be synchronised, so a missing
    // cleaner means at risk. Without a current profile there is nothing to lose, and the sign-out
    // goes ahead unasked with `Keep`.
    const bool atRisk =
        current && !(m_services.profileListCleaner && m_services.profileListCleaner->KnownSynchronized(*current));
    if (atRisk) {
        const auto answer =
            co_await Settle(Glimmerax::AccountServices::UserDialog::Choice::UserChoiceDialogExtension::RequestChoice(
                m_services.userDialog, Dialogs::Texts::ForceLogoutTitle(), Dialogs::Texts::ForceLogoutWarning(),
                Dialogs::Texts::LogoutAnyways(), Dialogs::Texts::Cancel(), cancellation));
        // A dialog that was closed or failed counts as a no, so that saves are given up only on a
        // clear yes.
        if (!answer.Succeeded() || !*answer.value) {
            // Nothing is signed out or lost: the login scene opens again, and welcomes the pupil back.
            co_await m_services.userPlaySessionManager.Quit();
            co_return;
        }
        // The only place where `Delete` is chosen, after the user has agreed to the warning.
        saves = UnsynchronizedSaves::Delete;
    }
    co_await m_services.loginAccessForceLogout.ForceLogout(saves);
}

Task<> TeacherStudentLoginFlowController::StartStudentSession(CancellationToken cancellation)
{
    Log::Info("===> StartStudentSession. Request Token " + RequestTokenNumber(cancellation));
    // The token serves only the log line above; the start itself is not given it.
    co_await m_services.userPlaySessionManager.Start();
}

Task<> TeacherStudentLoginFlowController::StartTeacherSession(CancellationToken cancellation)
{
    Log::Info("===> StartTeacherSession. Request Token " + RequestTokenNumber(cancellation));
    // The loop runs over a copy of the list, so a synchronisation that changes the manager's own
    // list cannot upset it. The synchronisations are started and not awaited: the session does not
    // wait for them, and their failures do not stop it.
    for (const auto& profile : std::vector{m_services.profileManager.All()})
        m_services.profileManager.Synchronize(profile, cancellation);
    co_await m_services.userPlaySessionManager.Start();
}

} // namespace Account::Login::Controllers
