#pragma once

#include <fmt/format.h>

#include <string>

/// The names of the game's scenes: each is defined, loaded and found by its name, and a host that enters the game
/// names its landing scene by one of these.
namespace Glimmerax::Algebra::SceneNames {

/// Holds the player's store and progression; every other scene of the game lies below it.
inline constexpr const char* ProfileContext = "ProfileContext";
/// The title page.
inline constexpr const char* Title = "Intro";
inline constexpr const char* Options = "ScOption";
inline constexpr const char* About = "ScAbout";
/// The map of the islands, one for each chapter.
inline constexpr const char* ChapterMenu = "ScMenuChap";
/// The play scene.
inline constexpr const char* Play = "RuziVeze";
/// Tells a grown-up why the saves cannot be used, and ends the program.
inline constexpr const char* SavesNotice = "ScSavesNotice";
/// The level menu of a chapter, which counts from 0.
inline std::string LevelMenu(int chapter)
{
    return fmt::format("ScMenuLevel{}", chapter + 1);
}
/// The victory scene that shows a chapter's creature grown, counted from 1; the last stands after the whole game.
inline std::string Victory(int chapterNumber)
{
    return fmt::format("ScVictory{}", chapterNumber);
}

} // namespace Glimmerax::Algebra::SceneNames
