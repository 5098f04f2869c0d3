/*
 * Runs the settings page: an account tab, a tab of the children with a panel to edit, delete or
 * reset one, and a strip of languages that drifts in an endless loop. Profile states from the
 * profile manager rebuild the list and refresh the open panel, and a change of language rewrites
 * the texts. Clicks start coroutines held in `m_work` or `m_accountWork`, and `m_busy` makes the
 * page refuse most other actions while a save, deletion or reset runs. The strip is built in part
 * by the constructor and completed over the following frames by `LeaveHiddenPartsTo`.
 */
#include "family/screens/settings_page.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "family/account/account_management.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/apps/learning_path.h"
#include "family/localisation/localization_provider.h"
#include "family/login/login_menu.h"
#include "family/profiles/profile_extensions.h"
#include "family/screens/age_field.h"
#include "family/screens/family_texts.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/settings_action_manager.h"
#include "family/screens/web_pages.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/text/plain_text.h"
#include "profiles/sync/synchronizer_manager.h"

#include <cmath>

namespace Family {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Brimlo::Profiles::Storage::ProfileManagerState;
using Glimmerax::PlainText::ParseInteger;
using Texts::Localize;
namespace Extensions = Runtime::ProfileExtensions;
namespace SceneContexts = Glimmerax::SceneContexts;
namespace Dialogs = Brimlo::Family::UserDialogSystem;

// Static, so the value stands apart from any one page: whoever opens the settings can set it
// beforehand, and `OnBackButtonPressed` reads it to choose where Back leads.
SettingsPageController::Origin SettingsPageController::SettingsOrigin = SettingsPageController::Origin::IslandsOverview;

namespace {

constexpr const char* ObjectName = "SettingsPage";
// Both page names are also keys of the family texts: `SetPage` and `ShowTexts` pass them straight
// to `Localize` for tabs and title, so renaming one needs a text under the new key.
constexpr const char* AccountPage = "account";
constexpr const char* MyKidsPage = "my-kids";
/// How wide a language of the strip is, with the gap after it, in the units of the screen.
constexpr float LanguageWidth = 300;
// Together with `LanguageWidth` this gives a pitch of 316 from one language to the next, which the
// scroll's arithmetic and the count of rows for the first frame both rest on.
constexpr float LanguageSpacing = 16;
/// How many of the strip's rows beyond the window a frame after the page's first makes.
constexpr std::size_t RowsAFrame = 4;

// Dereferences the instance without a test, so it may be called only while the manager exists.
// Code that can run later than that, such as `ShowSpinner` and the end of a logout, tests
// `Instance` first.
BrimloFamilyManager& Manager()
{
    return *BrimloFamilyManager::Instance;
}

SceneContexts::ISceneContextLoader& Loader()
{
    return Application::Services().Resolve<SceneContexts::ISceneContextLoader>();
}

/// A language's own name for itself, from its string table, with its first letter upper-cased.
std::string NativeName(const std::string& locale)
{
    // The locale's code stands in when the table is missing, cannot be parsed or has no text under
    // the key, so "pt-BR" would then be shown as "Pt-BR".
    std::string name = locale;
    if (const auto table = Resources::LoadText("StringTables/BrimloFamily/" + locale)) {
        try {
            const auto json = ParseJson(*table);
            if (const auto entry = json.find("language_name"); entry != json.end() && entry->is_string())
                name = entry->get<std::string>();
        } catch (const std::exception& error) {
            Log::Warning("The name of the language " + locale + " cannot be read: " + Describe(error));
        }
    }
    // Only a plain a to z is raised. A name beginning with an accented letter or another script
    // keeps its first byte, which may be just a part of a UTF-8 character.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The source is an address that identifies who asked, so showing and hiding must pass the same
// one. The page passes `this` and the logout its own static. The manager may be gone by now, for
// instance when the page is being destroyed, and then nothing happens.
void ShowSpinner(bool visible, const void* source)
{
    if (const auto* manager = BrimloFamilyManager::Instance; manager && manager->Spinner)
        manager->Spinner->SetVisible(visible, source);
}

/// The parent's logout, under the spinner, to its end whatever screen is up by then: a Back pressed a moment before
/// leaves the page once the child's synchronisation is over. Gives whether the family signed out, after which the
/// host starts again; a failure is told.
Task<bool> LogOutUnderSpinner(TaskScope&)
{
    // The logout's own, since it outlives the page.
    static constexpr char Source = 0;
    ShowSpinner(true, &Source);
    // A controller in the wrong state refuses at once, before it gives a task: that too is a failure to tell.
    const auto loggedOut = co_await Settle([]() -> Task<std::optional<std::string>> {
        co_return co_await Manager().LoginAccessController->Logout({}, false, true);
    }());
    ShowSpinner(false, &Source);
    // The manager may have gone while the logout was awaited; `Manager()` below would then
    // dereference null.
    if (!BrimloFamilyManager::Instance)
        co_return false;
    if (loggedOut.error) {
        // The family stays signed in, and is told.
        Log::Exception(loggedOut.error);
        co_await Settle(Texts::ShowGenericError());
        co_return false;
    }
    Manager().GoToBrimloFamilyIntro();
    co_return true;
}

} // namespace

// Lays out copies of the items on both sides of the real ones, enough on each side to fill the
// window, so that a jump by one whole cycle shows the same picture. With items of 300, a gap of
// 16, 3 items and a window of 1000, the pitch is 316, the cycle 948 and there are ceil(1000 / 316)
// = 4 copies on each side, 11 rows in all.
InfiniteScroll::InfiniteScroll(float itemWidth, float spacing, int itemCount, float viewportWidth,
                               float autoScrollSpeed)
    : m_pitch(itemWidth + spacing), m_cycleWidth(m_pitch * static_cast<float>(itemCount)), m_speed(autoScrollSpeed)
{
    // With no items the cycle width is not positive and no copies are made; `Move` tests the width
    // and then leaves the position alone, so `fmod` does not divide by zero.
    if (itemCount <= 0 || m_pitch <= 0)
        return;
    const auto quotient = std::ceil(viewportWidth / m_pitch);
    // Converting an infinite or NaN value to an integer is undefined, so a width that is not
    // finite gives no copies.
    const int copies = std::isfinite(quotient) ? static_cast<int>(quotient) : 0;
    for (int i = 0; i < copies; ++i)
        m_after.push_back(i % itemCount);
    // The index turns negative once there are more copies than items, and `%` keeps the sign,
    // hence the second step: with 3 items and i = 3, -1 % 3 is -1, and (-1 + 3) % 3 gives 2.
    // Inserting at the front keeps the order, here 2, 0, 1, 2, so that the last copy leads into
    // item 0.
    for (int i = 0; i < copies; ++i)
        m_before.insert(m_before.begin(), ((itemCount - 1 - i) % itemCount + itemCount) % itemCount);
    // Starts with the first real item at the window's left edge: 4 copies of 316 put it at -1264.
    // That may lie beyond one cycle; the first move folds it by 948 to about -316, where the copy
    // of item 0 stands, so nothing is seen to jump.
    m_x = -m_pitch * static_cast<float>(copies);
}

// One call is one fixed distance, whatever time has passed. A positive speed moves the strip to
// the left.
void InfiniteScroll::Step()
{
    Move(-m_speed);
}

// Shifts the strip and folds the position back into one cycle, above -`m_cycleWidth` and up to 0.
// There the rows reach past the window's right edge, and none is missing at its left. A distance
// that is not finite is dropped, since it would spoil every later position.
void InfiniteScroll::Move(float distance)
{
    if (!std::isfinite(distance) || m_cycleWidth <= 0)
        return;
    m_x += distance;
    // A fling may cross more than one cycle in a frame.
    m_x = std::fmod(m_x, m_cycleWidth);
    // `fmod` keeps the sign of its first operand, so a pull to the right can end above 0 and would
    // bare the space before the first row. With a cycle of 948, -50 pulled by 100 gives 50, which
    // becomes -898 and looks the same.
    if (m_x > 0)
        m_x -= m_cycleWidth;
}

ScreenContract SettingsPageController::Contract()
{
    // The parts that this page looks up with `Find` are named here; a part added to the
    // constructor, to `ShowTexts` or to another method belongs in this list too.
    return {Screen, {TitlePart,        BackPart,          AccountTabPart,     MyKidsTabPart,     AccountPagePart,
                     MyKidsPagePart,   VersionPart,       LanguageTitlePart,  LanguageStripPart, LanguagesPart,
                     ProfilesPart,     AddProfilePart,    ProfilePanelPart,   PanelProfilePart,  EditDetailsPart,
                     LearningPathPart, DeleteProfilePart, ResetProgressPart,  DetailsFormPart,   NameFieldPart,
                     AgeFieldPart,     AgeBackgroundPart, NameLabelPart,      AgeLabelPart,      SavePart,
                     CancelPart,       LoginPart,         SignupPart,         LogoutPart,        DeleteAccountPart,
                     PrivacyLinkPart,  TermsLinkPart,     AllGamesButtonPart, AllGamesPart,      AllGamesTitlePart,
                     GamesPart,        CloseAllGamesPart}};
}

// Finds the parts, binds the buttons, builds the languages and only then subscribes to the
// profiles, so that a state arriving at once finds the whole page ready. The click connections are
// kept in `m_listeners`, as the actions capture `this`.
SettingsPageController::SettingsPageController(const ControlScreen& screen)
    : m_screen(screen),
      m_title(screen.Find(TitlePart)),
      m_accountPage(screen.Find(AccountPagePart)),
      m_myKidsPage(screen.Find(MyKidsPagePart)),
      m_profiles(screen.Find(ProfilesPart)),
      m_addProfile(screen.Find(AddProfilePart)),
      m_panel(screen.Find(ProfilePanelPart)),
      m_panelProfile(screen.Find(PanelProfilePart)),
      m_deleteProfile(screen.Find(DeleteProfilePart)),
      m_detailsForm(screen.Find(DetailsFormPart)),
      m_nameField(screen.Find(NameFieldPart)),
      m_ageField(screen.Find(AgeFieldPart)),
      m_ageBackground(screen.Find(AgeBackgroundPart)),
      m_languages(screen.Find(LanguagesPart)),
      m_languageStrip(screen.Find(LanguageStripPart))
{
    m_panel.SetVisible(false);
    // The form and the panel are hidden separately. Closing the panel does not hide the form, so
    // `OpenProfileSettings` does it before the panel shows the next child.
    m_detailsForm.SetVisible(false);
    // The game registers no reset of its progress.
    screen.Find(ResetProgressPart).SetVisible(Manager().SettingsActionManager().HasResetProgressAction());
    const auto bind = [this](const Button& button, std::function<void()> action) {
        m_listeners.push_back(button.OnClick(std::move(action)));
    };
    bind(screen.Find(BackPart), [this] { OnBackButtonPressed(); });
    bind(screen.Find(AccountTabPart), [this] { SetPage(AccountPage); });
    bind(screen.Find(MyKidsTabPart), [this] { SetPage(MyKidsPage); });
    bind(m_addProfile, [this] { OnCreateProfileClick(); });
    bind(screen.Find(EditDetailsPart), [this] { OnEditDetailsClicked(); });
    bind(screen.Find(LearningPathPart), [this] { OnLearningPathButtonClicked(); });
    bind(m_deleteProfile, [this] { DeleteProfileClicked(); });
    bind(screen.Find(ResetProgressPart), [this] { ResetGameProgressClicked(); });
    bind(screen.Find(SavePart), [this] { OnSaveClick(); });
    bind(screen.Find(CancelPart), [this] { OnCancelClick(); });
    bind(screen.Find(LoginPart), [this] { GoToLogin(); });
    bind(screen.Find(SignupPart), [this] { GoToSignup(); });
    bind(screen.Find(LogoutPart), [this] { ClickLogOut(); });
    bind(screen.Find(DeleteAccountPart), [this] { OpenDeleteAccount(); });
    bind(screen.Find(PrivacyLinkPart), [this] { OpenUrlLocalized("privacy_policy_url"); });
    bind(screen.Find(TermsLinkPart), [this] { OpenUrlLocalized("terms_url"); });
    bind(screen.Find(AllGamesButtonPart), [this] { openShowGamesView(); });
    // `m_showAllGames` is filled further down; the action dereferences it only when clicked, by
    // which time the constructor has set it.
    bind(screen.Find(CloseAllGamesPart), [this] { m_showAllGames->CloseView(); });
    std::vector<LaunchpadAppItem> apps;
    // A list that cannot be read leaves `apps` empty, but the view is still made, so the buttons
    // that open and close it need no test for a missing view.
    try {
        apps = LaunchpadApps::Read();
    } catch (const std::exception& error) {
        Log::Error("The maker's apps cannot be listed: " + Describe(error));
    }
    m_showAllGames.emplace(screen.Find(AllGamesPart), screen.Find(GamesPart), std::move(apps));
    // Who is signed in is looked at once, as the page opens: the device's anonymous account, or none, may log in or
    // make an account; a family's own account may log out or be deleted.
    const auto& access = Manager().LoginAccessController;
    const bool loggedIn = access && access->LoggedIn() && !access->CurrentUserIsStubUser();
    ShowAccountChoices(loggedIn ? AccountChoices::OwnAccount : AccountChoices::DevicesAccount);
    m_listeners.push_back(m_ageField.Item().Connect("textChanged", [this] { ValidateAgeInput(m_ageField.Value()); }));
    // The constructor does not call `ShowTexts` itself, so the page's first texts depend on this
    // subscription handing over the current state. It comes before `BuildLanguages`: with no rows
    // yet, the relabelling inside `ShowTexts` has nothing to go through.
    m_localeChanged = Manager().SettingsActionManager().LocaleStateObservable().Subscribe(
        [this](const SettingsActionManager::LocaleState&) { ShowTexts(); });
    BuildLanguages();
    SetPage(AccountPage);
    m_observation = Manager().ProfileManager->Subscribe(*this);
}

// Shows either login and signup or logout and deletion; `None` matches neither test and hides all
// four buttons.
void SettingsPageController::ShowAccountChoices(AccountChoices choices)
{
    m_screen.Find(LoginPart).SetVisible(choices == AccountChoices::DevicesAccount);
    m_screen.Find(SignupPart).SetVisible(choices == AccountChoices::DevicesAccount);
    m_screen.Find(LogoutPart).SetVisible(choices == AccountChoices::OwnAccount);
    m_screen.Find(DeleteAccountPart).SetVisible(choices == AccountChoices::OwnAccount);
}

void SettingsPageController::ShowTexts()
{
    m_screen.Find(BackPart).Set("Accessible.name", Localize("back"));
    m_screen.Find(AccountTabPart).SetCaption(Localize(AccountPage));
    m_screen.Find(MyKidsTabPart).SetCaption(Localize(MyKidsPage));
    m_screen.Find(VersionPart).SetValue(Localize("settings_version", {Application::Version()}));
    m_screen.Find(LanguageTitlePart).SetValue(Localize("settings_language"));
    m_addProfile.SetCaption(Localize("add-profile"));
    m_screen.Find(EditDetailsPart).SetCaption(Localize("edit-details"));
    m_screen.Find(LearningPathPart).SetCaption(Localize("learning_path_button"));
    m_deleteProfile.SetCaption(Localize("delete-profile"));
    m_screen.Find(ResetProgressPart).SetCaption(Localize("reset-progress-of-0", {Manager().Settings->brimloAppName}));
    m_screen.Find(NameLabelPart).SetValue(Localize("settings_name"));
    m_screen.Find(AgeLabelPart).SetValue(Localize("settings_age"));
    m_screen.Find(SavePart).SetCaption(Localize("save"));
    m_screen.Find(CancelPart).SetCaption(Localize("cancel"));
    m_screen.Find(LoginPart).SetCaption(Localize("login"));
    m_screen.Find(SignupPart).SetCaption(Localize("signup"));
    m_screen.Find(LogoutPart).SetCaption(Localize("logout"));
    m_screen.Find(DeleteAccountPart).SetCaption(Localize("account_delete"));
    m_screen.Find(PrivacyLinkPart).SetCaption(Localize("privacy_policy"));
    m_screen.Find(TermsLinkPart).SetCaption(Localize("terms_and_conditions"));
    m_screen.Find(AllGamesButtonPart).SetCaption(Localize("settings_all_apps"));
    m_screen.Find(AllGamesTitlePart).SetValue(Localize("settings_all_apps"));
    m_screen.Find(CloseAllGamesPart).SetCaption(Localize("close"));
    // An open panel is headed by the child's nickname, which no language changes; otherwise the
    // title is the current page's translated name.
    if (m_panel.Visible() && m_selectedProfile)
        m_title.SetValue(m_selectedProfile->Nickname());
    else
        m_title.SetValue(Localize(m_currentPage));
    RelabelLanguages();
}

void SettingsPageController::GoToLogin()
{
    auto& manager = Manager();
    if (manager.Analytics)
        manager.Analytics->LogEvent("Log In");
    // Either way the family comes back to this page, whose gate it has passed already, unless the sign-in left nobody
    // signed in.
    const auto back = [] { Manager().GoToSettingMenu(); };
    m_accountWork = LoginMenu::GoToBrimloFamilyLoginMenu(manager, {.destination = LoginScreenLaunchData::Actions::Login,
                                                                   .onLoginSuccess = back,
                                                                   .onLoginFailed = LoginMenu::UnlessSignedOut(back)});
}

void SettingsPageController::GoToSignup()
{
    auto& manager = Manager();
    if (manager.Analytics)
        manager.Analytics->LogEvent("Sign Up");
    const auto back = [] { Manager().GoToSettingMenu(); };
    m_accountWork =
        LoginMenu::GoToBrimloFamilyLoginMenu(manager, {.destination = LoginScreenLaunchData::Actions::Signup,
                                                       .skipSharedLogin = true,
                                                       .onLoginSuccess = back,
                                                       .onLoginFailed = LoginMenu::UnlessSignedOut(back)});
}

void SettingsPageController::ClickLogOut()
{
    // `m_accountWork` also holds a login, a signup or a deletion of the account, so a logout is
    // refused until that has ended, and a second tap does not start a second logout.
    if (m_accountWork && !m_accountWork->IsDone())
        return;
    m_accountWork = LogOut();
}

// The logout itself runs in the application's scope and this coroutine merely waits for it, so if
// the page goes first, only the hiding of the buttons is lost.
Task<> SettingsPageController::LogOut()
{
    // `value` may be read only when there is no `error`, hence the order of the test below. False
    // means that the family is still signed in, or that the manager has gone, and the buttons stay
    // as they are.
    const auto loggedOut = co_await Settle(LogOutUnderSpinner(Application::Tasks()));
    // The family signed out has nothing of the account to choose while the page leaves.
    if (!loggedOut.error && *loggedOut.value)
        ShowAccountChoices(AccountChoices::None);
}

void SettingsPageController::OpenDeleteAccount()
{
    if (m_accountWork && !m_accountWork->IsDone())
        return;
    m_accountWork = OpenAccountDeletion(Manager());
}

void SettingsPageController::OpenUrlLocalized(const std::string& urlKey)
{
    // The address is itself a text of the string tables, so each language can lead to its own
    // page. A missing key is logged and nothing opens.
    const auto url = Manager().LocalizeText(urlKey);
    if (!url) {
        Log::Warning("The family texts have no address under " + urlKey);
        return;
    }
    Log::Info("Opening " + *url);
    OpenUrl(*url);
}

void SettingsPageController::OpenUrl(const std::string& url)
{
    WebPages::Open(url);
}

void SettingsPageController::openShowGamesView()
{
    m_showAllGames->ShowView();
}

// Shows one tab's page and hides the other. An unknown name changes nothing, so `m_currentPage`
// stays one that has both a page and a title.
void SettingsPageController::SetPage(const std::string& pageName)
{
    if (pageName != AccountPage && pageName != MyKidsPage) {
        Log::Warning("Tried setting a page that does not exist " + pageName);
        return;
    }
    m_currentPage = pageName;
    m_accountPage.SetVisible(pageName == AccountPage);
    m_myKidsPage.SetVisible(pageName == MyKidsPage);
    m_title.SetValue(Localize(pageName));
}

// Each state rebuilds the list and then looks up the selected child again by id, since the state
// may carry another object for the same child. If the child is not in it, the selection becomes
// null, and editing, deleting and resetting then refuse to start.
void SettingsPageController::OnNext(const ProfileManagerState& state)
{
    FillProfiles(state);
    // The panel's child, as the list now has it; one that has gone leaves the panel with its last texts.
    const auto selected = m_selectedProfile;
    m_selectedProfile = nullptr;
    m_deleteProfile.SetVisible(!state.profiles.empty());
    for (const auto& profile : state.profiles) {
        if (selected && profile->Id() == selected->Id())
            m_selectedProfile = profile;
    }
    if (m_selectedProfile) {
        m_panelProfile.SetProfile(m_selectedProfile, false);
        if (m_panel.Visible())
            m_title.SetValue(m_selectedProfile->Nickname());
    }
}

void SettingsPageController::OnError(std::exception_ptr error)
{
    Log::Exception(error);
}

// Replaces all the rows instead of comparing them with the old ones. The buttons wrap the rows of
// the list and are therefore cleared before it. Each click listener holds its own pointer to the
// profile, not an index that the next state could shift.
void SettingsPageController::FillProfiles(const ProfileManagerState& state)
{
    m_profileButtons.clear();
    m_profiles.Clear();
    for (const auto& profile : state.profiles) {
        const bool selected = profile->Id() == state.current;
        auto& button =
            m_profileButtons.emplace_back(m_profiles.Append(ProfileLaunchpadButton::RowFor(profile, selected)));
        button.SetProfile(profile, selected);
        button.setOnClickListener([this, profile] { OpenProfileSettings(profile); });
    }
    // Adding is offered only below the limit: at `MaxProfilesToAdd` children the button
    // disappears, and a deletion brings it back with the next state.
    m_addProfile.SetVisible(static_cast<int>(state.profiles.size()) < MaxProfilesToAdd);
}

void SettingsPageController::OnCreateProfileClick()
{
    if (m_busy || ProfileCreateSceneView::Find())
        return;
    m_work = AddProfile();
}

// Loads the scene for a new profile on top of this one and waits for its result. The subscription
// is detached and its handler uses nothing of the page, so the scene is still unloaded if the page
// has gone. The handler also runs with a null profile; the scene is unloaded then too, but nothing
// is logged.
Task<> SettingsPageController::AddProfile()
{
    co_await Loader().LoadSceneAsync(SceneNames::CreateProfile, LoadSceneMode::Additive,
                                     SceneContexts::SceneContextRelationship::None);
    auto* view = ProfileCreateSceneView::Find();
    if (!view) {
        Log::Error("Expected to find a Profile Create Scene view");
        co_return;
    }
    view->OnProfileCreated()
        .Subscribe([](const ProfilePtr& profile) {
            Loader().UnloadSceneAsync(SceneNames::CreateProfile);
            auto& manager = Manager();
            // Only a profile that was made counts as added; the list shows it through the manager's states.
            if (profile && manager.Analytics)
                manager.Analytics->LogEvent(
                    "Add Child Profile", {{"app_name", manager.Settings->brimloAppName}, {"position", "app settings"}});
        })
        .Detach();
}

// Fills the panel before showing it, and hides a form left open for another child, whose name and
// age it would still hold.
void SettingsPageController::OpenProfileSettings(const ProfilePtr& profile)
{
    if (m_busy || ProfileCreateSceneView::Find())
        return;
    m_selectedProfile = profile;
    m_panelProfile.SetProfile(profile, false);
    m_title.SetValue(profile->Nickname());
    m_detailsForm.SetVisible(false);
    m_panel.SetVisible(true);
}

// Without an app, or without a login, the button is hidden. The app is kept either way, as the
// view is made from it at the first click.
void SettingsPageController::OfferLearningPath(std::optional<LaunchpadAppItem> app)
{
    m_learningPathApp = std::move(app);
    // Only a family that is logged in is offered the learning path.
    const auto& access = Manager().LoginAccessController;
    m_screen.Find(LearningPathPart).SetVisible(m_learningPathApp && access && access->LoggedIn());
}

void SettingsPageController::OnLearningPathButtonClicked()
{
    if (!m_learningPathApp)
        return;
    if (Manager().Analytics)
        Manager().Analytics->LogEvent("Click Learning Path Button", {{"app_name", Manager().Settings->brimloAppName}});
    // The view is made at the first click and reused afterwards; only the profile is set anew each
    // time, as another child may have been selected since.
    if (!m_learningPath) {
        auto& pathObject = Object().CreateChild("LearningPath");
        const auto& pathScreen =
            pathObject.AddComponent<ControlScreen>(LearningPath::LearningPathValuePropositionView::Screen);
        m_learningPath =
            &pathObject.AddComponent<LearningPath::LearningPathValuePropositionView>(pathScreen, *m_learningPathApp);
    }
    m_learningPath->SetProfile(m_selectedProfile);
    m_learningPath->Show();
}

// Goes back one level at a time: an open panel closes first, and only the next press leaves the
// settings. While `m_busy` is set the press is ignored, so the page is not left in the middle of a
// save, deletion or reset.
void SettingsPageController::OnBackButtonPressed()
{
    if (m_busy)
        return;
    if (m_panel.Visible()) {
        m_panel.SetVisible(false);
        m_formProfile = nullptr;
        m_title.SetValue(Localize(m_currentPage));
        return;
    }
    switch (SettingsOrigin) {
    case Origin::Launchpad: Manager().GoToLaunchpadMenu(false); return;
    case Origin::IslandsOverview: Manager().GoToIslandsOverview(); return;
    }
    Log::Error("Origin of setting page was not specified or not supported: " +
               std::to_string(static_cast<int>(SettingsOrigin)));
}

// The form works on `m_formProfile`, a selection of its own, so the child being edited stays the
// same when `OnNext` replaces or clears `m_selectedProfile`.
void SettingsPageController::OnEditDetailsClicked()
{
    if (!m_selectedProfile) {
        Log::Error("Tried editing without a profile selected");
        return;
    }
    m_formProfile = m_selectedProfile;
    m_nameField.SetValue(m_formProfile->Nickname());
    m_formAgeText = std::to_string(Extensions::GetAge(*m_formProfile));
    m_ageField.SetValue(m_formAgeText);
    // Called directly as well, because the field may already hold this very text, and then no
    // change need be signalled to refresh the background.
    ValidateAgeInput(m_formAgeText);
    m_detailsForm.SetVisible(true);
}

void SettingsPageController::DeleteProfileClicked()
{
    if (m_busy)
        return;
    if (!m_selectedProfile) {
        Log::Error("DeleteProfile called without a selected profile, this should not be possible");
        return;
    }
    m_work = Delete(m_selectedProfile);
}

// Takes the pointer by value: the coroutine outlives the click, and `m_selectedProfile` can change
// or become null while the dialog or the deletion is awaited.
Task<> SettingsPageController::Delete(ProfilePtr profile)
{
    auto& manager = Manager();
    const auto confirmed = co_await Settle(Dialogs::UserChoiceDialogExtension::RequestChoice(
        *manager.UserDialogManager, Localize("confirm-deletion"),
        Localize("are-you-sure-you-want-to-delete-this-user-profile"), Localize("delete-profile"), Localize("cancel"),
        {.progress = false, .isDestructive = true}));
    // A dialog that failed counts as a refusal. The error is tested first, since there is no value
    // to read beside it.
    if (confirmed.error || !*confirmed.value) {
        Log::Info("Delete profile canceled");
        co_return;
    }
    Log::Info("Deleting profile");
    m_busy = true;
    ShowSpinner(true, this);
    const auto deleted = co_await Settle(manager.ProfileManager->SynchronizedDelete(profile));
    ShowSpinner(false, this);
    // Must be cleared before `OnBackButtonPressed` below, which returns at once while the page is
    // busy and would leave the panel of the deleted child open.
    m_busy = false;
    if (deleted.error) {
        Log::Exception(deleted.error);
        co_await Texts::ShowGenericError();
        co_return;
    }
    OnBackButtonPressed();
}

void SettingsPageController::ResetGameProgressClicked()
{
    if (m_busy)
        return;
    if (!m_selectedProfile) {
        Log::Warning("Tried resetting progress on a null profile");
        return;
    }
    m_work = ResetProgress(m_selectedProfile);
}

// Asks first, then runs the reset actions registered with the settings' action manager, and tells
// the parent how it ended. Like `Delete`, it holds its own pointer to the child across the waits.
Task<> SettingsPageController::ResetProgress(ProfilePtr profile)
{
    auto& manager = Manager();
    const auto& product = manager.Settings->brimloAppName;
    const auto confirmed = co_await Settle(Dialogs::UserChoiceDialogExtension::RequestChoice(
        *manager.UserDialogManager, Localize("reset-progress"),
        Localize("are-you-sure-you-want-to-reset-0-progress-for-1-this-action-cannot-be-undone",
                 {product, profile->Nickname()}),
        Localize("reset-progress"), Localize("cancel"), {.progress = false, .isDestructive = true}));
    if (confirmed.error || !*confirmed.value)
        co_return;
    m_busy = true;
    ShowSpinner(true, this);
    const auto reset = co_await Settle(manager.SettingsActionManager().InvokeResetGameProgress(profile));
    ShowSpinner(false, this);
    m_busy = false;
    // Only an exception is logged here. An action can also return an unsuccessful result without
    // throwing; the test below catches both, and both show the same message.
    if (reset.error)
        Log::Exception(reset.error);
    if (!reset.error && reset.value->IsSuccess())
        co_await Texts::ShowAlert(Localize("reset-progress"),
                                  Localize("0-progress-in-1-has-been-reset", {profile->Nickname(), product}));
    else
        co_await Texts::ShowAlert(Localize("tellora_error_unexpected_title"),
                                  Localize("generic_error_unexpected_message"));
}

void SettingsPageController::ValidateAgeInput(const std::string& input)
{
    AgeField::ShowValidity(m_ageBackground, input, minAge, maxAge);
}

void SettingsPageController::OnCancelClick()
{
    if (m_busy)
        return;
    m_formProfile = nullptr;
    m_detailsForm.SetVisible(false);
}

void SettingsPageController::OnSaveClick()
{
    if (m_busy)
        return;
    if (!m_formProfile) {
        Log::Warning("Tried saving with no profile");
        return;
    }
    // Text that is not a number gives no age and does not stop the save: the name is stored and
    // the birthday left alone. A number outside `minAge` to `maxAge`, both ends included, stops it
    // without a message; the field's background already shows the fault.
    const auto age = ParseInteger(m_ageField.Value());
    if (age && (*age < minAge || *age > maxAge))
        return;
    m_work = Save(m_formProfile, m_nameField.Value(), m_ageField.Value());
}

// Synchronises, edits the entity and synchronises again, so that the edit is made on the latest
// data and then sent. If the first round throws, neither name nor age is touched. The texts are
// passed by value, since the fields may change while this waits.
Task<> SettingsPageController::Save(ProfilePtr profile, std::string name, std::string ageText)
{
    auto& manager = Manager();
    m_busy = true;
    ShowSpinner(true, this);
    const auto synchronizer = manager.ProfileSynchronizerManager->GetOrCreate(profile);
    const auto saved =
        co_await Settle([](Brimlo::Synchronization::SynchronizerPtr<Brimlo::Profiles::IProfile> synchronizer,
                           std::string name, std::optional<int> age) -> Task<> {
            co_await Brimlo::Synchronization::SynchronizerExtensions::Synchronize(*synchronizer);
            const auto& entity = synchronizer->Entity();
            // The birthday is rewritten only for a new age: the same age would move it to today's date.
            if (age && *age != Extensions::GetAge(*entity))
                Extensions::SetAge(*entity, *age);
            entity->SetNickname(name);
            co_await Brimlo::Synchronization::SynchronizerExtensions::Synchronize(*synchronizer);
        }(synchronizer, std::move(name), ParseInteger(ageText)));
    if (saved.error)
        Log::Exception(saved.error);
    // Runs after a failure as well, with the synchroniser's own entity, which may be another
    // object than `profile` and may already carry the new name.
    manager.ProfileManager->Update(synchronizer->Entity());
    ShowSpinner(false, this);
    m_busy = false;
    m_formProfile = nullptr;
    m_detailsForm.SetVisible(false);
    // A fault can also show in the synchroniser manager's state without an exception reaching this
    // coroutine, so both are looked at before the save counts as done.
    if (saved.error ||
        manager.ProfileSynchronizerManager->GetState() == Brimlo::Synchronization::SynchronizationState::Faulted)
        co_await Texts::ShowGenericError();
}

// Sets up the options, the scroll and the first rows. Option 0 is the device's language and the
// offered ones follow, sorted by their own names. If the device gives "de", "fr" was chosen, and
// the names are Deutsch, English and Français, the options are de (device), de, en, fr, and the
// selection is 3.
void SettingsPageController::BuildLanguages()
{
    auto& actions = Manager().SettingsActionManager();
    const auto device = actions.GetDeviceLocale();
    const auto& state = actions.CurrentLocaleState();
    // The device's language may not be among the offered ones. The current locale then stands in,
    // so that the entry still has a name to show.
    m_languageOptions.push_back({device.value_or(state.locale), true});
    if (state.usingDefault || !device)
        m_selectedOption = 0;
    std::vector<std::string> locales = actions.AvailableLocales();
    // Each name is read from its language's whole string table: once a language, not at every comparison and row.
    for (const auto& locale : locales)
        m_nativeNames.try_emplace(locale, NativeName(locale));
    std::ranges::sort(locales, {}, [this](const std::string& locale) { return ToLower(m_nativeNames.at(locale)); });
    for (const auto& locale : locales) {
        if (!state.usingDefault && locale == state.locale)
            m_selectedOption = static_cast<int>(m_languageOptions.size());
        m_languageOptions.push_back({locale, false});
    }
    const auto count = static_cast<int>(m_languageOptions.size());
    const auto viewportWidth = static_cast<float>(m_languageStrip.GetNumber("width"));
    m_scroll.emplace(LanguageWidth, LanguageSpacing, count, viewportWidth, LanguageScrollSpeed);
    // Maps each row to its option: the copies before, every option once, the copies after. With 3
    // options and 4 copies on a side that is 2, 0, 1, 2, then 0, 1, 2, then 0, 1, 2, 0. Several
    // rows can thus stand for one option.
    m_rowOptions = m_scroll->CopiesBefore();
    for (int option = 0; option < count; ++option)
        m_rowOptions.push_back(option);
    std::ranges::copy(m_scroll->CopiesAfter(), std::back_inserter(m_rowOptions));
    // The page's first frame shows the strip from its first language on, after the copies before it, which lie beyond
    // the window's left edge and come unlabelled: a label in a script of its own loads a font of its own. Their labels
    // and the rows beyond the window come in the frames after, long before the drift or a finger can bring them in.
    const auto shown = std::ceil(viewportWidth / (LanguageWidth + LanguageSpacing));
    m_rowsUnlabelled = m_scroll->CopiesBefore().size();
    // In a window of 1000 with 4 copies before, this makes 4 + 4 + 1 = 9 rows: the copies, those
    // that fill the window, and one to spare.
    MakeLanguageRows(m_scroll->CopiesBefore().size() + (std::isfinite(shown) ? static_cast<std::size_t>(shown) : 0) +
                     1);
    m_languageStrip.Set("offset", static_cast<double>(m_scroll->X()));
}

// Continues from `m_rowsMade` up to the given total, cut to the number there is, so a repeated or
// smaller total makes no row twice. Selection and label are taken at that moment, so a row made
// after a click or a change of language comes out right.
void SettingsPageController::MakeLanguageRows(std::size_t upTo)
{
    for (upTo = std::min(upTo, m_rowOptions.size()); m_rowsMade < upTo; ++m_rowsMade) {
        const int option = m_rowOptions[m_rowsMade];
        const auto label = m_rowsMade < m_rowsUnlabelled ? std::string{} : LabelOf(m_languageOptions[option]);
        const auto row = m_languages.Append({{"label", label}, {"selected", m_selectedOption == option}});
        m_listeners.push_back(
            row.Entry().Find<Button>("button").OnClick([this, option] { OnLanguageOptionClick(option); }));
    }
}

// A locale outside the offered ones has no stored name, and its table is read each time. The
// device's entry adds a translated word in brackets, which tells it from the same language's own
// entry.
std::string SettingsPageController::LabelOf(const LanguageOption& option) const
{
    const auto known = m_nativeNames.find(option.locale);
    const auto name = known != m_nativeNames.end() ? known->second : NativeName(option.locale);
    return option.isDefaultLocale ? name + " (" + Localize("language_device") + ")" : name;
}

// Fills in the labels left empty among the leading copies. The count is then set to zero, so a
// second call does nothing.
void SettingsPageController::LabelLanguageRows()
{
    for (std::size_t row = 0; row < std::min(m_rowsUnlabelled, m_rowsMade); ++row)
        m_languages.At(static_cast<int>(row)).Set("label", LabelOf(m_languageOptions[m_rowOptions[row]]));
    m_rowsUnlabelled = 0;
}

void SettingsPageController::LeaveHiddenPartsTo(WakeAfterFirstFrame& later)
{
    // The labels come first, since the copies on the left are the first that a pull to the right
    // would bring into view.
    later.Add(*this, [this] { LabelLanguageRows(); });
    // A few rows a frame, each a button whose label is fitted to it.
    for (std::size_t upTo = m_rowsMade + RowsAFrame; upTo < m_rowOptions.size() + RowsAFrame; upTo += RowsAFrame)
        later.Add(*this, [this, upTo] { MakeLanguageRows(upTo); });
    later.Add(*this, [this] { m_showAllGames->MakeRows(); });
}

void SettingsPageController::RelabelLanguages()
{
    // Only the device's entry speaks the interface language; the others name themselves.
    for (int row = 0; row < m_languages.Count(); ++row) {
        if (m_languageOptions[m_rowOptions[row]].isDefaultLocale)
            m_languages.At(row).Set("label", LabelOf(m_languageOptions[m_rowOptions[row]]));
    }
}

void SettingsPageController::ShowSelection()
{
    // Goes through all rows rather than just the clicked one, because the copies of an option must
    // be marked and unmarked with it.
    for (int row = 0; row < m_languages.Count(); ++row)
        m_languages.At(row).Set("selected", m_selectedOption == m_rowOptions[row]);
}

// Marks the choice first and then hands it to the settings' action manager, whose new state comes
// back through the subscription and rewrites the texts.
void SettingsPageController::OnLanguageOptionClick(int option)
{
    if (option < 0 || option >= static_cast<int>(m_languageOptions.size()))
        return;
    m_selectedOption = option;
    ShowSelection();
    const auto& chosen = m_languageOptions[option];
    Manager().SettingsActionManager().ChangeLocale(chosen.isDefaultLocale, chosen.locale);
}

void SettingsPageController::Update()
{
    const float delta = Time::Delta();
    for (auto& button : m_profileButtons)
        button.Step(delta);
    m_panelProfile.Step(delta);
    if (m_scroll) {
        // The screen gathers how far a finger has pulled the strip since the last frame; while it holds the strip,
        // the strip stops drifting.
        if (const double pulled = m_languageStrip.GetNumber("pulled"); pulled != 0) {
            // Set back to zero as soon as it is read, or the same pull would be applied again in
            // the next frame.
            m_languageStrip.Set("pulled", 0.0);
            m_scroll->Move(static_cast<float>(pulled));
        }
        if (!m_languageStrip.GetFlag("held"))
            m_scroll->Step();
        // Written each frame after the pull and the drift, so the screen gets one folded position
        // and not the steps between.
        m_languageStrip.Set("offset", static_cast<double>(m_scroll->X()));
    }
}

// Ends both subscriptions, whose handlers use the page. The spinner is released for this page
// only: a logout still running shows it under its own source.
void SettingsPageController::OnDestroy()
{
    m_observation.Dispose();
    m_localeChanged.Dispose();
    // A child's save, deletion or reset still under way ends with the page, which a change of scene under way when
    // it began takes away; nobody else would take its spinner down.
    ShowSpinner(false, this);
}

SceneDefinition SettingsPageDefinition()
{
    return {.name = SceneNames::SettingsPage,
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject(ObjectName);
                    const auto& screen = object.AddComponent<ControlScreen>(SettingsPageController::Screen);
                    auto& page = object.AddComponent<SettingsPageController>(screen);
                    // What the page hides as it opens comes in the frames after its first, one a frame.
                    page.LeaveHiddenPartsTo(WakeAfterFirstFrame::Of(scene));
                    // A failure to find the app costs only the learning path's button, which is
                    // then hidden; the page opens all the same.
                    try {
                        page.OfferLearningPath(LearningPath::LearningPathApp());
                    } catch (const std::exception& error) {
                        Log::Error(std::string{"The learning path cannot be offered: "} + error.what());
                        page.OfferLearningPath(std::nullopt);
                    }
                },
            .fadesIn = false,
            .screens = {SettingsPageController::Screen, LearningPath::LearningPathValuePropositionView::Screen}};
}

} // namespace Family
