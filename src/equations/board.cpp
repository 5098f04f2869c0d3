/*
 * Sets the rectangles of the two halves and the deck, and tests whether points, squares or
 * rectangles lie in a half. The tests all end in `HalfContains`, which chooses by `isInLine`
 * between the plain rectangle and a band around a line.
 */
#include "equations/board.h"

#include "equations/screen/gui_utility.h"

#include <cmath>

namespace Glimmerax::Algebra::Core {
namespace {

constexpr Rect LeftHalf{39, 40, 445, 552};
constexpr Rect RightHalf{541, 36, 446, 553};
constexpr Rect DeckStrip{20, 640, 984, 88};
constexpr float HighestLineY = 300;
constexpr float LineEdge = 20;
/// How far above and below an in-line half a point still counts as on it.
constexpr float LineReach = 250;

Rect SquareAround(Vector2 centre, float size)
{
    return Rect::Around(centre, {size, size});
}

} // namespace

void Board::Start(bool inLine)
{
    isInLine = inLine;
    deck = DeckStrip;
    SetBoardSize(inLine, LineEdge);
}

// Leaves `isInLine` as it is, so `inLine` must agree with what `Start` was given.
void Board::SetBoardSize(bool inLine, float edge)
{
    board1 = LeftHalf;
    board2 = RightHalf;
    if (inLine) {
        // With an edge of 20 both lines lie at y 320; their x and width stay those of the halves.
        board1.y = board2.y = HighestLineY + edge;
        board1.height = board2.height = 0;
    }
}

bool Board::IsInBoardLeft(Vector2 centre, float size) const
{
    return IsInBoardLeft(SquareAround(centre, size));
}

bool Board::IsInBoardRight(Vector2 centre, float size) const
{
    return IsInBoardRight(SquareAround(centre, size));
}

bool Board::IsInBoard(Vector2 centre, float size) const
{
    return IsInBoard(SquareAround(centre, size));
}

Vector2 Board::GetMirrorPos(Vector2 position)
{
    return {GUIUtility::RefScreen.x - position.x, position.y};
}

Rect Board::GetMirrorRect(const Rect& rect, float decalX)
{
    // The right edge becomes the left one: x 39 and width 445 give the screen's width less 484.
    return {GUIUtility::RefScreen.x - (rect.x + rect.width) + decalX, rect.y, rect.width, rect.height};
}

bool Board::HalfContains(const Rect& half, Vector2 point) const
{
    if (!isInLine)
        return half.Contains(point);
    // Both ends count as inside; a line at y 320 takes points from y 70 to 570.
    return half.x <= point.x && point.x <= half.x + half.width && std::abs(point.y - half.y) <= LineReach;
}

bool Board::HalfContains(const Rect& half, const Rect& rect) const
{
    // Two opposite corners are enough for an upright area; a rect that only overlaps it fails.
    return HalfContains(half, Vector2{rect.x, rect.y}) &&
           HalfContains(half, Vector2{rect.x + rect.width, rect.y + rect.height});
}

} // namespace Glimmerax::Algebra::Core
