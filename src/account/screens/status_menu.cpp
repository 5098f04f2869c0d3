/*
 * Drives the status menu, the user block with its state light, and the sign-out flow. The selector
 * opens the menu size that suits teacher mode and user type, and the menu hides itself as it gives
 * way to another view. A press on sign-out passes the teacher check and reaches RunRefreshState,
 * which turns the light to Progress and may call LogoutWithUserDialog; Refresh then sets light and
 * menus from the login controller. A new request cancels the earlier one, and Dispose cancels what
 * is pending. The synchronised controller lays the synchronisers' state over the same light.
 */
#include "account/screens/status_menu.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tasks/waiting.h"
#include "engine/time.h"

#include <algorithm>
#include <array>

namespace Account::StatusMenu::Views {

using namespace Engine;
using namespace Login;
using Brimlo::Synchronization::SynchronizationState;

// Fills while held and drains at the same speed once released, so a new press goes on from what is
// left. With a duration of 2, half a second of holding gives an m_elapsed of 0.5 and a fill of
// 0.25. The duration must not be negative, since std::clamp needs its lower bound to be no greater
// than its upper one.
void TimedButton::Update()
{
    // The screen says whether the button is held; its edges are the pointer going down and up.
    const bool pressed = m_button.GetFlag("pressed");
    // Edges are handled before the frame's time is added, so a release in the very frame that
    // would have completed the hold still counts as a release.
    if (pressed != m_wasPressed) {
        m_wasPressed = pressed;
        pressed ? PointerDown() : PointerUp();
    }
    m_elapsed = std::clamp(m_elapsed + (m_pointerDown ? Time::Delta() : -Time::Delta()), 0.0, duration);
    // m_fired keeps a completed hold from raising the event again on the next frame. The state is
    // settled before the event, so handlers see the timer as it will stay. With resetOnEnd a
    // button that is still held does not start over, because PointerDown needs a new press.
    if (m_pointerDown && m_elapsed >= duration && !m_fired) {
        if (resetOnEnd) {
            m_pointerDown = false;
            m_elapsed = 0;
        } else {
            m_fired = true;
        }
        m_timerEnd.Raise(*this);
    }
    // A duration of zero is shown as full instead of being divided by.
    m_background.Set("fill", duration > 0 ? m_elapsed / duration : 1.0);
}

void TimedButton::PointerDown()
{
    m_pointerDown = true;
    m_timerStart.Raise(*this);
}

void TimedButton::PointerUp()
{
    // Releasing after a completed hold is ignored: m_pointerDown stays set, so Update does not
    // drain the button and it remains full. After a resetOnEnd the flag is already cleared, and
    // the release raises the reset event.
    if (m_elapsed >= duration && m_pointerDown)
        return;
    m_pointerDown = false;
    m_timerReset.Raise(*this);
}

void SettingMenuView::Start()
{
    View::Start();
    m_subscriptions.push_back(m_close.OnClick([this] { SetVisible(false); }));
    // The reset hangs on the completed hold and not on a click, so a short press does nothing.
    m_subscriptions.push_back(m_resetProgression.TimerEnd().Subscribe([this](TimedButton&) { ResetProgression(); }));
}

void SettingMenuView::ResetProgression()
{
    // The command runs on without being awaited, and a failure stays in the settled result.
    Settle(m_command.Execute());
}

void LoginAccessStatusView::SetState(ViewState state)
{
    m_state = state;
    Refresh();
}

void LoginAccessStatusView::Refresh()
{
    // No picture is loaded for an inactive object. m_state is kept, so a later Refresh draws the
    // state that was set meanwhile.
    if (!Object().ActiveInHierarchy())
        return;
    // A state other than these three has no picture, which hides the light.
    const std::string* picture = m_state == ViewState::Ok         ? &m_pictures.ok
                                 : m_state == ViewState::Error    ? &m_pictures.error
                                 : m_state == ViewState::Progress ? &m_pictures.progress
                                                                  : nullptr;
    m_light.SetVisible(picture != nullptr);
    m_light.SetPicture(picture ? Resources::LoadPicture(*picture) : nullptr);
    m_light.Set("state", static_cast<double>(m_state));
}

void LoginAccessStatusView::Start()
{
    View::Start();
    Refresh();
}

void LoginAccessUserView::Start()
{
    View::Start();
    m_clicked = m_parts.block.OnClick([this] { m_actioned.Raise(); });
}

void LoginAccessButton::Start()
{
    View::Start();
    m_clicked = m_button.OnClick([this] { m_click.Raise(); });
}

void LoginAccessStatusMenuView::Open()
{
    // A menu that is not enabled stays hidden, whichever button asked for it.
    if (Enabled())
        SetVisible(true);
}

void LoginAccessStatusMenuView::SetProfile(Account::Views::ProfileViewData profile)
{
    m_profile = std::move(profile);
    m_parts.displayClassCodeButton.SetVisible(!m_profile.groups.empty());
    RefreshChangeOfPupil();
}

void LoginAccessStatusMenuView::DisplayWaitingView(bool display) const
{
    if (m_opens.waitingView)
        m_opens.waitingView->SetVisible(display);
}

void LoginAccessStatusMenuView::SetSignedIn(bool signedIn)
{
    m_signedIn = signedIn;
    m_parts.logoutButton.SetVisible(signedIn);
    RefreshChangeOfPupil();
}

// Needs both a signed-in user and a profile with an id. The two arrive separately and in either
// order, so SetSignedIn and SetProfile each store their half and work out the result here.
void LoginAccessStatusMenuView::RefreshChangeOfPupil() const
{
    m_parts.changeProfileButton.SetVisible(m_signedIn && !m_profile.id.empty());
}

void LoginAccessStatusMenuView::HideAndShow(Yarv::ViewSystem::IView* view)
{
    SetVisible(false);
    if (view)
        view->SetVisible(true);
}

void LoginAccessStatusMenuView::DisplayClassCode()
{
    // A single class is shown directly: the waiting view comes up first, and the controller that
    // hears the event takes it down again. Several classes go to the list to be chosen from; with
    // none, SetProfile has hidden the button that leads here.
    const auto& groups = m_profile.groups;
    if (groups.size() == 1) {
        DisplayWaitingView(true);
        m_displayClassCode.Raise(groups.front());
    } else {
        HideAndShow(m_opens.classesListDialog);
    }
}

void LoginAccessStatusMenuView::Start()
{
    View::Start();
    auto& subscriptions = m_subscriptions;
    // The button and the user block are both optional ways in, and either one opens the same menu.
    if (m_opens.loginAccessButton)
        subscriptions.push_back(m_opens.loginAccessButton->OnClick().Subscribe([this] { Open(); }));
    if (m_opens.loginAccessUserView)
        subscriptions.push_back(m_opens.loginAccessUserView->OnActioned().Subscribe([this] { Open(); }));
    const auto& p = m_parts;
    subscriptions.push_back(p.closeButton.OnClick([this] { SetVisible(false); }));
    subscriptions.push_back(p.displayClassCodeButton.OnClick([this] { DisplayClassCode(); }));
    subscriptions.push_back(p.changeProfileButton.OnClick([this] {
        SetVisible(false);
        m_changeProfile.Raise();
    }));
    const std::array<std::pair<const Button*, Yarv::ViewSystem::IView*>, 7> opening{{
        {&p.goToClassManagementButton, m_opens.classManagementDialog},
        {&p.goToAccountManagementButton, m_opens.accountManagementDialog},
        {&p.goToTeacherGuideButton, m_opens.teacherGuideDialog},
        {&p.joinNewClassButton, m_opens.joinANewClassDialog},
        {&p.settingMenuButton, m_opens.settingsMenuView},
        {&p.accessibilityMenuButton, m_opens.accessibilityMenuView},
        {&p.applicationQuitButton, m_opens.applicationQuitDialog},
    }};
    // The handler copies the view pointer, as the array lives only as long as Start. A null view
    // is accepted too, and then the menu just hides.
    for (const auto& [button, view] : opening)
        subscriptions.push_back(button->OnClick([this, view] { HideAndShow(view); }));
    // The user block's controller signs out after the teacher code; the menu only gets out of the way.
    subscriptions.push_back(p.logoutButton.OnClick([this] { SetVisible(false); }));
    // An entry whose view is not there is not offered; the others show as the menu's size says.
    const std::array<std::pair<const Button*, Yarv::ViewSystem::IView*>, 6> offered{{
        {&p.settingMenuButton, m_opens.settingsMenuView},
        {&p.accessibilityMenuButton, m_opens.accessibilityMenuView},
        {&p.goToClassManagementButton, m_opens.classManagementDialog},
        {&p.goToAccountManagementButton, m_opens.accountManagementDialog},
        {&p.goToTeacherGuideButton, m_opens.teacherGuideDialog},
        {&p.joinNewClassButton, m_opens.joinANewClassDialog},
    }};
    // This only hides and never shows, so it cannot bring back an entry that the menu's size
    // leaves out. The quit entry is not in the list and stays as it is even without its dialog.
    for (const auto& [button, view] : offered)
        if (!view)
            button->SetVisible(false);
    // The profile may have been set before Start or not yet; without groups the entry stays hidden
    // until SetProfile brings some.
    p.displayClassCodeButton.SetVisible(!m_profile.groups.empty());
}

// With teacher mode off the small menu fits, whatever the user type. With it on, a student gets
// the medium one and other users the big one. A menu that is missing or not enabled gives null,
// and no other size takes its place.
LoginAccessStatusMenuView* LoginAccessStatusMenuSelector::Fitting() const
{
    const auto usable = [](LoginAccessStatusMenuView* menu) { return menu && menu->Enabled() ? menu : nullptr; };
    if (!m_teacherMode.Active())
        return usable(m_menus.small);
    // A parent looks after pupils as a teacher does.
    if (m_userTypeManager.GetUserType() != UserType::Student)
        return usable(m_menus.big);
    return usable(m_menus.medium);
}

void LoginAccessStatusMenuSelector::DisplayStatusMenu() const
{
    if (auto* menu = Fitting())
        menu->Open();
}

void LoginAccessStatusMenuController::Start()
{
    m_subscriptions.push_back(m_menu.OnChangeProfile().Subscribe([this] { ChangeProfile(); }));
    m_subscriptions.push_back(m_menu.OnDisplayClassCode().Subscribe(
        [this](const Account::Views::ProfileViewData::Group& group) { DisplayClassCode(group); }));
}

// The menu stays up behind the waiting view until the code dialog is shown, and is handed over as
// the view to come back to. Without a dialog, menu and waiting view simply go. The group is taken
// by value because the event's reference does not last past the first suspension.
Task<> LoginAccessStatusMenuController::DisplayClassCode(Account::Views::ProfileViewData::Group group)
{
    co_await Delay(0.25);
    if (m_classCodeDialog)
        co_await m_classCodeDialog->DisplayClassCode(std::move(group), &m_menu);
    m_menu.SetVisible(false);
    m_menu.DisplayWaitingView(false);
}

void LoginAccessStatusMenuController::ChangeProfile()
{
    // Without a current session there is nothing to quit. The quitting is not awaited.
    if (const auto session = m_profileSession.GetCurrent())
        Settle(session->Quit());
}

LoginAccessUserViewController::LoginAccessUserViewController(LoginAccess::ILoginAccessController& loginAccess,
                                                             LoginAccessUserView& userView,
                                                             IUserDialogManager& userDialog,
                                                             TeacherAccess::TeacherModeViewController& teacherAccess,
                                                             std::vector<LoginAccessStatusMenuView*> statusMenus,
                                                             LoginAccessSimpleDialogView& logoutDialog)
    : m_loginAccess(loginAccess),
      m_userView(userView),
      m_userDialog(userDialog),
      m_teacherAccess(teacherAccess),
      m_logoutDialog(logoutDialog)
{
    // Null entries are dropped, so a scene need not have every size. The handles let later code
    // notice a menu that has gone.
    for (auto* menu : statusMenus)
        if (menu)
            m_statusMenus.emplace_back(*menu);
}

void LoginAccessUserViewController::Initialize()
{
    // Shows the state known now, without waiting for the session check below, which redraws only
    // if it succeeds.
    Refresh();
    m_subscriptions.push_back(m_loginAccess.OnCurrentUserChanged().Subscribe([this](const auto&) { Refresh(); }));
    // The lambda captures nothing and takes the controller as a parameter: parameters are kept in
    // the coroutine's frame, while captures would go with the temporary lambda after the first
    // suspension.
    [](LoginAccessUserViewController& self) -> Task<> {
        const auto checked = co_await Settle(LoginAccess::LoginAccessControllerExtensions::CheckOrRefreshSession(
            self.m_loginAccess, self.m_own.Token()));
        if (checked.Succeeded())
            self.Refresh();
    }(*this);
    // One sign-out a scene: every size of the menu leads to the same gated one.
    for (const auto& menu : m_statusMenus)
        m_subscriptions.push_back(menu->LogoutButton().OnClick([this] { RequestAccess(); }));
}

Task<> LoginAccessUserViewController::RequestAccess()
{
    // Only the latest press counts, so a teacher check still open from an earlier one is cancelled
    // first.
    if (m_requestAccess)
        m_requestAccess->Cancel();
    // The coroutine holds its own share of the source, because a later press may replace
    // m_requestAccess while this one is still waiting.
    const auto own = std::make_shared<CancellationTokenSource>();
    m_requestAccess = own;
    const auto access = co_await Settle(m_teacherAccess.RequestAccess(own->Token()));
    // Passing the check leads on to the sign-out. A cancelled check is an ordinary outcome and
    // ends quietly; other errors are logged.
    if (access.Succeeded())
        RefreshState();
    else if (!access.Canceled())
        Log::Exception(access.error);
}

void LoginAccessUserViewController::RefreshState()
{
    RunRefreshState();
}

Task<> LoginAccessUserViewController::RunRefreshState()
{
    using namespace Utilities::LoginAccessControllerExtensions;
    if (m_request)
        m_request->Cancel();
    const auto request = std::make_shared<CancellationTokenSource>();
    m_request = request;
    // The timer shares ownership of the source, so it can still cancel it after m_request has
    // moved on. If the request is cancelled earlier, the delay ends early and the second Cancel
    // changes nothing.
    [](TaskScope&, std::shared_ptr<CancellationTokenSource> timed) -> Task<> {
        co_await Settle(Delay(RequestTimeout, timed->Token()));
        timed->Cancel();
    }(*this, request);
    // Ends on disposal, on a newer request or on the timeout, whichever comes first.
    const auto linked = CancellationTokenSource::LinkedTo({m_own.Token(), request->Token()});
    if (auto* view = m_userView.Get())
        view->Status().SetState(ViewState::Progress);

    // The destructor runs however the coroutine ends, by return, cancellation or exception, so the
    // light does not stay on the Progress set above. Alive is checked because the controller may
    // have been disposed of during an await.
    const struct Refresher {
        LoginAccessUserViewController& self;
        ~Refresher()
        {
            if (self.Alive())
                self.Refresh();
        }
    } refresher{*this};

    // A valid session goes straight to the sign-out dialog. An expired one is refreshed first, and
    // with nobody signed in only the closing Refresh is left to do.
    if (LoginAccess::LoginAccessControllerExtensions::LoggedInAndSessionValid(m_loginAccess)) {
        co_await Logout(linked.Token());
    } else if (m_loginAccess.LoggedIn() && m_loginAccess.SessionExpired()) {
        const auto refreshed = co_await Settle(
            LoginAccess::LoginAccessControllerExtensions::CheckOrRefreshSession(m_loginAccess, request->Token()));
        // A session that cannot be refreshed must still let its user go.
        if (!refreshed.Succeeded() && !refreshed.Canceled())
            co_await Logout(linked.Token());
    }
}

Task<> LoginAccessUserViewController::Logout(CancellationToken cancellation)
{
    // One retry and the forced way out are allowed: after a failed sign-out the user may try once
    // more, and if that fails too, is offered to sign out regardless.
    co_await Utilities::LoginAccessControllerExtensions::LogoutWithUserDialog(m_loginAccess, m_logoutDialog,
                                                                              m_userDialog, 1, true, cancellation);
}

// The light itself is the record of a running request, so whatever sets it to Progress counts as
// one. A view that has gone means no request.
bool LoginAccessUserViewController::IsRequestInProgress() const
{
    const auto* view = m_userView.Get();
    return view && view->Status().State() == ViewState::Progress;
}

void LoginAccessUserViewController::Refresh()
{
    auto* view = m_userView.Get();
    if (!Alive() || !view)
        return;
    // A controller that says it is logged in but has no user is treated as having nobody signed
    // in.
    const auto user = m_loginAccess.LoggedIn() ? m_loginAccess.CurrentUser() : nullptr;
    // Every menu is told, shown or not, so that its sign-out and change-of-pupil entries are right
    // when it opens.
    for (const auto& menu : m_statusMenus)
        if (auto* shown = menu.Get())
            shown->SetSignedIn(user != nullptr);
    view->SetExplanationEnabled(!user);
    view->SetUserName(user ? user->UserName() : std::string{});
    view->Status().SetState(user ? ViewState::Ok : ViewState::Error);
}

// The subscriptions go first, so that nothing set off by the cancelling can start new work. The
// members are emptied before Cancel, so code resumed by it no longer finds the old request.
void LoginAccessUserViewController::Dispose()
{
    m_subscriptions.clear();
    if (const auto request = std::exchange(m_request, nullptr))
        request->Cancel();
    m_own.Cancel();
    if (const auto access = std::exchange(m_requestAccess, nullptr))
        access->Cancel();
}

void LoginAccessSynchronizedUserViewController::Initialize()
{
    // The base draws the first state before the stream is followed; m_own ends the stream along
    // with the controller.
    LoginAccessUserViewController::Initialize();
    m_synchronizers.GetStateStream([this](SynchronizationState state) { Follow(state); }, m_own.Token());
}

Task<> LoginAccessSynchronizedUserViewController::Follow(SynchronizationState state)
{
    if (m_own.Token().IsCancellationRequested())
        co_return;
    // While a request runs and nobody is signed in, Show would replace its Progress with Error, so
    // the new state waits frame by frame. The token ends the wait on disposal.
    while (IsRequestInProgress() && !m_loginAccess.LoggedIn())
        co_await NextFrame(m_own.Token());
    Show(state);
}

void LoginAccessSynchronizedUserViewController::Refresh()
{
    // The base has to run first, as it knows only signed in or not. With a user signed in and the
    // synchronisers Faulted, it sets Ok and Show then corrects that to Error; the other way round
    // Ok would remain.
    LoginAccessUserViewController::Refresh();
    Show(m_synchronizers.GetState());
}

void LoginAccessSynchronizedUserViewController::Show(SynchronizationState state)
{
    auto* view = UserView();
    if (!Alive() || !view)
        return;
    // Nobody signed in has nothing synchronised, which is an error however the synchronisers stand.
    if (!m_loginAccess.LoggedIn()) {
        view->Status().SetState(ViewState::Error);
        return;
    }
    switch (state) {
    case SynchronizationState::Faulted:
    case SynchronizationState::NonSynchronized: view->Status().SetState(ViewState::Error); break;
    // None is shown as still under way and not as a failure.
    case SynchronizationState::None: view->Status().SetState(ViewState::Progress); break;
    case SynchronizationState::Synchronized: view->Status().SetState(ViewState::Ok); break;
    }
}

} // namespace Account::StatusMenu::Views

