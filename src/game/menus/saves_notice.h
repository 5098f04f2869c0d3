#pragma once

#include "engine/scenes/scene.h"

#include <filesystem>

namespace Glimmerax::Algebra::SavesNotice {

enum class Problem {
    /// A save is there, but cannot be read: it is left as it is.
    CannotRead,
    /// The folder of the saves cannot be written, so nothing could be kept.
    CannotWrite,
};

/// The scene that stands in for the game when its saves cannot be used: it tells a grown-up, in the player's language,
/// what is wrong and in which folder, and ends the program once that has been read.
Engine::SceneDefinition Definition(Problem problem, std::filesystem::path folder);

/// Defines the scene and loads it in place of all others.
void Show(Problem problem, const std::filesystem::path& folder);

/// The text that the notice shows, in the player's language.
std::string Message(Problem problem, const std::filesystem::path& folder);

} // namespace Glimmerax::Algebra::SavesNotice
