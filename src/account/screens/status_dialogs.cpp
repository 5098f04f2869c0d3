/*
 * Shows the dialogs reached from the status menu and acts on what the user confirms in them. The
 * dialog and list views turn clicks into events, and controllers subscribe to those in Start to
 * open a page, quit or show a class code. The accessibility menu has no controller and writes
 * straight to its manager. A request for a code runs from a row of the class list through
 * DisplayClassCodeButton to ClassCodeDialogController, which asks the backend and falls back to
 * the group it was given. Handlers capture this, so their subscriptions are members that are
 * dropped on destruction.
 */
#include "account/screens/status_dialogs.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/platform/app_quit_utility.h"
#include "foundation/platform/browser.h"
#include "foundation/text/plain_text.h"
#include "localisation/bundles/legacy_localization_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Account::StatusMenu::Views {

using namespace Engine;
using Glimmerax::AccountServices::LegacyLocalizationManager;

namespace {

std::string Translated(const std::string& key, const std::vector<std::string>& arguments = {})
{
    return LegacyLocalizationManager::Get(key, arguments);
}

} // namespace

// The message contains the profile's name, so a new profile has to be followed by a new
// translation.
void LoginAccessSimpleDialogView::SetProfile(Account::Views::ProfileViewData profile)
{
    m_profile = std::move(profile);
    TranslateUI();
}

void LoginAccessSimpleDialogView::SetState(ViewState state)
{
    m_state = state;
    const bool interactive = state == ViewState::Interactive;
    m_parts.spinner.SetVisible(!interactive);
    for (const auto* button : {&m_parts.closeButton, &m_parts.noButton, &m_parts.yesButton})
        button->SetInteractable(interactive);
}

void LoginAccessSimpleDialogView::TranslateUI()
{
    // Without localisation the texts and the visibility of the buttons stay as they are; a later
    // SetProfile or locale change fills them in.
    if (!LegacyLocalizationManager::IsReady())
        return;
    m_parts.message.SetValue(Translated(m_texts.messageKey, {m_profile.name}));
    if (m_parts.title) {
        m_parts.title->SetVisible(!m_texts.titleKey.empty());
        if (!m_texts.titleKey.empty())
            m_parts.title->SetValue(Translated(m_texts.titleKey));
    }
    // Pairing each answer with its key lets one rule serve them: an empty key hides the button,
    // any other shows and captions it. With only yesKey and noKey set, the maybe button
    // disappears.
    const std::array<std::pair<const Button*, const std::string*>, 3> answers{
        {{&m_parts.yesButton, &m_texts.yesKey},
         {&m_parts.noButton, &m_texts.noKey},
         {&m_parts.maybeButton, &m_texts.maybeKey}}};
    for (const auto& [button, key] : answers) {
        button->SetVisible(!key->empty());
        if (!key->empty())
            button->SetCaption(Translated(*key));
    }
}

void LoginAccessSimpleDialogView::Start()
{
    View::Start();
    TranslateUI();
    // Hides before raising, so that subscribers to OnClose find the dialog already hidden.
    const auto close = [this] {
        SetVisible(false);
        m_close.Raise();
    };
    m_subscriptions.push_back(m_parts.closeButton.OnClick(close));
    if (m_parts.overlayButton)
        m_subscriptions.push_back(m_parts.overlayButton->OnClick(close));
    m_subscriptions.push_back(m_parts.yesButton.OnClick([this] { m_validate.Raise(); }));
    m_subscriptions.push_back(m_parts.noButton.OnClick([this] {
        SetVisible(false);
        m_cancel.Raise();
    }));
    m_subscriptions.push_back(m_parts.maybeButton.OnClick([this] { m_hesitate.Raise(); }));
    // Brings the spinner and the buttons in line with m_state, which may have been set before
    // Start.
    SetState(m_state);
}

void LoginAccessSimpleDialogView::OnEnable()
{
    // The check keeps a repeated enable from registering the view twice.
    if (!m_localeManager.IsLocaleHandlerRegistered(*this))
        m_localeManager.RegisterLocaleHandler(*this);
}

void LoginAccessSimpleDialogView::OnDisable()
{
    if (m_localeManager.IsLocaleHandlerRegistered(*this))
        m_localeManager.UnregisterLocaleHandler(*this);
}

// Goes through OnDisable so that the locale manager is not left with a handler that no longer
// exists; its check makes a second call harmless.
void LoginAccessSimpleDialogView::OnDestroy()
{
    m_subscriptions.clear();
    OnDisable();
}

// Makes one cell per char, so "AB12" gives four cells. The old cells go first, or a shorter code
// would keep the tail of a longer one.
void CodeDisplayerView::Initialize(const std::string& code) const
{
    m_cells.Clear();
    for (const char character : code)
        m_cells.Append({{"character", std::string(1, character)}});
}

