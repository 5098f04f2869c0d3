/*
 * Runs the login screens: the choice of user type, the welcome back, the legal pages, the title
 * picture and a text size shared by a group. Views turn button presses into events, and the
 * controllers answer them by completing or cancelling the run that Play waits for. The chosen type
 * travels through the user type manager, which stores it on the press and gives it back when Flow
 * ends. Handlers last as long as the subscriptions kept in members.
 */
#include "account/screens/login_menus.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tasks/waiting.h"
#include "foundation/platform/browser.h"
#include "localisation/bundles/legacy_localization_manager.h"

namespace Account::Login {

using namespace Engine;
using Glimmerax::AccountServices::LegacyLocalizationManager;

void UserTypeSelectionMenuView::ToggleLoading(bool loading) const
{
    // Both controls switch together, because Loading() looks at the overlay alone.
    m_parts.overlay.SetVisible(loading);
    m_parts.spinner.SetVisible(loading);
}

void UserTypeSelectionMenuView::Start()
{
    View::Start();
    const auto choose = [this](UserType userType) {
        return [this, userType] { m_onUserTypeSelection.Raise(userType); };
    };
    m_clicks.push_back(m_parts.student.OnClick(choose(UserType::Student)));
    m_clicks.push_back(m_parts.teacher.OnClick(choose(UserType::Teacher)));
    m_clicks.push_back(m_parts.parent.OnClick(choose(UserType::Parent)));
}

Task<UserType> UserTypeSelectionMenuController::Flow(CancellationToken cancellation)
{
    // Awaited before the check, since its outcome decides which handler a choice gets.
    co_await m_appVersionManager.RefreshMinimalVersionAsync();
    if (m_appVersionManager.IsOutdated()) {
        const auto current = m_appVersionManager.CurrentVersion().Get().ToString();
        const auto minimal = m_appVersionManager.MinimalVersion().Get().ToString();
        Log::Info("App is outdated. Current version: " + current + ". Minimal version required: " + minimal);
        m_analytics.LogEvent("Use Outdated App", {{"current_app_version", current}, {"minimal_app_version", minimal}});
        // Neither stores the type nor sets m_complete, so Play keeps waiting after the dialog.
        m_selection = Screen().OnUserTypeSelection().Subscribe([this](UserType) { m_displayOutdatedAppDialog(); });
    } else {
        // One handler, however often the selection restarts: a press stores its choice once.
        m_selection = Screen().OnUserTypeSelection().Subscribe([this](UserType userType) {
            Screen().ToggleLoading(true);
            // Stored before m_complete is set, because Flow reads the type back from the manager
            // once Play has ended.
            m_userTypeManager.SetUserType(userType);
            m_complete = true;
        });
    }
    co_await Play(cancellation);
    co_return m_userTypeManager.GetUserType();
}

void WelcomeBackMenuView::SetProfile(Views::ProfileViewData profile)
{
    // Stored first, because TranslateUI takes the name from m_profile.
    m_profile = std::move(profile);
    m_profileAvatarView.SetProfile(m_profile);
    TranslateUI();
}

void WelcomeBackMenuView::TranslateUI() const
{
    // A profile or locale set while the view is hidden changes no text yet; the visibility handler
    // from Start calls this again once the view shows.
    if (!Visible() || !LegacyLocalizationManager::IsReady())
        return;
    m_parts.welcomeBackMessage.SetValue(
        LegacyLocalizationManager::Get("Glimmerax.WelcomeBackMenu.WelcomeBackMessage", {m_profile.name}));
    m_parts.wrongUserButton.SetCaption(
        LegacyLocalizationManager::Get("Glimmerax.WelcomeBackMenu.WrongUserButton", {m_profile.name}));
}

void WelcomeBackMenuView::Start()
{
    View::Start();
    m_subscriptions.push_back(m_parts.wrongUserButton.OnClick([this] { m_onWrongUserClick.Raise(); }));
    m_subscriptions.push_back(OnVisibleChange().Subscribe([this](IView&) { TranslateUI(); }));
    m_localeManager.RegisterLocaleHandler(*this);
    // Covers a view that already shows, which no visibility change would announce.
    TranslateUI();
}

void WelcomeBackMenuView::OnDestroy()
{
    m_subscriptions.clear();
    if (m_localeManager.IsLocaleHandlerRegistered(*this))
        m_localeManager.UnregisterLocaleHandler(*this);
}

// The two ways out differ: a wrong user cancels the run and hides the screen at once, while a
// launch leaves the screen up for the pause and then completes.
void WelcomeBackMenuController::Start()
{
    m_subscriptions.push_back(Screen().OnWrongUserClick().Subscribe([this] {
        Cancellation().Cancel();
        m_complete = false;
        Screen().SetVisible(false);
    }));
    m_subscriptions.push_back(Screen().ProfileAvatarView().OnLaunched().Subscribe(
        [this](const Views::ProfileViewData&) { CompleteAfterPause(); }));
}

Task<> WelcomeBackMenuController::CompleteAfterPause()
{
    co_await Delay(LaunchPause);
    Complete();
}

namespace {

/// A web page in the browser; the program's own page (a file of its own) through the desktop, which the browser
/// refuses.
void OpenLegalPage(const std::string& address)
{
    // The test is case-sensitive and looks only at the start: "file:" goes to the device, while
    // "https:" or an empty address goes to the browser.
    if (address.starts_with("file:"))
        Device().OpenUrl(address);
    else
        Brimlo::Browser::BrowserUtils::PlatformBrowser().OpenURL(address, false, false);
}

} // namespace

void TermsAndPrivacyController::Start()
{
    m_clicks.push_back(m_privacyPolicyButton.OnClick([this] { OpenLegalPage(m_privacyPolicyUrl); }));
    m_clicks.push_back(m_termsAndConditionsButton.OnClick([this] { OpenLegalPage(m_termsAndConditionsUrl); }));
}

void TitleLocalizer::Start()
{
    m_titleRoot.SetPicture(Resources::LoadPicture(m_settings.titleResourcePath));
}

void BestFitText::Check(const Control& control)
{
    // The values read are dropped; these are the properties that SetMaximumSize writes and
    // ChosenSize reads, so the names must stay the same in all three places.
    Text::Check(control);
    control.Item().Get("bestFitMaximumSize");
    control.Item().Get("bestFitSize");
}

void UITextCoordinatedScaler::Start()
{
    // Coordinate takes the minimum of the list, which is undefined for an empty one.
    if (!m_texts.empty())
        Coordinate();
}

// Lifts the bound, lets a frame pass, then caps the whole group at the smallest size chosen. Texts
// that fit at 40, 32 and 36 all end with a maximum of 32.
Task<> UITextCoordinatedScaler::Coordinate()
{
    for (const auto& text : m_texts)
        text.SetMaximumSize(Unbounded);
    // The texts fit themselves to the new bound while the frame is drawn.
    co_await NextFrame();
    const auto smallest = std::ranges::min(m_texts, {}, &BestFitText::ChosenSize).ChosenSize();
    for (const auto& text : m_texts)
        text.SetMaximumSize(smallest);
}

} // namespace Account::Login
