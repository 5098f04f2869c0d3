#pragma once

#include "engine/json.h"

namespace Glimmerax::Algebra {

/// The settings that all profiles share, as they are saved.
struct AppStatus {
    static constexpr float DefaultVolume = 0.51f;

    /// The name of the language that the player chose; empty while the device's is used.
    std::string language;
    std::string levelDesign = "Practice";
    bool showTutorials = true;
    float musicVol = DefaultVolume;
    float soundEffectVol = DefaultVolume;
};

void to_json(Engine::Json& json, const AppStatus& status);
void from_json(const Engine::Json& json, AppStatus& status);

/// Identifies the edition of the game's content. What the player is shown comes from `BuildEnv`.
namespace Version {

inline constexpr std::string_view version = "1.3.1";
inline constexpr std::string_view buildNumber = "1.10.7.161";
inline constexpr std::string_view buildId = "29";

} // namespace Version

} // namespace Glimmerax::Algebra
