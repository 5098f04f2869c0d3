/*
 * Runs the family's screens around a game: the islands overview, the profile menu in the game, the
 * quick menu laid over a running game, and the onboarding that leads to the first child. Each
 * scene definition builds an object with a `ControlScreen` and hands it to a controller, which
 * binds the screen's parts and reports clicks. Controllers share state through the one
 * `BrimloFamilyManager`, which holds the profiles, settings and session and carries out the moves
 * between scenes. Since clicks, tasks and callbacks can overlap, the controllers keep a phase or a
 * flag so that a screen is left just once.
 */
#include "family/menus/family_menus.h"

#include "engine/application.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/screen.h"
#include "engine/tasks/waiting.h"
#include "family/abtesting/ab_test_manager.h"
#include "family/account/account_management.h"
#include "family/analytics/analytics_handlers.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/localisation/localization_provider.h"
#include "family/login/login_menu.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/screens/family_texts.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/settings_page.h"
#include "family/screens/web_pages.h"
#include "family/service/url_parts.h"
#include "family/settings/device_type.h"
#include "foundation/scenes/scene_context_loader.h"

#include <cmath>

namespace Family {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Texts::Localize;
namespace SceneContexts = Glimmerax::SceneContexts;

namespace {

constexpr const char* OverviewObject = "IslandsOverview";
constexpr const char* QuickMenuObject = "QuickGameMenu";
constexpr const char* GameMenuObject = "GameMenu";
/// From this many children a phone shows the larger island.
constexpr int ManyProfiles = 4;
/// The overview's reference width on a phone, against which the clouds travel.
constexpr float PhoneReferenceWidth = 375;
constexpr float TabletReferenceWidth = 1024;

// Needs a living manager, as the pointer is dereferenced unchecked. Code here that may run without
// one, such as `OnApplicationPaused` and the onboarding's `OnDestroy`, tests `Instance` itself
// instead.
BrimloFamilyManager& Manager()
{
    return *BrimloFamilyManager::Instance;
}

bool IsTablet()
{
    return ScreenOrientationUtility::GetDeviceType(Engine::Screen::Size(), Engine::Screen::Dpi()) == DeviceType::Tablet;
}

SceneContexts::ISceneContextLoader& Loader()
{
    return Application::Services().Resolve<SceneContexts::ISceneContextLoader>();
}

/// Gives each profile a button in the list; a click runs the action with that profile.
std::vector<ProfileLaunchpadButton> FillProfiles(const List& list, const std::vector<ProfilePtr>& profiles,
                                                 const ProfilePtr& current,
                                                 const std::function<void(const ProfilePtr&)>& onClick)
{
    std::vector<ProfileLaunchpadButton> buttons;
    // Old rows go first, so filling the same list again does not double them.
    list.Clear();
    for (const auto& profile : profiles) {
        // Compared by id, not by pointer. With a null `current`, as the overview passes, no row is
        // marked as selected.
        const bool selected = current && current->Id() == profile->Id();
        auto& button = buttons.emplace_back(list.Append(ProfileLaunchpadButton::RowFor(profile, selected)));
        button.SetProfile(profile, selected);
        // The listener holds its own copies of the action and the profile, because it runs long
        // after this function and its arguments have gone.
        button.setOnClickListener([onClick, profile] { onClick(profile); });
    }
    return buttons;
}

} // namespace

// Adds up the distance without its sign, so a cloud that drifts to the left reaches its limit too.
// At 10 pixels per second, half a second moves it by 5; with a limit of 100 it starts again at 0
// once the sum is above 100, not at exactly 100, and any overshoot is dropped.
void FloatingCloud::Step(float seconds)
{
    const float step = seconds * m_pixelsPerSeconds;
    m_x += step;
    m_distanceTravelled += std::abs(step);
    if (m_distanceTravelled > m_distanceToTravel) {
        m_x = 0;
        m_distanceTravelled = 0;
    }
}

// On a phone, 3 children give the small island and 4 the large one, each with its own clouds and
// list. A tablet keeps one island and one list, and the count changes just its clouds.
BrimloFamilyIslandsOverview::Layout BrimloFamilyIslandsOverview::ChooseLayout(bool tablet, int count)
{
    const bool many = count >= ManyProfiles;
    if (tablet)
        return {IslandTabletPart, many ? CloudTabletManyPart : CloudTabletFewPart, TabletProfilesPart};
    if (many)
        return {IslandPhoneManyPart, CloudPhoneManyPart, PhoneManyProfilesPart};
    return {IslandPhoneFewPart, CloudPhoneFewPart, PhoneFewProfilesPart};
}

BrimloFamilyIslandsOverview::BrimloFamilyIslandsOverview(const ControlScreen& screen) : m_root(screen.Root())
{
    const bool tablet = IsTablet();
    m_root.Set("tablet", tablet);
    screen.Find(PhoneLogoPart).SetVisible(!tablet);
    screen.Find(TabletLogoPart).SetVisible(tablet);
    screen.Find(PhoneSettingsPart).SetVisible(!tablet);
    screen.Find(TabletSettingsPart).SetVisible(tablet);
    // Every variant is hidden first, so that the one island and the one set of clouds chosen below
    // are all that shows.
    for (const auto& part : {IslandPhoneFewPart, IslandPhoneManyPart, IslandTabletPart, CloudPhoneFewPart,
                             CloudPhoneManyPart, CloudTabletFewPart, CloudTabletManyPart})
        screen.Find(part).SetVisible(false);
    const auto play = screen.Find(PlayPart);
    // Play stays hidden unless the branch for fewer than two children shows it; with more, the
    // children's own buttons take its place.
    play.SetVisible(false);
    play.Set("Accessible.name", Localize("islands_play"));
    for (const auto& part : {PhoneSettingsPart, TabletSettingsPart}) {
        const auto settings = screen.Find(part);
        settings.Set("Accessible.name", Localize("islands_settings"));
        m_listeners.push_back(settings.OnClick([this] { OnGoToSettings(); }));
    }
    m_listeners.push_back(play.OnClick([this] { TransitionToLaunchpad(); }));

    auto& manager = Manager();
    const auto state = manager.ProfileManager->GetState();
    const auto count = static_cast<int>(state.profiles.size());
    const auto layout = ChooseLayout(tablet, count);
    screen.Find(layout.island).SetVisible(true);
    const auto cloudImage = screen.Find(layout.clouds);
    cloudImage.SetVisible(true);
    const float reference = tablet ? TabletReferenceWidth : PhoneReferenceWidth;
    // The reference width also differs by device: a tablet's clouds are set up with 24 and 1024, a
    // phone's with 12 and 375.
    m_clouds.emplace_back(cloudImage, FloatingCloud{tablet ? 24.0f : 12.0f, reference, reference});

    // With no child or one there is nobody to choose between, so the overview either passes by
    // itself or waits for the play button.
    if (count < 2) {
        // The limit itself still counts as early: with a setting of 3, session counts 1 to 3 skip
        // ahead and 4 shows the play button.
        const bool early = manager.Settings->sessionsBeforeShowingAppsHub >= manager.session->Data.sessionCount;
        if (early) {
            // `OnIslandDisappeared` reads this flag to go straight to the game instead of the
            // launchpad. The return below leaves the phase at `QuickOverview`, in which clicks on
            // the settings do nothing.
            m_skipLaunchpad = true;
            SetPhase(Phase::QuickOverview);
            return;
        }
        play.SetVisible(true);
    } else {
        const auto list = screen.Find(layout.profiles);
        m_buttons = FillProfiles(list, manager.ProfileManager->All(), nullptr, [this](const ProfilePtr& profile) {
            if (m_phase != Phase::ShowOverview)
                return;
            // The child is made current before the transition starts, so that the choice is in
            // place by the time the launchpad is asked for.
            Manager().ProfileManager->SetCurrent(profile);
            TransitionToLaunchpad();
        });
    }
    SetPhase(Phase::ShowOverview);
}

void BrimloFamilyIslandsOverview::Start()
{
    m_root.Set("shown", 0.0);
}

// The time starts again with the phase. Changing `m_phase` alone would let a new phase begin with
// the old one's progress and perhaps end at once.
void BrimloFamilyIslandsOverview::SetPhase(Phase phase)
{
    m_phase = phase;
    m_phaseTime = 0;
}

void BrimloFamilyIslandsOverview::Update()
{
    const float delta = Time::Delta();
    // Clouds and buttons move before the phase is looked at, so they go on even when the island
    // itself has nothing left to animate.
    for (auto& [image, cloud] : m_clouds) {
        cloud.Step(delta);
        image.Set("drift", static_cast<double>(cloud.X()));
    }
    for (auto& button : m_buttons)
        button.Step(delta);
    if (m_phase == Phase::Hidden || m_phase == Phase::Gone)
        return;
    m_phaseTime += delta;
    // Clamped to 1, so a long frame cannot carry the easing past its end. Halfway through,
    // progress is 0.5 and the eased value 0.5 * 1.5 = 0.75: the movement starts fast and slows
    // down.
    const float progress = std::min(1.0f, m_phaseTime / AnimationSeconds);
    // Quadratic easing, as every family screen moves.
    const float eased = progress * (2 - progress);
    switch (m_phase) {
    case Phase::ShowOverview: m_root.Set("shown", static_cast<double>(eased)); break;
    case Phase::QuickOverview:
        // The island shows for a moment and leaves again.
        m_root.Set("shown", static_cast<double>(progress < 0.5f ? eased * 2 : 2 - eased * 2));
        // Runs once per overview: the call sets the phase to `Gone`, and later updates return
        // before they reach this switch.
        if (progress >= 1)
            OnIslandDisappeared();
        break;
    case Phase::OpenLaunchpad:
        // The reverse of the appearance: at progress 0.5 the island is still shown by 0.25, and at
        // 1 by nothing, which is when the scene may change.
        m_root.Set("shown", static_cast<double>(1 - eased));
        if (progress >= 1)
            OnIslandDisappeared();
        break;
    default: break;
    }
}

void BrimloFamilyIslandsOverview::TransitionToLaunchpad()
{
    // A second click while the island is leaving is ignored; otherwise it would restart the
    // animation and delay the change of scene.
    if (m_phase == Phase::ShowOverview)
        SetPhase(Phase::OpenLaunchpad);
}

void BrimloFamilyIslandsOverview::OnIslandDisappeared()
{
    // Set before the manager is called, so that no further update can ask for the next scene again
    // while this one is still loaded.
    SetPhase(Phase::Gone);
    if (!m_skipLaunchpad)
        Manager().GoToLaunchpadMenu(false);
    else
        (void)Manager().GoToGame(false);
}

void BrimloFamilyIslandsOverview::OnGoToSettings()
{
    // Settings open just from a resting or appearing overview, so they cannot compete with a move
    // to the launchpad or the game that is under way.
    if (m_phase != Phase::ShowOverview)
        return;
    Manager().GoToSettings(static_cast<int>(SettingsPageController::Origin::IslandsOverview));
}

ScreenContract BrimloFamilyProfileMenuController::Contract()
{
    // The profile view's parts are included because `LaunchProfileMenu` later adds that view to
    // this same screen; leaving them out would let a screen without them satisfy the contract.
    auto parts = GameProfileManagementViewController::Parts();
    parts.insert(parts.end(), {ContentPart, PortraitAccountPart, LandscapeAccountPart});
    return {Screen, std::move(parts)};
}

BrimloFamilyProfileMenuController::BrimloFamilyProfileMenuController(const ControlScreen& screen)
    : m_screen(screen), m_content(screen.Find(ContentPart))
{
    // Nothing of the family's profiles shows before the gate has been passed.
    m_content.SetVisible(false);
}

void BrimloFamilyProfileMenuController::Start()
{
    auto& manager = Manager();
    if (manager.Analytics)
        manager.Analytics->LogEvent("Reach In-game Parent Gate Screen");
    // Passing the gate goes on to the profiles or the login; the other callback returns to the
    // game. That one captures nothing, so it does not depend on this controller.
    manager.GoTroughParentGate([this] { AfterParentGate(); }, [] { (void)Manager().GoToGame(true); });
}

void BrimloFamilyProfileMenuController::AfterParentGate()
{
    Log::Info("AfterParentGate");
    auto& manager = Manager();
    const auto& access = manager.LoginAccessController;
    // A stub account counts as not signed in here: its user is offered the login just like someone
    // with no account at all.
    if (access && access->LoggedIn() && !access->CurrentUserIsStubUser()) {
        m_launch = LaunchProfileMenu();
        return;
    }
    // Both callbacks are static and reach everything through the manager, so they still work if
    // the login has replaced this screen by the time they run.
    m_login = LoginMenu::GoToBrimloFamilyLoginMenu(
        manager, {.destination = LoginScreenLaunchData::Actions::ChooseSignupLoginOrSkip,
                  .onLoginSuccess = OnLoginSuccess,
                  .onLoginFailed = LoginMenu::UnlessSignedOut(OnLoginSkipped)});
}

Task<> BrimloFamilyProfileMenuController::LaunchProfileMenu()
{
    auto& manager = Manager();
    if (manager.Analytics)
        manager.Analytics->LogEvent("Reach Profile Screen");
    Log::Info("LaunchProfileMenu");
    // The orientation is released before the views are added; until that task ends, the content
    // stays hidden.
    if (manager.screenOrientation)
        co_await manager.screenOrientation->AllowAny();
    auto& object = Object();
    // The view comes first because the analytics handler subscribes to its events, and the account
    // strips are handed to it afterwards.
    auto& profiles = object.AddComponent<GameProfileManagementViewController>(m_screen, *manager.ProfileManager);
    object.AddComponent<Analytics::GameProfileAnalyticsHandler>(profiles.OnProfileCreated(),
                                                                profiles.OnProfileLaunched(), manager.Analytics);
    const auto portrait = m_screen.Find(PortraitAccountPart);
    const auto landscape = m_screen.Find(LandscapeAccountPart);
    // One strip for each orientation is built up front, and the view receives both together with
    // the parts they sit in.
    auto& portraitStrip = object.AddComponent<BrimloAccountManagementViewController>(manager, portrait, false);
    auto& landscapeStrip = object.AddComponent<BrimloAccountManagementViewController>(manager, landscape, false);
    profiles.SetAccountManagement(portraitStrip, portrait, landscapeStrip, landscape);
    // Set before the subscription below, whose callback closes the view through this pointer.
    m_gameProfileScreen = &profiles;
    m_content.SetVisible(true);
    // The screen completes with the first child chosen; the account strip's own logout leaves for the intro.
    m_completion = profiles.OnProfileLaunched().Subscribe([this](const ProfilePtr&) {
        // The first launch sets the flag and goes on; a second one finds it set and returns, so
        // the game is entered once.
        if (std::exchange(m_leaving, true))
            return;
        m_gameProfileScreen->Close();
        (void)Manager().GoToGame(true);
    });
}

void BrimloFamilyProfileMenuController::OnLoginSuccess()
{
    Log::Info("BrimloFamilyProfileMenuController.OnLoginSuccess");
    // Asks for the profile menu afresh instead of filling this one, as a static function has no
    // controller to fill.
    Manager().GoToProfileMenu();
}

void BrimloFamilyProfileMenuController::OnLoginSkipped()
{
    Log::Info("BrimloFamilyProfileMenuController.OnLoginSkipped");
    Manager().GoToIslandsOverview();
}

void BrimloFamilyProfileMenuController::OnDestroy()
{
    // The subscription's callback captures `this`, so it must not outlive the controller.
    m_completion.Dispose();
}

ScreenContract BrimloFamilyQuickGameMenuController::Contract()
{
    // The base parts belong to the profile view that the scene definition puts on the same screen;
    // the button back to the game is this menu's own.
    auto parts = GameProfileManagementViewController::Parts();
    parts.emplace_back(GoBackPart);
    return {Screen, std::move(parts)};
}

BrimloFamilyQuickGameMenuController::BrimloFamilyQuickGameMenuController(
    const ControlScreen& screen, GameProfileManagementViewController& gameProfileScreen)
    : m_gameProfileScreen(gameProfileScreen), m_current(Manager().ProfileManager->Current())
{
    // The game under the menu stands still, as it does while the app is away, and goes on from there once the menu
    // has gone.
    const Scene& own = screen.Object().GetScene();
    // The menu's own scene is left out, or the menu would stand still along with the game. Scenes
    // loaded after this loop are not held.
    for (const auto& scene : Scenes().Loaded()) {
        if (scene.Get() != &own)
            m_holds.push_back(Scenes().Hold(*scene));
    }
    const auto goBack = screen.Find(GoBackPart);
    goBack.SetCaption(Localize("quick_menu_go_on"));
    m_listeners.push_back(goBack.OnClick([this] { GoBackToGame(); }));
    GoToGameProfile();
}

void BrimloFamilyQuickGameMenuController::OnDestroy()
{
    // Dropping the holds lets the game's scenes go on. It happens here and not on the click, so
    // the game stays still while the menu is being unloaded.
    m_holds.clear();
}

void BrimloFamilyQuickGameMenuController::GoToGameProfile()
{
    m_completion = m_gameProfileScreen.OnProfileLaunched().Subscribe(
        [this](const ProfilePtr& profile) { OnProfileChosen(profile); });
}

void BrimloFamilyQuickGameMenuController::OnProfileChosen(const ProfilePtr& profile)
{
    if (m_leaving)
        return;
    m_gameProfileScreen.Close();
    // `m_current` is the child from when the menu opened. Choosing the same one just uncovers the
    // game, while another child needs the game entered anew. `m_leaving` must still be false on
    // this path: `GoBackToGame` sets it itself and would return without unloading if it were set
    // already.
    if (m_current && profile && m_current->Id() == profile->Id()) {
        GoBackToGame();
        return;
    }
    m_leaving = true;
    (void)Manager().GoToGame(true);
}

void BrimloFamilyQuickGameMenuController::GoBackToGame()
{
    // Shared by the button and the choice of the same child, so whichever comes first unloads the
    // scene and the other does nothing.
    if (std::exchange(m_leaving, true))
        return;
    Loader().UnloadSceneAsync(SceneNames::QuickGameMenu);
}

const std::vector<std::string>& QuickGameProfileMenuLauncher::allUnaffectedBrimloFamilyScenes()
{
    static const std::vector<std::string> scenes{"BrimloFamilyIntro", "BrimloFamilyGameMenu",
                                                 "BrimloFamilyQuickGameMenu", "BrimloFamilyLaunchpad",
                                                 "BrimloFamilyLoginMenu"};
    return scenes;
}

// A missing resource, broken JSON and a missing "scenes" member all end in the one handler below:
// the failure is logged and the list is empty. The fixed names and those from the settings still
// apply then.
std::vector<std::string> QuickGameProfileMenuLauncher::brimloFamilyUnaffectedScenes()
{
    try {
        const auto text = Resources::LoadText(UnaffectedScenesResource);
        if (!text)
            throw FileNotFoundException{std::string{"no "} + UnaffectedScenesResource};
        return ParseJson(*text).at("scenes").get<std::vector<std::string>>();
    } catch (const std::exception& error) {
        Log::Error("The quick menu may open over any scene: " + Describe(error));
        return {};
    }
}

void QuickGameProfileMenuLauncher::Start()
{
    // Both sources are merged once, so `IsCurrentSceneUnaffected` needs no file access whenever
    // the app comes back. The fixed names are kept apart and checked there as well.
    m_allUnaffectedScenes = brimloFamilyUnaffectedScenes();
    std::ranges::copy(Manager().Settings->quickMenuLauncherUnaffectedScenes, std::back_inserter(m_allUnaffectedScenes));
}

void QuickGameProfileMenuLauncher::OnApplicationPaused(bool paused)
{
    const auto* manager = BrimloFamilyManager::Instance;
    // The pointer checks must come first, as the later conditions read through them. Nothing
    // happens when the app goes away, just when it returns, and then it takes at least two
    // children: with one there is nothing to switch to.
    if (!manager || !manager->Settings || !manager->Settings->quickGameProfileOnFocusEnabled || paused ||
        IsCurrentSceneUnaffected() || manager->ProfileManager->Count() <= 1)
        return;
    BrimloFamilyManager::Instance->GoToQuickGameMenu();
}

bool QuickGameProfileMenuLauncher::IsCurrentSceneUnaffected() const
{
    // Looks at every loaded scene, not just the topmost one, so a single listed scene loaded
    // beside the game is enough to keep the quick menu shut.
    return std::ranges::any_of(Scenes().Loaded(), [this](const Handle<Scene>& scene) {
        const auto& name = scene->Name();
        return std::ranges::count(m_allUnaffectedScenes, name) > 0 ||
               std::ranges::count(allUnaffectedBrimloFamilyScenes(), name) > 0;
    });
}

OnboardingProfileController::OnboardingProfileController(const ControlScreen& screen) : m_next(screen.Find(NextPart))
{
    screen.Find(WelcomePart).SetValue(Localize("onboarding_welcome"));
    m_next.SetCaption(Localize("onboarding_create_profile"));
    m_listeners.push_back(m_next.OnClick([this] { OnNextClicked(); }));
    // Takes a caption's key, not its text, and localises it here, so the three buttons below
    // differ in just their part, key and action.
    const auto bind = [this](const Button& button, const char* caption, std::function<void()> action) {
        button.SetCaption(Localize(caption));
        m_listeners.push_back(button.OnClick(std::move(action)));
    };
    bind(screen.Find(LoginPart), "login", [this] { OnLoginClicked(); });
    bind(screen.Find(PolicyPart), "privacy_policy", [this] { OnPolicyClicked(); });
    bind(screen.Find(TermsPart), "terms_and_conditions", [this] { OnTermsClicked(); });
    // Holds for as long as the onboarding shows. It is undone when a child has been created, when
    // the login opens, and at the latest in `OnDestroy`.
    if (const auto& orientation = Manager().screenOrientation)
        (void)orientation->ForcePortrait();
}

void OnboardingProfileController::OnDestroy()
{
    m_created.Dispose();
    // The manager may already be gone when the app shuts down, so the pointer is tested before
    // use.
    if (const auto* manager = BrimloFamilyManager::Instance; manager && manager->screenOrientation)
        (void)manager->screenOrientation->RestoreProductOrientation();
}

void OnboardingProfileController::OnNextClicked()
{
    // `m_opening` is done as soon as the wizard has opened, not when it closes. The task check
    // therefore covers the loading and `Find` the time after it, and together they keep a second
    // wizard from opening.
    if (m_ended || (m_opening && !m_opening->IsDone()) || ProfileCreateSceneView::Find())
        return;
    // A child may exist already, and then there is nothing to create and the onboarding just ends.
    if (Manager().ProfileManager->Count() > 0) {
        OnOnboardingEnd();
        return;
    }
    m_opening = ShouldSkipOnboarding() ? CreateDefaultOrAsk() : StartProfileCreation();
}

bool OnboardingProfileController::ShouldSkipOnboarding()
{
    const auto& experiments = Manager().ABTestManager;
    // Without experiments, or with any value other than exactly "do_skip", the parent gets the
    // wizard.
    return experiments && experiments->GetExperimentValue(SkipExperiment) == "do_skip";
}

Task<> OnboardingProfileController::CreateDefaultOrAsk()
{
    // The callback writes to this local by reference. It lives in the coroutine's frame and so
    // stays valid across the `co_await`.
    ProfilePtr created;
    co_await ProfileCreateSceneView::CreateDefaultProfile([&created](const ProfilePtr& profile) { created = profile; });
    // The wizard is the fallback when no default child came back and none exists. If one exists
    // all the same, the task just ends, and the next click finishes the onboarding through the
    // count check.
    if (created)
        OnOnboardingEnd();
    else if (Manager().ProfileManager->Count() == 0)
        co_await StartProfileCreation();
}

Task<> OnboardingProfileController::StartProfileCreation()
{
    // Loaded beside the onboarding, which stays underneath for a parent who leaves the wizard
    // without a child.
    co_await Loader().LoadSceneAsync(SceneNames::CreateProfile, LoadSceneMode::Additive,
                                     SceneContexts::SceneContextRelationship::None);
    auto* view = ProfileCreateSceneView::Find();
    // The task ends normally here and there is no wizard to find, so the next button can be tried
    // again.
    if (!view) {
        Log::Error("Expected to fin a Profile Create Scene view");
        co_return;
    }
    view->EnableSkipOption(true);
    // The view exists just from the end of the load on, so this is the earliest point to
    // subscribe.
    m_created = view->OnProfileCreated().Subscribe([this](const ProfilePtr& profile) { OnProfileCreated(profile); });
}

void OnboardingProfileController::OnProfileCreated(const ProfilePtr& profile)
{
    if (!profile) {
        // The parent left the wizard, or the creation failed and was told: the family stays to try again.
        m_created.Dispose();
        // Once the wizard has gone, `Find` no longer blocks the next and login buttons.
        Loader().UnloadSceneAsync(SceneNames::CreateProfile);
        return;
    }
    auto& manager = Manager();
    if (manager.Analytics)
        manager.Analytics->LogEvent("Add Child Profile", {{"app_name", manager.Settings->brimloAppName},
                                                          {"position", onboardingNextClickedString}});
    if (manager.screenOrientation)
        (void)manager.screenOrientation->RestoreProductOrientation();
    OnOnboardingEnd();
}

void OnboardingProfileController::OnLoginClicked()
{
    // The same guards as for the next button, on the login's own task: no second login while one
    // runs, and none over an open wizard.
    if (m_ended || (m_login && !m_login->IsDone()) || ProfileCreateSceneView::Find())
        return;
    auto& manager = Manager();
    if (manager.screenOrientation)
        (void)manager.screenOrientation->RestoreProductOrientation();
    // The login menu takes the onboarding's place, so what follows it cannot rest on this controller.
    m_login = LoginMenu::GoToBrimloFamilyLoginMenu(manager, {.destination = LoginScreenLaunchData::Actions::Login,
                                                             .onLoginSuccess = [] { Manager().GoToIslandsOverview(); },
                                                             .onLoginFailed = LoginMenu::UnlessSignedOut([] {
                                                                 Log::Info("Login failed");
                                                                 (void)Manager().GoToOnboarding();
                                                             })});
}

void OnboardingProfileController::OnPolicyClicked()
{
    OpenWebPage(PolicyPath);
}

void OnboardingProfileController::OnTermsClicked()
{
    OpenWebPage(TermsPath);
}

void OnboardingProfileController::OpenWebPage(const char* path) const
{
    auto& manager = Manager();
    const std::string language = manager.LocalizationProvider ? manager.LocalizationProvider->Locale() : "en";
    // The language is escaped as a query value: with the locale "en" the page is the path followed
    // by "?lang=en".
    std::string page = path + ("?lang=" + UrlParts::QueryValue(language));
    // The page's text is copied into the callback, which may run after this function has returned.
    // Failing the gate does nothing, and the onboarding stays.
    manager.GoTroughParentGate([page] { WebPages::Open(page); }, {});
}

void OnboardingProfileController::OnOnboardingEnd()
{
    // Several ways lead here, from the wizard, the default child and a click when children exist;
    // the flag lets just the first one leave.
    if (std::exchange(m_ended, true))
        return;
    Manager().GoToIslandsOverview();
}

SceneDefinition IslandsOverviewDefinition()
{
    return {.name = SceneNames::IslandsOverview,
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject(OverviewObject);
                    // The screen component is added before its controller, whose constructor
                    // already looks up parts on it.
                    const auto& screen = object.AddComponent<ControlScreen>(BrimloFamilyIslandsOverview::Screen);
                    object.AddComponent<BrimloFamilyIslandsOverview>(screen);
                },
            .fadesIn = false};
}

