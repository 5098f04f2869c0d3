/*
 * Binds the localisation services and builds a scene in which a locale can be picked and its
 * effect seen and heard. Install fills the container, and Build resolves the two managers that it
 * passes on to the localizers and the menu. The order within Build matters: the showcase screen
 * has to exist before the launcher can sit in it, and the controller comes last because it is
 * given both the menu and the launcher.
 */
#include "app/development/locales_scene.h"

#include "app/scene_names.h"
#include "localisation/bundles/legacy_localization_manager.h"
#include "localisation/glocalization_installer.h"
#include "localisation/locales/default_locale_auto_detector.h"
#include "localisation/localizers/screen_localizer.h"
#include "localisation/menu/locale_selection_menu_controller.h"

namespace Glimmerax::App {

using namespace Engine;
using namespace Yarv::Glocalization;

namespace {

constexpr std::string_view ShowcaseScreen = "Development/Locales/Showcase";
constexpr ScreenPart<Button> ListenPart{"listen"};
/// Where the launcher goes.
constexpr ScreenPart<Control> LauncherPart{"launcher"};

// Holds the click subscription. The handler refers to the source itself, so the source has to
// outlive this component.
class ListenButton : public Component {
public:
    ListenButton(const Button& button, AudioSource& source) : m_click(button.OnClick([&source] { source.Play(); })) {}

private:
    Subscription m_click;
};

void Install(Container& container)
{
    const auto settings = std::make_shared<LocaleSettings>(LoadLocaleSettings("Development/Locales/Settings"));
    // Is given the settings but no container, and runs before the same settings object goes to the
    // next installer.
    AccountServices::DefaultLocaleAutoDetectorInstaller{*settings}.InstallBindings();
    GlocalizationInstaller{settings, Plugin::AllPlugins()}.Install(container);
    AccountServices::LegacyLocalizationManagerInstaller::Install(container);
}

void Build(Scene& scene)
{
    auto& localizers = scene.Resolve<LocalizerManager>();
    auto& locales = scene.Resolve<LocaleManager>();

    auto& showcase = scene.CreateObject("Showcase");
    const auto& screen = showcase.AddComponent<ControlScreen>(ShowcaseScreen);
    auto& tune = showcase.AddComponent<AudioSource>();
    tune.playOnEnable = true;
    showcase.AddComponent<AudioSourceClipLocalizer>();
    showcase.AddComponent<ListenButton>(screen.Find(ListenPart), tune);
    // The source is given no clip directly: its clip field is tied to the key "Showcase.Tune"
    // instead.
    LocalizeScreen(screen, localizers).AddField(tune, "clip", "Showcase.Tune");

    auto& launcherObject = scene.CreateObject("Launcher");
    auto& launcher = launcherObject.AddComponent<LocaleSelectionMenuButton>(
        launcherObject.AddComponent<ControlScreen>(LocaleSelectionMenuButton::Screen, screen.Find(LauncherPart))
            .Root());

    auto& menuObject = scene.CreateObject("Menu");
    const auto& menuScreen = menuObject.AddComponent<ControlScreen>(LocaleSelectionMenu::Screen);
    auto& menu = menuObject.AddComponent<LocaleSelectionMenu>(menuScreen.Root());
    // The menu stays open after a choice, so locales can be tried one after another.
    menu.closeOnLocaleSelection = false;
    LocalizeScreen(menuScreen, localizers);

    auto& controller = scene.CreateObject("Controller");
    controller.AddComponent<LocaleSelectionMenuController>(locales, menu, launcher);
    controller.AddComponent<LocaleSelectionMenuActivator>(locales, launcher);
}

} // namespace

ScreenContract ShowcaseContract()
{
    return {ShowcaseScreen, {ListenPart, LauncherPart}};
}

SceneDefinition LocalesSceneDefinition()
{
    return {.name = SceneNames::Locales, .install = Install, .build = Build};
}

} // namespace Glimmerax::App
