#pragma once

#include "levels/course/notation.h"
#include "levels/search/solver.h"

#include <nlohmann/json_fwd.hpp>

namespace Glimmerax::Levels {

/// One level's "config", as far as it bears on whether the level can be won.
struct Level {
    Puzzle puzzle;
    /// The rules for which the player brings a deck card to every place by hand.
    RuleSet guidedRules;
    Style style = Style::Picture;
    std::optional<std::string> tutorial;
    std::optional<std::string> background;
    int bestCount = 0;
    Sum bestSolution;
};

/// Throws `LevelError` for anything that the game would refuse, or would accept and then play wrongly.
Level ReadLevel(const nlohmann::json& config);

} // namespace Glimmerax::Levels
