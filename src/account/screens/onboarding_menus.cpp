/*
 * Runs the onboarding menus for typing a class code, choosing an avatar and getting a first class,
 * together with the input widgets they use. Views turn clicks and typed text into events;
 * controllers subscribe to them in Start, run the work as coroutines and call Complete when the
 * menu is done. Failures are captured with Settle where the menu has to recover, so that spinners
 * and overlays can be taken away again. Profile data is handed to the views as copies, and edits
 * come back to the controller through the validate event.
 */
#include "account/screens/onboarding_menus.h"

#include "account/backend/backend_exceptions.h"
#include "account/screens/login_dialogs.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/platform/browser.h"
#include "localisation/bundles/legacy_localization_manager.h"

#include <algorithm>
#include <cctype>

namespace Account::Login::Scripts {

using namespace Engine;

// Builds one row per cell and the matching state list; SetCell relies on the two having the same
// length. The validate button stays disabled until TextChanged sees a whole code.
void CodeInputView::Start()
{
    View::Start();
    m_parts.cells.Clear();
    m_states.assign(m_codeSize, CellState::Empty);
    for (int cell = 0; cell < m_codeSize; ++cell)
        m_parts.cells.Append({{"character", std::string{}}, {"state", 0.0}});
    m_parts.codeInput.Set("maximumLength", static_cast<double>(m_codeSize));
    // The button gives way to the spinner before the event is raised, so a listener that calls
    // Reinitialize at once has the last word on which of them shows.
    m_subscriptions.push_back(m_parts.validateButton.OnClick([this] {
        if (useSpinner) {
            m_parts.spinner.SetVisible(true);
            m_parts.validateButton.SetVisible(false);
        }
        m_validate.Raise(m_code);
    }));
    m_subscriptions.push_back(m_parts.focusArea.OnClick([this] { m_parts.codeInput.Focus(); }));
    m_parts.validateButton.SetInteractable(false);
    m_parts.spinner.SetVisible(false);
}

// Polls the hidden field for new text and for focus, acting on differences from the last call.
// Text goes first, so a cursor drawn on gaining focus stands at the position of the new code.
void CodeInputView::Update()
{
    if (const auto typed = m_parts.codeInput.Value(); typed != m_typed)
        TextChanged(typed);
    const bool focused = m_parts.codeInput.GetFlag("activeFocus");
    if (focused == m_focused)
        return;
    m_focused = focused;
    if (focused) {
        m_focusIn.Raise();
        ShowCursor();
    } else {
        FocusOut();
    }
}

void CodeInputView::SetCode(const std::string& code)
{
    // Applying the text directly updates the cells now instead of at the next Update, which then
    // finds nothing new if the field returns the same text.
    m_parts.codeInput.SetValue(code);
    TextChanged(code);
}

void CodeInputView::TextChanged(std::string text)
{
    // The raw text is remembered before it is uppercased or cut. Update compares the field with
    // this value; comparing with the altered code would make a field holding "ab" look changed at
    // every Update.
    m_typed = text;
    if (!isCodeCaseSensitive)
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The field holds no more than the cells, but a paste may bring more.
    if (static_cast<int>(text.size()) > m_codeSize)
        text.resize(m_codeSize);
    m_code = text;
    // Rewriting the whole row also clears the previous cursor mark, which is why the cursor is
    // drawn again afterwards. With six cells and the code "AB", cells 0 and 1 are fulfilled and 2
    // to 5 are empty.
    for (int cell = 0; cell < m_codeSize; ++cell) {
        if (cell < static_cast<int>(m_code.size()))
            SetCell(cell, std::string(1, m_code[cell]), CellState::Fulfilled);
        else
            SetCell(cell, {}, CellState::Empty);
    }
    if (m_focused)
        ShowCursor();
    m_parts.validateButton.SetInteractable(static_cast<int>(m_code.size()) == m_codeSize);
}

// Gives the cell the next character goes into, or the last cell once the code is full: with six
// cells, three characters give cell 3 and six give cell 5.
int CodeInputView::CursorPosition() const
{
    const int length = static_cast<int>(m_code.size());
    return length >= m_codeSize ? m_codeSize - 1 : length;
}

void CodeInputView::ShowCursor()
{
    Select(CursorPosition(), true);
}

void CodeInputView::FocusIn()
{
    m_focusIn.Raise();
    ShowCursor();
}

// Tells listeners, then redraws the cursor's cell without its mark; a character in it stays.
void CodeInputView::FocusOut()
{
    m_focusOut.Raise();
    Select(CursorPosition(), false);
}

void CodeInputView::SetCell(int cell, const std::string& character, CellState state)
{
    // Out-of-range cells are ignored, which also covers calls made before Start has filled the
    // state list.
    if (cell < 0 || cell >= static_cast<int>(m_states.size()))
        return;
    m_states[cell] = state;
    const auto row = m_parts.cells.At(cell);
    row.Set("character", character);
    row.Set("state", static_cast<double>(state));
}

void CodeInputView::Select(int cell, bool selected)
{
    if (cell < 0 || cell >= static_cast<int>(m_states.size()))
        return;
    // A whitespace character counts as unfilled here, so its cell is drawn empty although it still
    // takes up a place in the code.
    const bool filled =
        cell < static_cast<int>(m_code.size()) && !std::isspace(static_cast<unsigned char>(m_code[cell]));
    const auto state = selected ? (filled ? CellState::SelectedAndFulfilled : CellState::Selected)
                                : (filled ? CellState::Fulfilled : CellState::Empty);
    SetCell(cell, filled ? std::string(1, m_code[cell]) : std::string{}, state);
}

// Clears the field and the code together, then undoes what the validate click did to the button
// and spinner.
void CodeInputView::Reinitialize()
{
    m_parts.codeInput.SetValue(std::string{});
    TextChanged({});
    m_parts.spinner.SetVisible(false);
    m_parts.validateButton.SetVisible(true);
    // Forgetting the focus makes the next Update treat a field that still has it as newly focused,
    // which raises the focus event and draws the cursor in the first cell.
    m_focused = false;
    FocusOut();
}

} // namespace Account::Login::Scripts