// Reads the text back from the cells' controls and not from a stored copy, so it tells what the
// screen holds. No cells give an empty string.
std::string CodeDisplayerView::Shown() const
{
    std::string shown;
    for (int index = 0; index < m_cells.Count(); ++index)
        shown += m_cells.At(index).Entry().Find<Engine::Text>("cell").Value();
    return shown;
}

void ClassCodeDialogView::Display(const Account::Views::ProfileViewData::Group& group)
{
    SetVisible(true);
    Refresh(group);
}

// The code is replaced even while localisation is not ready; only the message waits, and keeps its
// former text until a later Refresh.
void ClassCodeDialogView::Refresh(const Account::Views::ProfileViewData::Group& group) const
{
    m_codeDisplayer.Initialize(Glimmerax::PlainText::IsBlank(group.code) ? std::string{"NULL"} : group.code);
    if (LegacyLocalizationManager::IsReady())
        m_parts.dialogMessage.SetValue(Translated("Glimmerax.StatusMenu.ClassCodeDisplayMessage", {group.name}));
}

void ClassCodeDialogView::Start()
{
    View::Start();
    m_subscriptions.push_back(m_parts.closeButton.OnClick([this] {
        SetVisible(false);
        m_close.Raise();
    }));
    m_subscriptions.push_back(m_parts.overlayButton.OnClick([this] {
        // The dialog hides before the earlier view returns, so the two are not shown together.
        // m_lastView is not owned: it may be null, but a view set there must still exist when the
        // overlay is pressed.
        SetVisible(false);
        if (m_lastView)
            m_lastView->SetVisible(true);
        m_close.Raise();
    }));
}

void ClassesListView::SetProfile(Account::Views::ProfileViewData profile)
{
    // Storing the profile makes the present rows outdated. A list that is not started or not
    // visible keeps them until it is shown, when the cleared m_filled brings about the refill.
    m_profile = std::move(profile);
    m_filled = false;
    // The rows are made as the list shows: a hidden list's screen is not loaded for them with the scene.
    if (m_started && Visible())
        Fill();
}

void ClassesListView::Fill()
{
    m_filled = true;
    // The click subscriptions go before the rows whose buttons they belong to.
    m_rowClicks.clear();
    m_parts.classes.Clear();
    for (const auto& group : m_profile.groups) {
        // The handler gets its own copy of the group, so a row still tells its own class after
        // m_profile has been replaced.
        const auto row = m_parts.classes.Append({{"name", group.name}});
        m_rowClicks.push_back(
            row.Entry().Find<Button>("displayClassCode").OnClick([this, group] { m_displayClassCode.Raise(group); }));
    }
}

void ClassesListView::Start()
{
    View::Start();
    m_started = true;
    const auto close = [this] { SetVisible(false); };
    m_subscriptions.push_back(m_parts.closeButton.OnClick(close));
    m_subscriptions.push_back(m_parts.overlayButton.OnClick(close));
    // The event comes on hiding too, hence the check of Visible. m_filled spares a rebuild when
    // the list is reopened with the same profile.
    m_subscriptions.push_back(OnVisibleChange().Subscribe([this](const Yarv::ViewSystem::IView&) {
        if (Visible() && !m_filled)
            Fill();
    }));
    // A list that is visible from the beginning has no later change to wait for.
    if (Visible())
        Fill();
}

void ClassesListView::OnDestroy()
{
    m_subscriptions.clear();
    m_rowClicks.clear();
}

void AccessibilitySettingMenuView::Start()
{
    View::Start();
    const auto& p = m_parts;
    // The controls take the manager's values before any handler is connected, so filling them in
    // cannot pass for a change by the user.
    p.accessibilityToggler.SetOn(m_manager.IsEnabled());
    p.accessibilityReaderToggler.SetInteractable(p.accessibilityToggler.IsOn());
    p.accessibilityReaderToggler.SetOn(m_manager.IsReaderEnabled());
    p.speechRatioSlider.Set("value", static_cast<double>(m_manager.SpeechRate()));
    m_subscriptions.push_back(p.accessibilityToggler.OnToggled([this](bool on) { AccessibilityChanged(on); }));
    m_subscriptions.push_back(p.accessibilityReaderToggler.OnToggled([this](bool on) { ReaderChanged(on); }));
    // The slider's value is fractional and the manager takes a whole number: under the default
    // rounding mode 2.5 is sent as 2 and 3.5 as 4.
    m_subscriptions.push_back(p.speechRatioSlider.Item().Connect("moved", [this] {
        // Halfway goes to the even neighbour.
        m_manager.SetSpeechRate(static_cast<int>(std::nearbyint(m_parts.speechRatioSlider.GetNumber("value"))));
    }));
    m_subscriptions.push_back(p.closeButton.OnClick([this] { SetVisible(false); }));
}

void AccessibilitySettingMenuView::AccessibilityChanged(bool enable)
{
    m_manager.SetEnable(enable);
    m_parts.accessibilityReaderToggler.SetInteractable(enable);
    m_analytics.LogEvent("Toggle Accessibility Navigation", {{"enable", enable}});
    // The reader cannot stay on without navigation, so its toggle and the manager are both
    // switched off, which logs a second event. Turning navigation on again only unlocks the
    // toggle; the reader stays off.
    if (!enable && m_parts.accessibilityReaderToggler.IsOn()) {
        m_parts.accessibilityReaderToggler.SetOn(false);
        ReaderChanged(false);
    }
}

