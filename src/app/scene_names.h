#pragma once

/// The names of the development scenes, which `--scene` opens; the game's own are in game/scene_names.h.
namespace Glimmerax::App::SceneNames {

inline constexpr const char* Locales = "DevLocales";
inline constexpr const char* Overlays = "DevOverlays";
inline constexpr const char* CloudSignedUrl = "DevCloudSignedUrl";
inline constexpr const char* CloudProxy = "DevCloudProxy";
inline constexpr const char* ScreenshotTour = "ScreenShots";
inline constexpr const char* LanguageSwitcher = "LanguageSwitcher";

} // namespace Glimmerax::App::SceneNames