SceneDefinition QuickGameMenuDefinition()
{
    return {.name = SceneNames::QuickGameMenu,
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject(QuickMenuObject);
                    const auto& screen =
                        object.AddComponent<ControlScreen>(BrimloFamilyQuickGameMenuController::Screen);
                    // The profile view must exist before the next two components: the analytics
                    // handler takes its events and the menu's controller keeps a reference to it.
                    auto& profiles =
                        object.AddComponent<GameProfileManagementViewController>(screen, *Manager().ProfileManager);
                    object.AddComponent<Analytics::GameProfileAnalyticsHandler>(
                        profiles.OnProfileCreated(), profiles.OnProfileLaunched(), Manager().Analytics);
                    object.AddComponent<BrimloFamilyQuickGameMenuController>(screen, profiles);
                },
            .fadesIn = false};
}

SceneDefinition GameMenuDefinition()
{
    return {.name = SceneNames::GameMenu,
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject(GameMenuObject);
                    const auto& screen = object.AddComponent<ControlScreen>(BrimloFamilyProfileMenuController::Screen);
                    // Unlike the quick menu, no profile view is added here: the controller adds it
                    // itself, once the parent gate is passed and an account is signed in.
                    object.AddComponent<BrimloFamilyProfileMenuController>(screen);
                },
            .fadesIn = false};
}

} // namespace Family