namespace Account::Login {

using namespace Engine;
using Glimmerax::AccountServices::LegacyLocalizationManager;
using Glimmerax::AccountServices::UserDialog::Choice::UserChoiceDialogExtension::RequestChoice;
namespace Texts = Utilities::LoginAccessControllerExtensions::Texts;

void JoinClassMenuView::Start()
{
    View::Start();
    // The overlay goes up before the join is announced. It comes down through ReInitializeView,
    // after a reported failure or when the menu's visibility changes.
    m_subscriptions.push_back(m_codeInput.OnValidateInputCode().Subscribe([this](const std::string& code) {
        m_overlay.SetVisible(true);
        m_join.Raise(code);
    }));
    m_subscriptions.push_back(OnVisibleChange().Subscribe([this](Yarv::ViewSystem::IView&) { ReInitializeView(); }));
    m_overlay.SetVisible(false);
}

void JoinClassMenuView::ReInitializeView()
{
    // A menu being hidden keeps its code; the code is emptied when the menu shows again, since
    // this also runs on that change.
    if (Visible())
        m_codeInput.Reinitialize();
    m_overlay.SetVisible(false);
}

std::string JoinClassMenuController::InvalidCodeMessage()
{
    return LegacyLocalizationManager::Get("Glimmerax.ErrorMessage.InvalidClassCode", {});
}

std::string JoinClassMenuController::ClassCodeMessage()
{
    return LegacyLocalizationManager::Get("Glimmerax.ClassCodeMenu.ClassCodeMessage", {});
}

void JoinClassMenuController::Start()
{
    m_join = Screen().OnJoin().Subscribe([this](const std::string& code) { Join(code); });
}

void JoinClassMenuController::OnDestroy()
{
    // Dropping the subscription stops new joins, and the cancelled token makes a join already
    // under way end without a failure dialog.
    m_join = {};
    m_lifetime.Cancel();
}

// Finds the class for the code and enters the profile in it, throwing InvalidClassCodeException
// when the backend gives no result. A student joins by the code itself; for other user types the
// code is looked up among their own groups and the profile is added by id.
Task<Backend::GroupInfo> JoinClassMenuController::FindGroup(const std::string& code,
                                                            const Brimlo::Profiles::IProfile& profile)
{
    const auto lifetime = m_lifetime.Token();
    if (m_services.userTypeManager.GetUserType() == UserType::Student) {
        auto joined = co_await m_services.groupService.JoinGroup(code, lifetime);
        if (!joined)
            throw InvalidClassCodeException{code};
        co_return *joined;
    }
    const auto groups = co_await m_services.groupService.GetGroupsInfo(lifetime);
    if (!groups)
        throw InvalidClassCodeException{code};
    // The code as typed, letter case and all.
    const auto found = std::ranges::find(*groups, code, &Backend::GroupInfo::code);
    if (found == groups->end())
        throw InvalidClassCodeException{code};
    auto added = co_await m_services.groupService.AddStudentToGroup(profile.Id(), found->id, lifetime);
    if (!added)
        throw InvalidClassCodeException{code};
    co_return *added;
}

Task<> JoinClassMenuController::Join(std::string code)
{
    co_await Delay(0.25);
    const auto profile = m_services.profileManager.Current();
    // Settle keeps an exception as a result, so the failure can be reported after the work has
    // ended. The lambda receives its data as parameters because a coroutine copies those into its
    // frame, while captures would stay in the lambda object.
    const auto joined = co_await Settle(
        [](JoinClassMenuController& self, std::string code, Brimlo::Profiles::ProfilePtr profile) -> Task<> {
            if (!profile)
                throw InvalidOperationException{"There is no profile to put into a class"};
            const auto group = co_await self.FindGroup(code, *profile);
            const Views::ProfileViewData::Group view{.id = group.id, .name = group.name, .code = group.code};
            const auto known = ProfileExtensions::GetGroupViewDatas(*profile);
            // A group the profile already lists is not added a second time, yet the menu still
            // completes, as the user has what they asked for.
            if (std::ranges::find(known, view) != known.end()) {
                Log::Info("Is already a member of this group");
                self.Complete();
                co_return;
            }
            ProfileExtensions::AddGroup(*profile, {.id = group.id, .name = group.name, .code = group.code});
            self.m_services.profileManager.Update(profile);
            self.Complete();
        }(*this, code, profile));
    // Once the controller is destroyed a failure is dropped, so no dialog is opened for a menu
    // that has gone.
    if (joined.Succeeded() || m_lifetime.Token().IsCancellationRequested())
        co_return;
    co_await ReportFailure(joined.error, code);
}

// Chooses the dialog's texts from the kind of exception, shows the dialog, then readies the menu
// for another code. The choice is made first because co_await is not allowed inside a catch
// handler.
Task<> JoinClassMenuController::ReportFailure(std::exception_ptr failure, const std::string& code)
{
    std::string message = Texts::SomethingWrongMessage();
    std::string confirm = Texts::TryAgain();
    bool unexpected = true;
    try {
        std::rethrow_exception(failure);
    } catch (const Backend::BackendException& error) {
        // Only a not-found answer means a wrong code. Other backend statuses keep the general
        // message and stay marked as unexpected, so they are logged.
        if (error.StatusCode() == Backend::HttpStatusCode::NotFound) {
            message = InvalidCodeMessage() + " : " + code;
            unexpected = false;
        }
    } catch (const InvalidClassCodeException&) {
        message = InvalidCodeMessage() + " : " + code;
        unexpected = false;
    } catch (const Backend::BackendNetworkException&) {
        message = Texts::NoConnexionMessage();
        confirm = Texts::Ok();
        unexpected = false;
    } catch (...) {
        // Anything else is told as something wrong and logged below.
        unexpected = true;
    }
    // Settle keeps a failed or cancelled dialog from skipping the logging and the reset below.
    co_await Settle(RequestChoice(m_services.userDialog, ClassCodeMessage(), message, confirm, {}, m_lifetime.Token()));
    if (unexpected)
        Log::Exception(InvalidOperationException{"Unexpected exception", failure});
    Screen().ReInitializeView();
}

void AvatarSelectionMenuView::SetProfile(Views::ProfileViewData profile)
{
    m_profile = std::move(profile);
    Translate();
}

// Does nothing while the menu is hidden or the texts are not ready. It is therefore called again
// when the visibility, the locale or the profile changes.
void AvatarSelectionMenuView::Translate() const
{
    if (!Visible() || !LegacyLocalizationManager::IsReady())
        return;
    m_welcomeMessage.SetValue(LegacyLocalizationManager::Get("Glimmerax.WelcomeMessage", {m_profile.name}));
}

void AvatarSelectionMenuView::Start()
{
    View::Start();
    m_subscriptions.push_back(OnVisibleChange().Subscribe([this](Yarv::ViewSystem::IView& view) {
        Translate();
        m_profileEditor.SetVisible(view.Visible());
    }));
    m_localeManager.RegisterLocaleHandler(*this);
}

void AvatarSelectionMenuView::OnDestroy()
{
    m_subscriptions.clear();
    // The locale manager holds on to this view as a handler, so it must be taken off before the
    // view goes; the check covers a view that was never registered.
    if (m_localeManager.IsLocaleHandlerRegistered(*this))
        m_localeManager.UnregisterLocaleHandler(*this);
}

void AvatarSelectionMenuController::Start()
{
    m_validated = Screen().ProfileEditorView().OnValidate().Subscribe(
        [this](Views::ProfileEditorView& editor) { AvatarValidated(editor.Profile()); });
}

// Gives the current profile a random avatar and shows it in the editor before the screen plays.
// Without a current profile the editor keeps what it had.
Task<> AvatarSelectionMenuController::Play(CancellationToken cancellation)
{
    auto& editor = Screen().ProfileEditorView();
    editor.Refresh();
    if (const auto profile = m_profileManager.Current()) {
        ProfileExtensions::SetAvatar(*profile, Profiles::ProfileAvatarBundle::NameOf(m_avatars.GetRandomAvatar()));
        editor.SetProfile(ProfileExtensions::ToViewData(*profile, m_avatars, false));
        // The welcome view takes the profile back from the editor, which has by then been given
        // the data with the random avatar.
        Screen().SetProfile(editor.Profile());
    }
    co_await ScreenControllerOf::Play(cancellation);
}

// Saves the chosen avatar and completes the menu. The data comes by value, since the coroutine may
// still run after the event that carried it has returned.
Task<> AvatarSelectionMenuController::AvatarValidated(Views::ProfileViewData data)
{
    auto profile = m_profileManager.Get(data.id);
    if (!profile)
        profile = m_profileManager.Current();
    if (!profile)
        co_return;
    // The avatar is picked in order: the editor's, then the one stored under the profile's name
    // for it, then a random one. A stored name the bundle doesn't know gives null and so also ends
    // in a random avatar.
    const Engine::Picture* avatar = data.avatar;
    const auto stored = ProfileExtensions::GetAvatar(*profile).value_or(std::string{});
    if (!avatar && !stored.empty()) {
        Log::Info("Setting random avatar. profile " + profile->Nickname() + ", profileViewData.avatar none");
        avatar = m_avatars.GetAvatar(stored);
    }
    if (!avatar) {
        if (stored.empty())
            Log::Exception(InvalidOperationException{"BugFix: empty avatar selected " + profile->Nickname()});
        avatar = &m_avatars.GetRandomAvatar();
    }
    const auto chosen = Profiles::ProfileAvatarBundle::NameOf(*avatar);
    ProfileExtensions::SetAvatar(*profile, chosen);
    Screen().ProfileEditorView().SetWaiting(true);
    const auto saved = co_await Settle(m_profileManager.SynchronizedUpdate(profile, {}));
    // The spinner is taken away before the failure is rethrown, so a failed save leaves the editor
    // usable and the menu uncompleted.
    Screen().ProfileEditorView().SetWaiting(false);
    saved.RethrowIfFailed();
    const auto name = ProfileExtensions::GetAvatar(**saved.value).value_or(std::string{});
    // The profile that comes back from the save may lack a usable avatar. The choice is then set
    // on that returned profile, which is made current and updated, so that the selection is not
    // lost.
    if (name.empty() || !m_avatars.GetAvatar(name)) {
        Log::Exception(InvalidOperationException{"====> Avatar selected, profile " + profile->Nickname() +
                                                 ", avatar should not be null"});
        ProfileExtensions::SetAvatar(**saved.value, chosen);
        m_profileManager.SetCurrent(*saved.value);
        m_profileManager.Update(*saved.value);
    }
    Complete();
}

void UnconventionalOnboardingMenuView::SetProfile(Views::ProfileViewData profile)
{
    m_profile = std::move(profile);
    Translate();
}

void UnconventionalOnboardingMenuView::Translate() const
{
    // Until the texts are ready the message is left as it is; a later SetProfile or Start fills it
    // in.
    if (LegacyLocalizationManager::IsReady())
        m_parts.onboardingMessage.SetValue(
            LegacyLocalizationManager::Get("Glimmerax.UnconventionalOnboardingMenu.Message", {m_profile.name}));
}

void UnconventionalOnboardingMenuView::Start()
{
    View::Start();
    Translate();
    m_subscriptions.push_back(OnVisibleChange().Subscribe([this](Yarv::ViewSystem::IView& view) {
        if (view.Visible())
            m_parts.tumbixAnimator.SetTrigger("Bounce");
    }));
    // The spinner started here stays until the controller calls Refresh, after its waiting dialog
    // has closed.
    m_subscriptions.push_back(m_parts.goToGlimmeraxAccountButton.OnClick([this] {
        m_parts.spinner.SetVisible(true);
        m_goToAccount.Raise();
    }));
    m_parts.spinner.SetVisible(false);
}

void UnconventionalOnboardingMenuController::Start()
{
    m_pressed = Screen().OnGoToGlimmeraxAccount().Subscribe([this] { GoToAccount(); });
}

void UnconventionalOnboardingMenuController::OnDestroy()
{
    m_pressed = {};
    m_dialog.Cancel();
}

Task<> UnconventionalOnboardingMenuController::Play(CancellationToken cancellation)
{
    Screen().SetGoToAccountOffered(!m_host.empty());
    // The flag keeps a second Play from starting another chain of questions beside the one already
    // begun.
    if (m_host.empty() && !m_loopRequest) {
        m_loopRequest = true;
        Poll();
    }
    co_await ScreenControllerOf::Play(std::move(cancellation));
}

// Opens the class page, then keeps asking for groups while a dialog with a cancel button is up. An
// empty host ends it at once, as there is no page to open.
Task<> UnconventionalOnboardingMenuController::GoToAccount()
{
    if (m_host.empty())
        co_return;
    Brimlo::Browser::BrowserUtils::PlatformBrowser().OpenURL(m_host + "/classes", false, false);
    m_loopRequest = true;
    Poll();
    co_await Settle(RequestChoice(
        m_userDialog, {}, LegacyLocalizationManager::Get("Glimmerax.UnconventionalOnboardingMenu.WaitMessage", {}),
        Texts::Cancel(), {}, m_dialog.Token()));
    // A cancelled token means the controller was destroyed, so the screen must not be touched any
    // more.
    if (m_dialog.Token().IsCancellationRequested())
        co_return;
    Screen().Refresh();
    // Asks once more when the dialog closes. Poll reads the flag after its answer has come, so
    // clearing it here lets a late answer complete the menu but starts no further round.
    Poll();
    m_loopRequest = false;
}

// Asks for the user's groups and completes the menu as soon as there is one. Otherwise it waits
// and calls itself again; a failed request is logged and ends the chain.
Task<> UnconventionalOnboardingMenuController::Poll()
{
    const auto groups = co_await Settle(m_groupService.GetGroupsInfo({}));
    if (!groups.Succeeded()) {
        Log::Exception(groups.error);
        co_return;
    }
    if (*groups.value && !(*groups.value)->empty()) {
        Complete();
        co_return;
    }
    // Tested after the groups, so an answer that holds a class counts even when waiting has been
    // called off.
    if (!m_loopRequest)
        co_return;
    co_await Delay(delayBetweenLoopIterations);
    Poll();
}

} // namespace Account::Login