namespace Account::Login::Utilities::LoginAccessControllerExtensions {

using namespace Engine;
using Glimmerax::AccountServices::UserDialog::Choice::UserChoiceDialogExtension::RequestChoice;

namespace {

/// Seconds between the last failed sign-out and the offer to sign out anyway.
constexpr double ForceLogoutPause = 0.2;

/// Ends once, with the user's answer in the view, or as refused when the view goes or hides first.
class Confirmation {
public:
    // A change of visibility in either direction counts as a refusal, so this must be built after
    // the dialog has been shown. A yes leaves the dialog visible and therefore arrives as a
    // confirmation.
    explicit Confirmation(StatusMenu::Views::LoginAccessSimpleDialogView& view)
    {
        m_handlers.push_back(view.OnValidate().Subscribe([this] { End(true); }));
        m_handlers.push_back(view.OnCancel().Subscribe([this] { End(false); }));
        m_handlers.push_back(view.OnClose().Subscribe([this] { End(false); }));
        m_handlers.push_back(view.OnVisibleChange().Subscribe([this](Yarv::ViewSystem::IView&) { End(false); }));
    }
    // Gives the one who waits an answer even if nobody pressed anything.
    ~Confirmation() { End(false); }
    Confirmation(const Confirmation&) = delete;
    Confirmation& operator=(const Confirmation&) = delete;

