#pragma once

#include "account/screens/main_menu.h"
#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"

/// The account host's own scenes: the login scene, which asks who is playing and signs them in, and the main menu of
/// teachers and parents. Both take the host's services from the context that they are loaded under.
namespace Account::Login::Screens {

inline constexpr std::string_view SceneryScreen = "Screens/Account/Scenery";
inline constexpr std::string_view UserTypeSelectionScreen = "Screens/Account/UserTypeSelection";
inline constexpr std::string_view WelcomeBackScreen = "Screens/Account/WelcomeBack";
inline constexpr std::string_view MainMenuScreen = "Screens/Account/MainMenu";
inline constexpr std::string_view TeacherCodeScreen = "Screens/Account/TeacherCode";
inline constexpr std::string_view TeacherLoginScreen = "Screens/Account/TeacherLogin";
inline constexpr std::string_view UserBlockScreen = "Screens/Account/UserBlock";
inline constexpr std::string_view StatusMenuScreen = "Screens/Account/StatusMenu";
inline constexpr std::string_view SettingsScreen = "Screens/Account/Settings";
inline constexpr std::string_view SimpleDialogScreen = "Screens/Account/SimpleDialog";
inline constexpr std::string_view ClassCodeScreen = "Screens/Account/ClassCode";
inline constexpr std::string_view ClassesListScreen = "Screens/Account/ClassesList";
inline constexpr std::string_view ClassCodeMenuScreen = "Screens/Account/ClassCodeMenu";
inline constexpr std::string_view AvatarSelectionScreen = "Screens/Account/AvatarSelection";
inline constexpr std::string_view OnboardingScreen = "Screens/Account/Onboarding";
inline constexpr std::string_view AccessibilityScreen = "Screens/Account/Accessibility";
inline constexpr std::string_view LegalPagerScreen = "Screens/Account/LegalPager";
/// A decor of the main menu, which its settings may name.
inline constexpr std::string_view FirefliesDecorScreen = "Screens/Account/Decor/Fireflies";

/// The addresses of the legal pages that the login scene's links open, as the settings give them. Where one is empty,
/// the program's own page in the language of the screens stands in.
struct LegalPages {
    std::string privacyPolicyUrl;
    std::string termsAndConditionsUrl;
};

/// The characters of a class code, as the offline backend and the account site hand them out: the code input has
/// that many cells, and accepts a code once they are all filled.
inline constexpr int ClassCodeSize = 8;

/// What the controllers take of the host's screens.
std::vector<Engine::ScreenContract> ScreenContracts();

/// "ScLoginAccess". Plays its flow once the scene runs, and stops the flow's own steps when it is unloaded.
Engine::SceneDefinition LoginSceneDefinition(LegalPages legalPages = {});
/// "MainMenu".
Engine::SceneDefinition MainMenuSceneDefinition(LegalPages legalPages = {});

} // namespace Account::Login::Screens
