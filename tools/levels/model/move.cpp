/*
 * Puts a move into one line of text, counting terms and deck cards from 1 although they are stored
 * from 0.
 */
#include "levels/model/move.h"

#include <fmt/format.h>

namespace Glimmerax::Levels {
namespace {

std::string Describe(const BoardCard& card)
{
    return fmt::format("{} ({} term {}{})", ToString(card.value), card.side == Side::Left ? "left" : "right",
                       card.term + 1, card.row == Row::Below ? ", below" : "");
}

} // namespace

std::string ToString(const Move& move)
{
    // Turning is the one deck move that is a tap.
    const bool isDrag = move.onto || (move.fromDeck && move.rule != Rule::TurnInDeck);
    // A move needs a deck card or a board card; value() throws when it has neither.
    const std::string card =
        move.fromDeck ? fmt::format("{} (deck card {})", ToString(move.fromDeck->value), move.fromDeck->index + 1)
                      : Describe(move.card.value());
    return fmt::format("{}: {} {}{}", NameOf(move.rule), isDrag ? "drag" : "tap", card,
                       move.onto ? " onto " + Describe(*move.onto) : "");
}

} // namespace Glimmerax::Levels
