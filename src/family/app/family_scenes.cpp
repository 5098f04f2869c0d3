/*
 * Builds the entry and onboarding scenes and lists the control screens, with their parts and
 * values, that the host's views rely on. The entry scene's build first puts the family manager and
 * its helpers on the persistent scene, then makes the splash and hands its controls to the launch
 * controller. The manager's own start-up work begins later, when its keeper component starts, so
 * the launch has to wait for it. The screen path and splash part names are shared between the
 * building code and the contracts, which keeps the two in step.
 */
#include "family/app/family_scenes.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/ui/controls.h"
#include "family/account/account_management.h"
#include "family/app/launch_controller.h"
#include "family/app/scene_transitioner.h"
#include "family/app/test_configuration.h"
#include "family/apps/learning_path.h"
#include "family/gates/parent_gate_view.h"
#include "family/gates/parents_gate.h"
#include "family/hub/apps_hub.h"
#include "family/launchpad/launchpad.h"
#include "family/login/login_menu.h"
#include "family/menus/family_menus.h"
#include "family/profiles/profile_extensions.h"
#include "family/screens/game_profile_screen.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/profile_sheet.h"
#include "family/screens/settings_page.h"
#include "family/support/diagnostics.h"
#include "family/support/game_time_tracker.h"
#include "family/support/rate_app.h"
#include "family/video/video_screen.h"

namespace Family {

using namespace Engine;

namespace {

constexpr const char* SplashScreen = "Screens/Family/Splash";
constexpr ScreenPart<Control> PhoneLogoPart{"phoneLogo"};
constexpr ScreenPart<Control> TabletLogoPart{"tabletLogo"};
constexpr ScreenPart<Control> PhoneSpinnerPart{"phoneSpinner"};
constexpr ScreenPart<Control> TabletSpinnerPart{"tabletSpinner"};
// Used in the transitioner's contract below; the splash has no such part.
constexpr ScreenPart<Control> VeilPart{"veil"};

/// Keeps the family manager on its persistent object, and starts its initialisation.
class ManagerKeeper : public Component {
public:
    explicit ManagerKeeper(std::unique_ptr<BrimloFamilyManager> manager) : m_manager(std::move(manager)) {}

    BrimloFamilyManager& Manager() const { return *m_manager; }

private:
    // BuildHost fills in UserDialogManager, Spinner and Avatars after the keeper has been
    // constructed, so beginning the work in the constructor would begin it without them.
    void Start() override { m_manager->BeginInitialization(); }

