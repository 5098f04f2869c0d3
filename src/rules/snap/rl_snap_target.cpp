/*
 * Builds the marker that represents a drop place and derives from its rectangle the area in which
 * the finger catches or keeps it.
 */
#include "rules/snap/rl_snap_target.h"

#include "engine/errors.h"

namespace Glimmerax::Algebra::Core::Rules {

RlSnapTarget::RlSnapTarget(const Rect& rect, CardPtr card, Orientation orientation)
    : m_SnapToSee(std::make_shared<CardElementNumber>(1, CardPrototype::CardType::Pokemon)),
      m_FinalTarget(rect),
      m_AssociatedCard(std::move(card)),
      m_Orientation(orientation)
{
    if (!m_AssociatedCard)
        throw Engine::ArgumentNullException("null Card");
    m_AssociatedCardPos = m_AssociatedCard->GetGlobalPos();

    CardElementString& marker = *m_SnapToSee;
    // `CatchArea` reads `globalRect`, so the marker needs its final place from the start.
    marker.localRect = marker.globalRect = rect;
    marker.localScale = {1, 1};
    marker.offsetX = marker.offsetY = 0;
    marker.showShadow = false;
    marker.m_Color.a = 0;
}

Rect RlSnapTarget::CatchArea(bool snapped) const
{
    const float size = CardMetrics::Current().cardSize;
    const Rect& marker = m_SnapToSee->globalRect;
    // With card size 100, a marker spanning 0 to 100 catches from -50 to 150. Once snapped, a
    // `Left` target gives up the quarter nearest its card and keeps -50 to 100.
    const Rect area{marker.x - size / 2, marker.y - size / 2, marker.width + size, marker.height + size};
    const float cutX = area.width / 4;
    const float cutY = area.height / 4;

    switch (snapped ? m_Orientation : Orientation::Complete) {
    case Orientation::Left: return {area.x, area.y, area.width - cutX, area.height};
    case Orientation::Right: return {area.x + cutX, area.y, area.width - cutX, area.height};
    case Orientation::Under: return {area.x, area.y + cutY, area.width, area.height - cutY};
    case Orientation::Complete: break;
    }
    return area;
}

} // namespace Glimmerax::Algebra::Core::Rules
