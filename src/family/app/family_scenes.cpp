#include "family/app/family_scenes.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/ui/controls.h"
#include "family/account/account_management.h"
#include "family/app/launch_controller.h"
#include "family/app/scene_transitioner.h"
#include "family/gates/parent_gate_view.h"
#include "family/gates/parents_gate.h"
#include "family/login/login_menu.h"

namespace Family {

using namespace Engine;

namespace {

constexpr const char* SplashScreen = "Screens/Family/Splash";
constexpr ScreenPart<Control> PhoneLogoPart{"phoneLogo"};
constexpr ScreenPart<Control> TabletLogoPart{"tabletLogo"};
constexpr ScreenPart<Control> PhoneSpinnerPart{"phoneSpinner"};
constexpr ScreenPart<Control> TabletSpinnerPart{"tabletSpinner"};
constexpr const char* OnboardingScreen = "Screens/Family/Onboarding";
constexpr ScreenPart<Engine::Text> WelcomePart{"welcome"};
constexpr ScreenPart<Button> CreatePart{"create"};
constexpr ScreenPart<Control> VeilPart{"veil"};

/// Keeps the family manager on its persistent object, and starts its initialisation.
class ManagerKeeper : public Component {
public:
    explicit ManagerKeeper(std::unique_ptr<BrimloFamilyManager> manager) : m_manager(std::move(manager)) {}

    BrimloFamilyManager& Manager() const { return *m_manager; }

private:
    void Start() override { m_manager->BeginInitialization(); }

    std::unique_ptr<BrimloFamilyManager> m_manager;
};

void BuildHost(const ProductSettingsSource& productSettings)
{
    auto manager = BrimloFamilyInstaller::Install(productSettings);
    if (!manager)
        return;
    auto& object = Scenes().Persistent().CreateObject("BrimloFamilyManager");
    auto& keeper = object.AddComponent<ManagerKeeper>(std::move(manager));
    auto& dialogs = Brimlo::Family::UserDialogSystem::UserDialogManager::Create(object);
    keeper.Manager().UserDialogManager = &dialogs;
    keeper.Manager().Spinner = &Glimmerax::Views::Spinners::SpinnerView::Create(object);
    object.CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
    AddAuthenticationDialogProviders(object, dialogs);
}

void BuildIntro(Scene& scene, const ProductSettingsSource& productSettings)
{
    BuildHost(productSettings);
    auto& splash = scene.CreateObject("Splash");
    const auto& screen = splash.AddComponent<ControlScreen>(SplashScreen);
    const auto& root = screen.Root();
    splash.AddComponent<BrimloFamilyLaunchController>(
        BrimloFamilyLaunchController::Splash{.phoneLogo = root.Find(PhoneLogoPart),
                                             .tabletLogo = root.Find(TabletLogoPart),
                                             .phoneSpinner = root.Find(PhoneSpinnerPart),
                                             .tabletSpinner = root.Find(TabletSpinnerPart),
                                             .root = root});
}

/// Makes the family's first profile with one button, and takes it into the game.
class OnboardingController : public Component {
public:
    OnboardingController(const Engine::Text& welcome, const Button& create)
        : m_create(create), m_clicked(create.OnClick([this] {
              if (!m_creating)
                  m_creating = CreateAndPlay();
          }))
    {
        const auto& manager = *BrimloFamilyManager::Instance;
        if (const auto text = manager.LocalizeText("onboarding_welcome"))
            welcome.SetValue(*text);
        if (const auto text = manager.LocalizeText("onboarding_create_profile"))
            create.SetCaption(*text);
    }

private:
    Task<> CreateAndPlay()
    {
        m_create.SetInteractable(false);
        auto& manager = *BrimloFamilyManager::Instance;
        const auto nickname = manager.LocalizeText("onboarding_first_profile_name").value_or("Player 1");
        const auto created = co_await Settle(manager.ProfileManager->SynchronizedCreate(nickname));
        if (created.error) {
            Log::Exception(created.error);
            m_create.SetInteractable(true);
            m_creating.reset();
            co_return;
        }
        manager.ProfileManager->SetCurrent(*created.value);
        co_await manager.GoToGame(true);
    }

    Button m_create;
    Subscription m_clicked;
    std::optional<Task<>> m_creating;
};

} // namespace

namespace SceneExtensions {

const std::vector<std::string>& BrimloFamilyScenes()
{
    static const std::vector<std::string> scenes{"BrimloFamilyIntro",         "BrimloFamilyGameMenu",
                                                 "BrimloFamilyQuickGameMenu", "BrimloFamilyAppsHub",
                                                 "BrimloFamilyLoginMenu",     "BrimloFamilyTestConfiguration"};
    return scenes;
}

bool IsBrimloFamilyScene(const std::string& scene)
{
    return std::ranges::count(BrimloFamilyScenes(), scene) > 0;
}

} // namespace SceneExtensions

std::vector<ScreenContract> ScreenContracts()
{
    std::vector<ScreenContract> contracts{
        {SplashScreen, {PhoneLogoPart, TabletLogoPart, PhoneSpinnerPart, TabletSpinnerPart}, {"playing", "tablet"}},
        {OnboardingScreen, {WelcomePart, CreatePart}},
        {SceneTransitioner::Screen, {VeilPart}},
        ParentsGateDialog::Contract(),
        ParentGateView::Contract(),
        BrimloAccountManagementViewController::Contract()};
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
                    const auto& screen = object.AddComponent<ControlScreen>(OnboardingScreen);
                    object.AddComponent<OnboardingController>(screen.Find(WelcomePart), screen.Find(CreatePart));
                },
            .fadesIn = false};
}

} // namespace Family