    Task<bool> Answer() const { return m_answer.GetTask(); }
    void End(bool confirmed)
    {
        // The first answer wins. Hiding by "no" or by the close button raises a visibility change
        // and then its own event, and only one of them may count.
        if (m_answer.IsDone())
            return;
        m_handlers.clear();
        // The answer resumes the one who waits, which may end this confirmation before the call returns.
        const auto answer = m_answer;
        answer.SetResult(confirmed);
    }

private:
    TaskSource<bool> m_answer;
    std::vector<Subscription> m_handlers;
};

void Hide(const Handle<StatusMenu::Views::LoginAccessSimpleDialogView>& view)
{
    // The view may have gone during an await, in which case there is nothing to hide.
    if (auto* shown = view.Get())
        shown->SetVisible(false);
}

} // namespace

// Asks, signs out, and on a login error offers retries and then the forced way. With
// allowedRetries at 1 that is one error message, one retry and, if it fails and allowForceQuit is
// set, the last offer. Null comes back after a plain sign-out as well as after a refusal or
// cancellation, so it does not tell them apart.
Task<LoginAccess::UserInfoPtr> LogoutWithUserDialog(LoginAccess::ILoginAccessController& controller,
                                                    Handle<StatusMenu::Views::LoginAccessSimpleDialogView> view,
                                                    IUserDialogManager& userDialog, int allowedRetries,
                                                    bool allowForceQuit, CancellationToken cancellation)
{
    using ViewState = StatusMenu::Views::LoginAccessSimpleDialogView::ViewState;
    // A source of its own lets closing the dialog stop this sign-out without cancelling the
    // caller's token.
    const auto linked = CancellationTokenSource::LinkedTo({cancellation});
    {
        auto& asking = *view;
        asking.SetState(ViewState::Interactive);
        asking.SetVisible(true);
        Confirmation confirmation{asking};
        // Cancelling from outside ends the question as a refusal. Declared after the confirmation
        // it refers to, the registration is destroyed before it.
        const auto refuseOnCancel = linked.Token().Register([&confirmation] { confirmation.End(false); });
        if (!co_await confirmation.Answer())
            co_return nullptr;
    }

    view->SetState(ViewState::Waiting);
    // The handler holds the pointer to its own subscription, so the two would keep each other
    // alive. Clearing the subscription breaks that circle, either in the handler or once the
    // sign-out has ended.
    auto stopOnClose = std::make_shared<Subscription>();
    *stopOnClose = view->OnClose().Subscribe([linked, stopOnClose] {
        linked.Cancel();
        *stopOnClose = {};
    });
    const auto logout = co_await Settle(controller.Logout(linked.Token(), false));
    *stopOnClose = {};
    if (logout.Succeeded()) {
        Hide(view);
        co_return nullptr;
    }
    if (logout.Canceled())
        co_return nullptr;
    // Only login errors go on to the message and the retries; others are left to the caller.
    if (!ErrorAs<LoginAccess::LoginAccessException>(logout.error))
        std::rethrow_exception(logout.error);

    Hide(view);
    // With no retries allowed the message only informs, and its answer is not read.
    if (allowedRetries == 0)
        co_await DisplayLoginAccessErrorMessage(userDialog, Texts::LogOut(), logout.error, false, linked.Token());
    while (allowedRetries >= 1) {
        const auto again =
            co_await DisplayLoginAccessErrorMessage(userDialog, Texts::LogOut(), logout.error, true, linked.Token());
        // Declining to try again ends everything here, without the offer to force the sign-out.
        if (again.cancelled || !again.answer)
            co_return nullptr;
        const auto retry = co_await Settle(LogoutWithUserCancellation(controller, userDialog, false, linked.Token()));
        if (retry.Succeeded())
            co_return *retry.value;
        // A retry that did not succeed uses up one try, whatever stopped it. From 1 this reaches 0
        // and the loop ends.
        --allowedRetries;
    }
    if (allowForceQuit) {
        co_await Delay(ForceLogoutPause, linked.Token());
        // Settled, so that a cancelled or failed question counts as no consent and the user stays
        // signed in.
        const auto anyway =
            co_await Settle(RequestChoice(userDialog, Texts::ForceLogoutTitle(), Texts::ForceLogoutWarning(),
                                          Texts::LogoutAnyways(), Texts::Cancel(), linked.Token()));
        // The warning says that what was not synchronised goes, and the user agreed.
        if (anyway.Succeeded() && *anyway.value)
            co_await ForceLogout(controller, UnsynchronizedSaves::Delete);
    }
    co_return nullptr;
}

} // namespace Account::Login::Utilities::LoginAccessControllerExtensions
