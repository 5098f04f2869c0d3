/*
 * Arranges the terms of one side by letting padded rectangles push each other apart over a fixed
 * number of rounds, or by setting them in a single row when the board has no height.
 * SetBoardAndEquation comes first, because it drops old obstacles and sets the margin that
 * AddObstacle relies on; ComputeDisplay then moves the rectangles, and GetPlacements turns them
 * into positions and scales. FindFurtherPosition stands apart and uses none of this state.
 */
#include "equations/layout/display_manager.h"

#include "engine/canvas/canvas.h"
#include "engine/resources.h"
#include "equations/cards/card_metrics.h"
#include "equations/screen/geometry_utility.h"
#include "equations/screen/gui_utility.h"

#include <algorithm>
#include <limits>

namespace Glimmerax::Algebra::Core {
namespace {

constexpr float SmallestGap = 15;
constexpr float LargestGap = 30;
constexpr int Iterations = 100;
constexpr float AlphaMove = 0.1f;
constexpr float AlphaZoom = 0.01f;
/// The tallest that a term may be in the in-line format.
constexpr float MaxLineY = 240;
constexpr int GridStep = 50;

/// The offsets of the search grid along a side of that length.
std::vector<float> GridOffsets(float length)
{
    std::vector<float> offsets;
    // A length of 120 gives 25 and 75; a length of 25 or less gives nothing.
    for (int offset = GridStep / 2; static_cast<float>(offset) < length; offset += GridStep)
        offsets.push_back(static_cast<float>(offset));
    return offsets;
}

} // namespace

void DisplayManager::SetBoardAndEquation(const Rect& board, const CardGroup& side)
{
    m_board = board;
    m_movingRects.clear();
    m_obstacles.clear();
    // Without this return, the gap below would be divided by a count of zero.
    if (side.Count() == 0)
        return;

    float freeWidth = board.width;
    for (const auto& term : side.elements)
        freeWidth -= term.card->GetVisibleCardRect().width / term.card->globalScale.x;
    // Dividing by the scale above gives widths at scale 1, and the room left is shared as two
    // margins per term. A board 500 wide with three terms of 100 gives 200 / 6 = 33.3, cut to 30;
    // with four terms it is 12.5, raised to 15.
    m_minGap = std::clamp(freeWidth / static_cast<float>(2 * side.Count()), SmallestGap, LargestGap);
    for (const auto& term : side.elements)
        m_movingRects.emplace_back(term.card, m_minGap);
}

void DisplayManager::AddObstacle(const Rect& obstacle)
{
    // A card may come right up to an obstacle, but on a wide screen it is drawn taller than its rectangle.
    const float gap = m_minGap + MovingRect::CardMinGap;
    const float extraHeight = CardMetrics::Current().cardSize * (1 / GUIUtility::GetScreenRefRatio() - 1);
    // A moving rectangle has m_minGap around its card and keeps CardMinGap from others, so the
    // obstacle is narrowed by both on each side. With a margin of 15 that is 40 a side, and an
    // obstacle 200 wide counts as 120.
    m_obstacles.push_back(Rect::Around(obstacle.Center(), obstacle.Size() + Vector2{-2 * gap, extraHeight - 2 * gap}));
}

void DisplayManager::ComputeDisplay(bool leftSide)
{
    // A board of height zero asks for the in-line format, in which obstacles play no part.
    if (m_board.height == 0) {
        ComputeDplForLine(leftSide);
        return;
    }
    for (int step = 0; step < Iterations; ++step)
        ComputeOneDpl();

    // On a very crowded side the pushes do not settle. Cards may then overlap, but none may leave the board.
    const Rect limits = Rect::Around(m_board.Center(), m_board.Size() + Vector2{m_minGap, m_minGap} * 2);
    // The limits exceed the board by one margin on each side, so at scale 1 only the margin, not
    // the card, can hang over the edge.
    for (MovingRect& moving : m_movingRects)
        moving.KeepInside(limits);
}

void DisplayManager::ComputeOneDpl()
{
    // All pushes are gathered before anything moves; otherwise later terms would react to
    // neighbours that have already shifted in this round.
    for (MovingRect& moving : m_movingRects) {
        moving.ResetInfluence();
        moving.AddBoardInfluence(m_board);
        for (const Rect& obstacle : m_obstacles)
            moving.AddCardInfluence(obstacle, true);
        for (const MovingRect& neighbour : m_movingRects) {
            // Both rectangles sit in the same vector, so comparing addresses compares list order.
            // The two get opposite answers, which lets terms with coinciding centres part instead
            // of moving the same way.
            if (&neighbour != &moving)
                moving.AddCardInfluence(neighbour.rect, &neighbour > &moving);
        }
    }
    for (MovingRect& moving : m_movingRects)
        moving.DoMove(AlphaMove, AlphaZoom);
}

void DisplayManager::ComputeDplForLine(bool leftSide)
{
    std::vector<Rect*> line;
    float totalWidth = 0;
    for (MovingRect& moving : m_movingRects) {
        if (moving.rect.height > MaxLineY)
            moving.rect = GeometryUtility::ZoomRect(moving.rect, MaxLineY / moving.rect.height);
        totalWidth += moving.rect.width;
        line.push_back(&moving.rect);
    }
    // Tall terms have already been reduced, so the total is that of the widths in use. A total of
    // 600 on a board 450 wide scales every term by 0.75; a total of 400 is left alone.
    const float fit = totalWidth > m_board.width ? m_board.width / totalWidth : 1;
    // Sorting by centre keeps the order in which the terms now stand on screen. Only the pointers
    // are sorted, so the placements still come out in the order of the terms.
    std::ranges::stable_sort(line, {}, [](const Rect* rect) { return rect->x + rect->width / 2; });

    // Both sides hug the equal sign.
    float x = leftSide ? m_board.x + m_board.width - totalWidth * fit : m_board.x;
    // All terms share one top. With the board at y 300, a margin of 15 and a card size of 72 it is
    // 249, so an unscaled card runs from 264 to 336, centred on the board's line.
    const float y = m_board.y - m_minGap - CardMetrics::Current().cardSize / 2;
    for (Rect* rect : line) {
        *rect = {x, y, rect->width * fit, rect->height * fit};
        x += rect->width;
    }
}

std::vector<CardPlacement> DisplayManager::GetPlacements() const
{
    std::vector<CardPlacement> placements;
    placements.reserve(m_movingRects.size());
    for (const MovingRect& moving : m_movingRects) {
        const Rect& rect = moving.rect;
        // The scale is absolute, not a factor on the present one: a rectangle that has not changed
        // size gives back its card's globalScale.
        placements.push_back({moving.card,
                              {rect.x + m_minGap, rect.y + m_minGap},
                              {rect.width / moving.originalSize.x, rect.height / moving.originalSize.y}});
    }
    return placements;
}

void DisplayManager::DrawDebug() const
{
    for (const MovingRect& moving : m_movingRects)
        Engine::Canvas::DrawPicture(GUIUtility::AdaptToScreenR(moving.rect),
                                    Engine::Resources::LoadPicture("Images/Fx/EffetSnap"));
}

Vector2 DisplayManager::FindFurtherPosition(std::span<const Rect> rects, const Rect& area)
{
    // A flat area is searched along one row, and its top and bottom edges are ignored, since they
    // would hold every distance at zero or below.
    const bool isLine = area.height <= 0;
    const std::vector<float> rows = isLine ? std::vector{0.0f} : GridOffsets(area.height);
    // This point, one unit left of the area, is returned when the area is too small to hold a grid
    // point.
    Vector2 best{area.x - 1, area.y};
    float bestDistance = std::numeric_limits<float>::lowest();
    for (const float x : GridOffsets(area.width)) {
        for (const float y : rows) {
            const Vector2 candidate{area.x + x, area.y + y};
            float distance = std::min(x, area.width - x);
            if (!isLine)
                distance = std::min({distance, y, area.height - y});
            for (const Rect& rect : rects)
                distance = std::min(distance, GeometryUtility::SquareDist(candidate, rect));
            // On a tie the earlier candidate stays, which is the one with the smaller x, then the
            // smaller y.
            if (distance > bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return best;
}

} // namespace Glimmerax::Algebra::Core
