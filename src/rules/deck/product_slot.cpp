/*
 * Opens a gap in a product by inserting a marker card, then widens the marker and shifts the
 * product a little each frame. Open sets the start, goal and duration that Widen interpolates
 * between; Close undoes the shift, while Fill completes it. Widen and Fill need an open slot.
 */
#include "rules/deck/product_slot.h"

#include "engine/time.h"

#include <algorithm>
#include <cmath>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// Seconds that a gap takes to open between two factors, and at the end of a row.
constexpr float InnerMoveLength = 0.25F;
constexpr float BorderMoveLength = 0.01F;

} // namespace

void ProductSlot::Open(std::shared_ptr<CardGroupMult> product, int row, const Rect& slot)
{
    Close();
    m_product = std::move(product);
    const bool inNumerator = row == CardGroupMult::NumeratorRow;

    m_marker = std::make_shared<CardElementString>("InterMult", CardPrototype::CardType::Pokemon);
    m_marker->parent = m_product;
    m_marker->globalRect.x = slot.x;
    m_marker->globalRect.y = slot.y;
    // A result of -1 becomes 0, so the insertion never begins before the first element.
    const int index = std::clamp(m_product->FindRectInter(row, slot), 0, m_product->Count());
    m_product->elements.emplace(m_product->elements.begin() + index, inNumerator, m_marker);

    // When its wider row grows, the product grows to both sides.
    const float surplus = m_product->m_RNum.width - m_product->m_RDen.width;
    // With a surplus of 40, a gap in the numerator widens the product and one in the denominator
    // does not; at 0 either does.
    const bool grows = inNumerator ? surplus >= 0 : surplus <= 0;
    m_startX = m_product->localRect.x;
    m_goalX = m_startX - (grows ? CardMetrics::Current().cardSize / 2 * m_product->globalScale.x : 0);
    m_startTime = Engine::Time::Now();
    m_moveLength = m_product->InterIsOnBorder(row, slot) ? BorderMoveLength : InnerMoveLength;
}

Vector2 ProductSlot::Widen()
{
    const float open = std::min(static_cast<float>(Engine::Time::Now() - m_startTime) / m_moveLength, 1.0F);
    m_marker->localScale.x = open * CardMetrics::Current().cardZoomFactor;
    m_product->localRect.x = std::lerp(m_startX, m_goalX, open);
    // Adds the shift still to come, so that the goal does not drift with the product: moving from
    // 10 to 6 and now at 8, it adds -2.
    return m_marker->GetGlobalPos() + Vector2{m_goalX - m_product->localRect.x, 0};
}

void ProductSlot::Close()
{
    if (!m_product)
        return;
    m_product->RemoveChild(*m_marker);
    m_product->localRect.x = m_startX;
    m_product = nullptr;
}

void ProductSlot::Fill(CardPtr card)
{
    m_product->ReplaceChild(*m_marker, std::move(card));
    m_product->localRect.x = m_goalX;
    m_product = nullptr;
}

} // namespace Glimmerax::Algebra::Core::Rules