void AccessibilitySettingMenuView::ReaderChanged(bool enable)
{
    m_analytics.LogEvent("Toggle Accessibility Reader", {{"enable", enable}});
    m_manager.SetReaderEnabled(enable);
}

} // namespace Account::StatusMenu::Views

namespace Account::StatusMenu::Controllers {

using namespace Engine;

void OpenPageDialogController::Start()
{
    m_validated = m_dialog.OnValidate().Subscribe([this] {
        m_analytics.LogEvent(m_eventName);
        Brimlo::Browser::BrowserUtils::PlatformBrowser().OpenURL(m_address, false, false);
    });
}

void ApplicationQuitDialogController::Start()
{
    m_validated = m_dialog.OnValidate().Subscribe([this] {
        // Logged first, since nothing after Quit can be counted on to run.
        m_analytics.LogEvent(QuitEvent);
        Glimmerax::AppQuitUtility::Quit();
    });
}

void JoinNewClassLoginAccessDialogController::Start()
{
    // Nothing is joined from here yet; the answer only closes the dialog, which would otherwise seem stuck.
    m_validated = m_dialog.OnValidate().Subscribe([this] {
        Log::Error("OnValidated");
        m_dialog.SetVisible(false);
    });
}

void OutdatedAppDialogController::Start()
{
    m_validated = m_dialog.OnValidate().Subscribe([this] { OpenCatalog(); });
}

void OutdatedAppDialogController::OnDestroy()
{
    // The subscription goes first, so that no new request can start once the pending one is
    // cancelled.
    m_validated = {};
    m_lifetime.Cancel();
}

// With teacher mode on, the catalogue opens at once. With it off, the teacher check comes first
// and success turns the mode on; a cancelled check, or no controller to ask, leaves the mode off
// and opens nothing. Other errors go on to the task.
Task<> OutdatedAppDialogController::OpenCatalog()
{
    if (!m_teacherMode.Active() && m_teacherAccess) {
        const auto access = co_await Settle(m_teacherAccess->RequestAccess(m_lifetime.Token()));
        if (!access.Succeeded() && !access.Canceled())
            std::rethrow_exception(access.error);
        if (access.Succeeded())
            m_teacherMode.SetActive(true);
    }
    if (m_teacherMode.Active() && !m_settings.appCatalog.empty())
        Brimlo::Browser::BrowserUtils::PlatformBrowser().OpenURL(m_settings.appCatalog, false, false);
}

Task<> ClassCodeDialogController::DisplayClassCode(Account::Views::ProfileViewData::Group group,
                                                   Yarv::ViewSystem::IView* lastView)
{
    const CancellationTokenSource timeout;
    // Dividing by 1000.0 keeps fractions of a second: 3000 gives 3.0, and 2500 would give 2.5
    // where whole-number division gives 2.
    timeout.CancelAfter(RequestTimeoutMilliseconds / 1000.0);
    // A backend that does not heed the token is not waited for either.
    const auto fresh =
        co_await Settle(WithCancellation(m_groupService.GetGroupInfo(group.id, timeout.Token()), timeout.Token()));
    // A reply may succeed and still hold no group, which falls back like an error does. A real one
    // replaces id, name and code together, so old and new values never mix.
    if (fresh.Succeeded() && *fresh.value) {
        const auto& info = **fresh.value;
        group = {.id = info.Id(), .name = info.Name(), .code = info.Code()};
    } else {
        co_await Delay(0.25);
        // The token tells a timeout from the rest; an empty reply is logged as a backend error.
        Log::Info(timeout.Token().IsCancellationRequested() ? "Timeout -> using local groupViewData"
                                                            : "Backend error -> using local groupViewData");
    }
    // Set before the dialog shows, so that its overlay leads back to this caller's view and not to
    // that of an earlier call.
    m_screen.SetLastView(lastView);
    m_screen.Display(group);
}

void DisplayClassCodeButton::Start()
{
    m_pressed = m_classesList.OnDisplayClassCode().Subscribe(
        [this](const Account::Views::ProfileViewData::Group& group) { Display(group); });
}

// Takes the group by value, because the coroutine goes on after the event that lent the reference
// has returned. The list stays up until the code dialog is shown, and is handed over as the view
// to come back to.
Task<> DisplayClassCodeButton::Display(Account::Views::ProfileViewData::Group group)
{
    if (m_waitingView)
        m_waitingView->SetVisible(true);
    co_await Delay(0.25);
    co_await m_classCodeDialog.DisplayClassCode(std::move(group), &m_classesList);
    m_classesList.SetVisible(false);
    if (m_waitingView)
        m_waitingView->SetVisible(false);
}

} // namespace Account::StatusMenu::Controllers
