#pragma once

#include "equations/cards/card_line.h"

namespace Glimmerax::Algebra::Core {

class Board;

/// Keeps the equations that the player has passed through, so that a move can be undone, and counts the moves.
/// The last entry is the working line, the only one that rules edit; the one before it is its committed copy.
class CardLineList {
public:
    /// Begins a level. The working line is a clone of `line`.
    void Start(std::shared_ptr<CardLine> line);
    /// The working line; null before the first `Start`.
    std::shared_ptr<CardLine> GetEquationLine() const;

    /// Commits the working line, unless it equals the committed copy.
    void PutEqtLineInMemory();
    /// Notes that the working line holds half of a guided move, which an undo takes back.
    void CurrentHasChanged() { m_currentHasChanged = true; }
    bool CanUndo() const;
    void UndoEqtLine();
    /// Refreshes the committed copy while it equals the working line, so that an undo finds the cards where they lay.
    void CopyLastModificationsToDoubledLine();

    void AddOneMove();
    int GetNbMove() const;

    /// Moves the drawings of the earlier lines one fixed step towards their places.
    void FixedUpdate();
    /// Draws the last few earlier lines, small, above one another. The play scene does not show them.
    void DrawListEqt();
    /// Draws the working line, with its signs when the board is in the in-line format.
    void DrawMainEqt(const Board& board);

    bool m_ShowEqual = true;

private:
    struct Entry {
        std::shared_ptr<CardLine> line;
        int moveCount = 0;
        Vector2 position{};
    };

    bool WorkingLineIsCommitted() const;
    Vector2 GoalOf(std::size_t index) const;
    void OnGUIEqtGroup(const CardGroup& side, Vector2 offset, float zoom) const;

    std::vector<Entry> m_entries;
    bool m_currentHasChanged = false;
    bool m_isInLine = true;
};

} // namespace Glimmerax::Algebra::Core
