#include "equations/layout/moving_rect.h"

#include "equations/screen/geometry_utility.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core {
namespace {

constexpr float BoardFact = 3;
constexpr float BoardMinGap = 5;
/// Pushes grow as a rectangle shrinks: without a limit, a small term among large ones would be crushed and flung away.
constexpr float SmallestScale = 0.25f;

/// A rectangle's extent along one axis.
struct Span {
    float start;
    float end;

    float Centre() const { return (start + end) / 2; }
};

Span Horizontal(const Rect& rect)
{
    return {rect.x, rect.x + rect.width};
}

Span Vertical(const Rect& rect)
{
    return {rect.y, rect.y + rect.height};
}

/// The push of a board edge that the rectangle crosses by `overlap`.
float EdgePush(float overlap)
{
    return overlap > 0 ? (overlap + BoardMinGap) * BoardFact : 0;
}

/// How far a span must move, away from its neighbour, to leave the gap between cards free.
float Overlap(Span own, Span neighbour, bool comesFirst)
{
    return std::max(0.0f,
                    (comesFirst ? own.end - neighbour.start : neighbour.end - own.start) + MovingRect::CardMinGap);
}

} // namespace

MovingRect::MovingRect(CardPtr term, float margin) : rect(term->GetVisibleCardRect()), card(std::move(term))
{
    rect = {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
    originalSize = {rect.width / card->globalScale.x, rect.height / card->globalScale.y};
}

void MovingRect::ResetInfluence()
{
    m_horizontal = {};
    m_vertical = {};
}

void MovingRect::AddBoardInfluence(const Rect& board)
{
    m_horizontal.forward += EdgePush(board.x - rect.x);
    m_horizontal.backward += EdgePush(Horizontal(rect).end - Horizontal(board).end);
    m_vertical.forward += EdgePush(board.y - rect.y);
    m_vertical.backward += EdgePush(Vertical(rect).end - Vertical(board).end);
}

void MovingRect::AddCardInfluence(const Rect& neighbour, bool isAfterInList)
{
    const bool sameColumn = Horizontal(rect).Centre() == Horizontal(neighbour).Centre();
    const bool isLeft = Horizontal(rect).Centre() < Horizontal(neighbour).Centre() || (sameColumn && isAfterInList);
    const bool isAbove = Vertical(rect).Centre() < Vertical(neighbour).Centre() || (sameColumn && !isAfterInList);

    // The two push each other only while they overlap along both axes.
    const float area = Overlap(Horizontal(rect), Horizontal(neighbour), isLeft) *
                       Overlap(Vertical(rect), Vertical(neighbour), isAbove);
    (isLeft ? m_horizontal.backward : m_horizontal.forward) += area / rect.height;
    (isAbove ? m_vertical.backward : m_vertical.forward) += area / rect.width;
}

void MovingRect::DoMove(float alphaMove, float alphaZoom)
{
    const float squeeze = std::max(std::min(m_horizontal.forward, m_horizontal.backward),
                                   std::min(m_vertical.forward, m_vertical.backward));
    const float growth = squeeze == 0 && rect.width < originalSize.x ? originalSize.x / rect.width - 1
                                                                     : -squeeze / std::min(rect.width, rect.height);
    rect =
        GeometryUtility::ZoomRect(rect, std::max(1 + growth * alphaZoom, SmallestScale * originalSize.x / rect.width));
    rect.x += (m_horizontal.forward - m_horizontal.backward) * alphaMove;
    rect.y += (m_vertical.forward - m_vertical.backward) * alphaMove;
}

void MovingRect::KeepInside(const Rect& area)
{
    if (const float fit = std::min(area.width / rect.width, area.height / rect.height); fit < 1)
        rect = GeometryUtility::ZoomRect(rect, fit);
    rect.x = std::max(area.x, std::min(rect.x, area.Right() - rect.width));
    rect.y = std::max(area.y, std::min(rect.y, area.Bottom() - rect.height));
}

} // namespace Glimmerax::Algebra::Core
