#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "family/app/family_installer.h"

namespace Family {

/// The names of the family host's scenes.
namespace SceneNames {
inline constexpr const char* Intro = "BrimloFamilyIntro";
inline constexpr const char* OnboardingProfile = "OnboardingProfile";
inline constexpr const char* CreateProfile = "CreateProfileScene";
inline constexpr const char* IslandsOverview = "BrimloFamilyIslandsOverview";
inline constexpr const char* GameMenu = "BrimloFamilyGameMenu";
inline constexpr const char* QuickGameMenu = "BrimloFamilyQuickGameMenu";
inline constexpr const char* SettingsPage = "BrimloSettingsPage";
inline constexpr const char* TestConfiguration = "BrimloFamilyTestConfiguration";
inline constexpr const char* Launchpad = "BrimloFamilyLaunchpad";
inline constexpr const char* Video = "BrimloFamilyVideo";
inline constexpr const char* AppsHub = "BrimloFamilyAppsHub";
} // namespace SceneNames

/// The family host's own scenes before which the game shows no modal of its own.
namespace SceneExtensions {
const std::vector<std::string>& BrimloFamilyScenes();
bool IsBrimloFamilyScene(const std::string& scene);
} // namespace SceneExtensions

/// What the family host's controllers take of their screens.
std::vector<Engine::ScreenContract> ScreenContracts();

/// The entry scene: it builds the host once, shows the splash and runs the launch.
Engine::SceneDefinition IntroDefinition(ProductSettingsSource productSettings);
/// Where a family without profiles makes its first one.
Engine::SceneDefinition OnboardingDefinition();

} // namespace Family