    // The manager's one owner: when this component is destroyed the manager goes too, and its
    // destructor clears `Instance`.
    std::unique_ptr<BrimloFamilyManager> m_manager;
};

void BuildHost(const ProductSettingsSource& productSettings)
{
    auto manager = BrimloFamilyInstaller::Install(productSettings);
    // With no manager nothing is added to the persistent scene, but BuildIntro still goes on to
    // make the splash. A return to the entry scene can thus run a new launch over the host that
    // already stands.
    if (!manager)
        return;
    auto& object = Scenes().Persistent().CreateObject("BrimloFamilyManager");
    // Ownership moves into the keeper here, so `manager` is empty from this line on and the rest
    // of the function goes through `keeper.Manager()`.
    auto& keeper = object.AddComponent<ManagerKeeper>(std::move(manager));
    // Made before the providers below, since the parents gate, the rating dialog and the
    // authentication dialogs all take it by reference.
    auto& dialogs = Brimlo::Family::UserDialogSystem::UserDialogManager::Create(object);
    keeper.Manager().UserDialogManager = &dialogs;
    keeper.Manager().Spinner = &Glimmerax::Views::Spinners::SpinnerView::Create(object);
    object.CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
    object.CreateChild("RateApp").AddComponent<RateApp::RateAppDialogProvider>(dialogs);
    keeper.Manager().Avatars = std::make_shared<AvatarStore>(AvatarStore::Family());
    object.AddComponent<QuickGameProfileMenuLauncher>();
    object.AddComponent<GameTimeTracker>(&keeper.Manager());
    AddAuthenticationDialogProviders(object, dialogs);
    // Settings is used without a null test, so Install has to deliver a manager whose settings are
    // already filled in.
    if (keeper.Manager().Settings->qaToolsEnabled)
        object.CreateChild("QAGUI").AddComponent<QAGUI>();
}

void BuildIntro(Scene& scene, const ProductSettingsSource& productSettings)
{
    BuildHost(productSettings);
    auto& splash = scene.CreateObject("Splash");
    const auto& screen = splash.AddComponent<ControlScreen>(SplashScreen);
    const auto& root = screen.Root();
    // Both sets of controls are handed over because the device kind is not decided here: the
    // launch flow later shows the phone pair or the tablet pair and hides the other.
    splash.AddComponent<BrimloFamilyLaunchController>(
        BrimloFamilyLaunchController::Splash{.phoneLogo = root.Find(PhoneLogoPart),
                                             .tabletLogo = root.Find(TabletLogoPart),
                                             .phoneSpinner = root.Find(PhoneSpinnerPart),
                                             .tabletSpinner = root.Find(TabletSpinnerPart),
                                             .root = root});
}

} // namespace

namespace SceneExtensions {

const std::vector<std::string>& BrimloFamilyScenes()
{
    // Built on the first call and kept, so the returned reference stays valid. Six names are
    // written out and must match the names under which those scenes are registered. Some names in
    // SceneNames are absent, such as IslandsOverview, SettingsPage and Launchpad.
    static const std::vector<std::string> scenes{
        "BrimloFamilyIntro",   "BrimloFamilyGameMenu",  "BrimloFamilyQuickGameMenu",
        "BrimloFamilyAppsHub", "BrimloFamilyLoginMenu", "BrimloFamilyTestConfiguration",
        SceneNames::Video};
    return scenes;
}

bool IsBrimloFamilyScene(const std::string& scene)
{
    // Compares whole names: "BrimloFamilyAppsHub" is found, while "BrimloFamilyLaunchpad" is not,
    // although it begins the same way.
    return std::ranges::count(BrimloFamilyScenes(), scene) > 0;
}

} // namespace SceneExtensions

std::vector<ScreenContract> ScreenContracts()
{
    // Each entry gives a screen's path, the parts that code looks up in it, and the names of the
    // values that code sets on it. For the splash those values are "playing" and "tablet", which
    // the launch flow sets on the root. A control or value added to a view needs its name here or
    // in that view's own Contract().
    std::vector<ScreenContract> contracts{
        {SplashScreen, {PhoneLogoPart, TabletLogoPart, PhoneSpinnerPart, TabletSpinnerPart}, {"playing", "tablet"}},
        OnboardingProfileController::Contract(),
        ProfileCreateSceneView::Contract(),
        BrimloFamilyIslandsOverview::Contract(),
        BrimloFamilyQuickGameMenuController::Contract(),
        BrimloFamilyProfileMenuController::Contract(),
        SettingsPageController::Contract(),
        ProfileSheetBehaviour::Contract(),
        {"Screens/Family/ProfileButton", {ScreenPart<Button>{"button"}}, {"label", "avatar", "selected"}},
        {"Screens/Family/AvatarButton", {ScreenPart<Button>{"button"}}, {"label", "avatar", "highlighted"}},
        {"Screens/Family/LanguageOption", {ScreenPart<Button>{"button"}}, {"label", "selected"}},
        {"Screens/Family/GameRow", {ScreenPart<Button>{"button"}}, {"icon", "title", "subTitle", "buttonIcon"}},
        {"Screens/Family/GameProfileSlot",
         {ScreenPart<Button>{"button"}, ScreenPart<Button>{"createButton"}},
         {"kind", "label", "avatar", "selected"}},
        {"Screens/Family/GameProfileSlots", {GameProfileManagementViewController::SlotsPart}},
        {"Screens/Family/DuskSky", {}},
        {SceneTransitioner::Screen, {VeilPart}},
        TestConfigurationView::Contract(),
        ParentsGateDialog::Contract(),
        ParentGateView::Contract(),
        BrimloAccountManagementViewController::Contract(),
        Launchpad::LaunchpadViewController::Contract(),
        Hub::BrimloFamilyAppsHubView::Contract(),
        Video::VideoScreenView::Contract(),
        LearningPath::LearningPathValuePropositionView::Contract(),
        RateApp::RateAppDialog::Contract(),
        {"Screens/Family/AppsHubIsland",
         {ScreenPart<Button>{"button"}},
         {"island", "logo", "installed", "included", "label", "turn", "logoScale", "playScale", "logoDrop",
          "viewCentre", "offset"}},
        {"Screens/Family/LaunchpadElement",
         {ScreenPart<Button>{"learnMore"}},
         {"elementX", "island", "logo", "buttonColor", "logoY", "logoScale", "alpha", "learnMoreAlpha",
          "learnMoreEnabled", "appName"}}};
    // The login menu supplies a list rather than one contract, so it is appended after the others.
    std::ranges::copy(LoginMenu::ScreenContracts(), std::back_inserter(contracts));
    return contracts;
}

SceneDefinition IntroDefinition(ProductSettingsSource productSettings)
{
    return {
        .name = SceneNames::Intro,
        .build = [productSettings = std::move(productSettings)](Scene& scene) { BuildIntro(scene, productSettings); },
        .fadesIn = false};
}

SceneDefinition OnboardingDefinition()
{
    return {.name = SceneNames::OnboardingProfile,
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject("Onboarding");
                    // The screen comes first, as the controller is constructed with a reference to
                    // it.
                    const auto& screen = object.AddComponent<ControlScreen>(OnboardingProfileController::Screen);
                    object.AddComponent<OnboardingProfileController>(screen);
                },
            .fadesIn = false};
}

} // namespace Family
