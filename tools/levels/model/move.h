#pragma once

#include "levels/model/equation.h"
#include "levels/model/rule.h"

#include <optional>

namespace Glimmerax::Levels {

/// A card on the board before a move. Within its row it is known by its value: equal cards are interchangeable.
struct BoardCard {
    Side side = Side::Left;
    std::size_t term = 0;
    Row row = Row::Above;
    Card value;
};

struct DeckCard {
    std::size_t index = 0;
    /// The face that the card shows when it is played.
    Card value;
};

/// One tap, one drag, or one deck card brought to both sides.
struct Move {
    Rule rule = Rule::Kill0;
    /// The card that is tapped or dragged, unless it comes from the deck.
    std::optional<BoardCard> card = {};
    std::optional<DeckCard> fromDeck = {};
    /// Where the drag ends: never the dragged card itself. A deck card has it only when it is added by dropping it on
    /// its opposite; otherwise it may go to either side or any term first.
    std::optional<BoardCard> onto = {};
    /// What the move counter goes up by.
    int cost = 1;
    Equation result = {};
};

/// As in "XmXTo0: drag a (left term 2) onto -a (left term 3)".
std::string ToString(const Move& move);

} // namespace Glimmerax::Levels
