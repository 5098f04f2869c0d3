/*
 * Turns what lies on the board into ordered lists of points for a gesture to try. The functions
 * here only read the level and the card sizes and keep no state, so each answer holds for the
 * layout at the time of the call. Point lists come from one grid helper that puts the middle
 * first, and callers rely on that order because they stop at the first point that works.
 */
#include "autoplay/aiming.h"

#include "equations/screen/geometry_utility.h"

#include <algorithm>

namespace Glimmerax::Autoplay {

using namespace Algebra::Core;

namespace {

/// How far above and below an in-line equation a card may be put down.
constexpr float InLineReach = 200;

/// A grid over the rectangle, from its middle outwards.
std::vector<Vector2> Grid(const Rect& rect, float spacing)
{
    // A rectangle of 12 by 12 with spacing 6 gives its middle and then the points at 3 and 9 on
    // each axis. One too small for the grid still gives its middle, so the list is never empty.
    std::vector<Vector2> points{rect.Center()};
    float y = rect.y + spacing / 2;
    while (y < rect.Bottom()) {
        float x = rect.x + spacing / 2;
        while (x < rect.Right()) {
            points.push_back({x, y});
            x += spacing;
        }
        y += spacing;
    }
    // The middle was pushed first and has distance 0, so the stable sort keeps it in front.
    std::ranges::stable_sort(points, {}, [&](Vector2 point) { return Distance(point, rect.Center()); });
    return points;
}

} // namespace

std::optional<Vector2> GripPoint(const ILevel& level, const CardPtr& card)
{
    const auto finds = [&](Vector2 point) {
        return level.FindNearestCardAtPos(point, CardMetrics::Current().cardSize / 2) == card;
    };
    const Rect visible = card->GetVisibleCardRect();
    if (finds(visible.Center()))
        return visible.Center();

    constexpr float FineSpacing = 6;
    const auto points = Grid(visible, FineSpacing);
    const auto found = std::ranges::find_if(points, finds);
    return found == points.end() ? std::nullopt : std::optional{*found};
}

std::vector<Vector2> PointsAround(const Rect& rect)
{
    const float cardSize = CardMetrics::Current().cardSize;
    // Half a card is added on each side. With a card size of 80, a rectangle of 80 by 80 grows to
    // 160 by 160 and is searched in steps of 20.
    return Grid(Rect::Around(rect.Center(), rect.Size() + Vector2{cardSize, cardSize}), cardSize / 4);
}

std::vector<Vector2> FreePoints(const ILevel& level, Side side)
{
    const Board& board = level.GetBoard();
    const float cardSize = CardMetrics::Current().cardSize;
    const Rect& half = side == Side::Left ? board.board1 : board.board2;
    // A card centred on a point lies half a card to either side of it, so the width loses one card
    // to keep the card inside its half.
    const Vector2 size{half.width - cardSize, board.isInLine ? 2 * InLineReach : half.height - cardSize};

    const auto terms = SumOf(*level.GetEquationLine(), side)->GetLRectVisible();
    const auto room = [&](Vector2 point) {
        float distance = half.width;
        for (const Rect& term : terms)
            distance = std::min(distance, GeometryUtility::SquareDist(point, term));
        return distance;
    };
    auto points = Grid(Rect::Around(half.Center(), size), cardSize / 2);
    // Points with equal room keep their order from the middle outwards, which is also the order on
    // a side without terms.
    std::ranges::stable_sort(points, std::greater{}, room);
    return points;
}

std::vector<CardPtr> LeavesOf(const CardPtr& card)
{
    std::vector<CardPtr> children;
    if (const auto line = Exactly<CardLine>(card)) {
        children = {line->m_LeftSide, line->m_RightSide};
    } else if (const auto group = As<CardGroup>(card)) {
        for (const auto& element : group->elements)
            children.push_back(element.card);
    } else {
        // Ends the recursion: a card that is neither a line nor a group is its own single leaf.
        return {card};
    }

    std::vector<CardPtr> leaves;
    for (const auto& child : children)
        std::ranges::copy(LeavesOf(child), std::back_inserter(leaves));
    return leaves;
}

} // namespace Glimmerax::Autoplay
