#pragma once

#include "engine/geometry.h"

namespace Glimmerax::Algebra::Core {

using Engine::Rect;
using Engine::Vector2;

/// Where the two halves of the equation and the deck lie on the reference screen.
/// In the in-line format a half is a horizontal line of height 0, and the tests use a band around it.
class Board {
public:
    void Start(bool inLine);
    /// Resets the two halves; an in-line board lies `edge` below its highest place.
    void SetBoardSize(bool inLine, float edge);

    bool IsInBoardLeft(Vector2 point) const { return HalfContains(board1, point); }
    bool IsInBoardRight(Vector2 point) const { return HalfContains(board2, point); }
    bool IsInBoard(Vector2 point) const { return IsInBoardLeft(point) || IsInBoardRight(point); }

    // Whether the whole square of that side around the point is inside
    bool IsInBoardLeft(Vector2 centre, float size) const;
    bool IsInBoardRight(Vector2 centre, float size) const;
    bool IsInBoard(Vector2 centre, float size) const;

    bool IsInBoardLeft(const Rect& rect) const { return HalfContains(board1, rect); }
    bool IsInBoardRight(const Rect& rect) const { return HalfContains(board2, rect); }
    bool IsInBoard(const Rect& rect) const { return IsInBoardLeft(rect) || IsInBoardRight(rect); }

    /// Mirrored about the screen's vertical centre line.
    static Vector2 GetMirrorPos(Vector2 position);
    /// Mirrored likewise, then moved right by `decalX`.
    static Rect GetMirrorRect(const Rect& rect, float decalX);

    Rect board1{}; ///< The left half.
    Rect board2{}; ///< The right half.
    Rect deck{};
    bool isInLine = false;

private:
    bool HalfContains(const Rect& half, Vector2 point) const;
    bool HalfContains(const Rect& half, const Rect& rect) const;
};

} // namespace Glimmerax::Algebra::Core