namespace Account::Views {

using namespace Engine;

void ProfileAvatarEditorView::SetProfile(ProfileViewData profile)
{
    m_profile = std::move(profile);
    // A profile without an avatar leaves the picture and index shown before.
    if (m_profile.avatar)
        Select(m_avatars.GetAvatarIndex(Profiles::ProfileAvatarBundle::NameOf(*m_profile.avatar)));
}

void ProfileAvatarEditorView::Select(int index)
{
    const int count = static_cast<int>(m_avatars.Avatars().size());
    if (count == 0)
        return;
    // An index outside the bundle is pulled to its nearest end: with five avatars, 9 becomes 4 and
    // -1 becomes 0. The profile then points at the bundle's picture without owning it.
    m_index = std::clamp(index, 0, count - 1);
    const auto& picture = m_avatars.GetAvatarAt(m_index);
    m_parts.avatar.SetPicture(&picture);
    m_profile.avatar = &picture;
    m_avatarChange.Raise(*this);
}

void ProfileAvatarEditorView::Step(int by)
{
    const int count = static_cast<int>(m_avatars.Avatars().size());
    if (count == 0)
        return;
    // Adding the count keeps the left side from going negative, so stepping wraps at both ends:
    // with five avatars, index 0 and a step of -1 give 4, and index 4 and a step of 1 give 0.
    Select((m_index + by + count) % count);
    if (m_switchSound)
        Audio().PlayEffect(*m_switchSound, 1);
}

void ProfileAvatarEditorView::Start()
{
    View::Start();
    m_subscriptions.push_back(m_parts.next.OnClick([this] { Step(1); }));
    m_subscriptions.push_back(m_parts.previous.OnClick([this] { Step(-1); }));
}

void ProfileEditorView::SetProfile(ProfileViewData profile)
{
    m_profile = std::move(profile);
    Refresh();
}

// Pushes the stored profile into the name field and the avatar editor. When the profile has an
// avatar, the avatar editor selects it and raises its change event, which Start's handler copies
// back into this profile.
void ProfileEditorView::Refresh()
{
    m_parts.nameInput.SetValue(m_profile.name);
    m_avatarEditor.SetProfile(m_profile);
}

bool ProfileEditorView::CanValidate() const
{
    return Visible() && TidyProfileName(m_profile.name).has_value();
}

void ProfileEditorView::Validate()
{
    auto name = TidyProfileName(m_profile.name);
    if (!name)
        return;
    // The tidied name is stored before the event, because listeners read it through Profile.
    m_profile.name = std::move(*name);
    m_validate.Raise(*this);
}

void ProfileEditorView::Start()
{
    View::Start();
    Refresh();
    if (m_parts.overlayButton)
        m_subscriptions.push_back(m_parts.overlayButton->OnClick([this] {
            SetVisible(false);
            m_close.Raise(*this);
        }));
    m_subscriptions.push_back(m_parts.validateButton.OnClick([this] { Validate(); }));
    if (m_parts.closeButton)
        m_subscriptions.push_back(m_parts.closeButton->OnClick([this] {
            // Closing takes the name as it stands, but never a blank one.
            const bool validate = validateOnClose && CanValidate();
            // Whether to validate has to be settled before this line, since CanValidate is false
            // for a hidden editor. Listeners hear the validation first and the closing second.
            SetVisible(false);
            if (validate)
                m_validate.Raise(*this);
            m_close.Raise(*this);
        }));
    m_subscriptions.push_back(m_avatarEditor.OnAvatarChange().Subscribe(
        [this](ProfileAvatarEditorView& editor) { m_profile.avatar = editor.Profile().avatar; }));
}

// Copies typed text into the profile while the name field accepts input; with the field disabled,
// the name that was set stays. The button's state is worked out again here, so it follows both the
// name and the editor's visibility.
void ProfileEditorView::Update()
{
    if (const auto typed = m_parts.nameInput.Value(); NameInputEnabled() && typed != m_profile.name)
        m_profile.name = typed;
    const bool valid = CanValidate();
    m_parts.validateButton.SetInteractable(valid);
    // Releasing Return does the same as the button and is held to the same condition.
    if (valid && Input::KeyReleased(Key::Return))
        Validate();
}

} // namespace Account::Views
