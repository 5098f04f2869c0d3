#pragma once

#include "equations/board.h"
#include "equations/card_line_list.h"
#include "equations/cards.h"

#include <optional>

namespace Glimmerax::Algebra::Core::Rules {

class ActionManager;

/// A side of the equation, and the half of the board on which it lies.
enum class Side { Left, Right };

constexpr Side Opposite(Side side)
{
    return side == Side::Left ? Side::Right : Side::Left;
}

/// The running level, as rules and actions see it.
class ILevel {
public:
    virtual ~ILevel() = default;

    virtual const Board& GetBoard() const = 0;
    virtual CardLineList& GetCardLines() = 0;
    /// The working line; null before the first level starts.
    virtual std::shared_ptr<CardLine> GetEquationLine() const = 0;
    virtual CardGroupDeck& GetDeck() = 0;
    /// The cards that are drawn above the equation and the deck, such as the copy under the finger.
    virtual std::vector<CardPtr>& GetFreeCards() = 0;
    virtual ActionManager& GetActionManager() = 0;
    virtual void AddAMove() = 0;

    // Where a card lies. A null card lies nowhere, and one just taken out of its group still lies where it did.
    // "On top" means that the card is itself a term of the side.
    virtual bool CardIsOnDeck(const CardPtr& card) const = 0;
    virtual bool CardIsOnLeftBoard(const CardPtr& card) const = 0;
    virtual bool CardIsOnRightBoard(const CardPtr& card) const = 0;
    virtual bool CardIsOnTopOfLeftBoard(const CardPtr& card) const = 0;
    virtual bool CardIsOnTopOfRightBoard(const CardPtr& card) const = 0;
    virtual bool CardIsOnTopOfBoard(const CardPtr& card) const = 0;
    virtual bool CardsAreOnSameSide(const CardPtr& a, const CardPtr& b) const = 0;

    /// The nearest card within that distance: of the left side, failing that of the right side, then of the deck.
    virtual CardPtr FindNearestCardAtPos(Vector2 position, float limit) const = 0;
};

/// The side on which the card lies, at any depth; nothing for a deck card or none.
inline std::optional<Side> SideOf(const ILevel& level, const CardPtr& card)
{
    if (level.CardIsOnLeftBoard(card))
        return Side::Left;
    if (level.CardIsOnRightBoard(card))
        return Side::Right;
    return std::nullopt;
}

/// How far from a card, or from a place for one, a finger still counts as on it.
inline float FingerReach()
{
    return CardMetrics::Current().cardSize / 2;
}

inline CardPtr CardUnder(const ILevel& level, Vector2 finger)
{
    return level.FindNearestCardAtPos(finger, FingerReach());
}

/// The half of the board in which a point lies, if any.
inline std::optional<Side> SideAt(const Board& board, Vector2 point)
{
    if (board.IsInBoardLeft(point))
        return Side::Left;
    if (board.IsInBoardRight(point))
        return Side::Right;
    return std::nullopt;
}

inline const std::shared_ptr<CardGroupAdd>& SumOf(const CardLine& line, Side side)
{
    return side == Side::Left ? line.m_LeftSide : line.m_RightSide;
}

/// How the answer to a won level compares with the best one, as the win sequence needs it.
class ILevelResult {
public:
    virtual ~ILevelResult() = default;

    /// The side without the box; null when the level has no best solution.
    virtual std::shared_ptr<CardGroupAdd> GetPlayerSolution() const = 0;
    /// For each term of that side, whether the best solution has it too.
    virtual std::vector<bool> GetGoodCards() const = 0;
};

} // namespace Glimmerax::Algebra::Core::Rules
