#pragma once

#include "engine/json.h"
#include "equations/cards/card_line.h"
#include "equations/notation/equation_card_bank.h"
#include "rules/rule_info.h"

namespace Glimmerax::Algebra {

/// One level as its file describes it. Playing it never changes it: the level controller works on copies.
struct LevelPrototype {
    struct TimerData {
        bool inUse = false;
        int timeMax = -1; ///< Seconds.
        bool visible = false;
    };

    /// Decodes a level's "config" object. Throws at the first fault.
    static LevelPrototype BuildFromJson(const Engine::Json& levelData, const std::string& file,
                                        const std::string& levelId, const Core::EquationCardBank& equationCardBank);

    bool IsGaugeDisplayed() const { return timer.visible || displayRemainingMoves; }

    std::string fullName;      ///< The chapter file's name, "/" and the level's id.
    std::string tutorialIntro; ///< Empty for a level without a tutorial.
    std::shared_ptr<Core::CardLine> lines;
    std::vector<std::string> deckCards;
    std::vector<Core::Rules::RuleInfo> rules;
    TimerData timer;
    bool displayRemainingMoves = false;
    bool formatInLine = false;
    /// The style of the numbers that rules make.
    Core::CardPrototype::CardType preferredCardType = Core::CardPrototype::CardType::Pokemon;
    int bestCountPossible = 0;
    /// What should stand opposite the box in the end; null when any answer is as good as another.
    std::shared_ptr<Core::CardGroupAdd> bestSolution;
    std::string backgroundImage; ///< Empty for the chapter's background.
};

} // namespace Glimmerax::Algebra
