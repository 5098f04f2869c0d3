// How a product lays out and draws its two rows, and where it can take another factor.

#include "equations/cards/card_group_mult.h"
#include "equations/cards/card_multiplication_division_utility.h"
#include "equations/screen/gui_utility.h"

#include <algorithm>
#include <cmath>

namespace Glimmerax::Algebra::Core {

namespace Signs = CardMultiplicationDivisionUtility;

namespace {

/// The room that a factor takes: less while it slides behind its left neighbour.
float EffectiveWidth(const Card& factor, bool isFirstOfRow)
{
    return factor.GetLocalWidth() * (isFirstOfRow ? 1 : 1 - std::abs(factor.percentageBehindX));
}

Vector2 RowSize(const std::vector<CardPtr>& row)
{
    Vector2 size{0, 0};
    for (const CardPtr& factor : row) {
        size.x += EffectiveWidth(*factor, factor == row.front());
        size.y = std::max(size.y, factor->GetLocalHeight());
    }
    return size;
}

struct PlacedFactor {
    Card* card;
    Vector2 where;
};

/// Sliding cards lie under all others, shadows under all faces, and of two faces the left one is on top.
void DrawFactors(const std::vector<PlacedFactor>& factors, Vector2 scale)
{
    for (const auto& [card, where] : factors) {
        if (card->isBehind)
            card->DrawCard({where.x + card->GetLocalWidth() * card->percentageBehindX * scale.x,
                            where.y + card->GetLocalHeight() * card->percentageBehindY * scale.y},
                           scale);
    }
    for (const auto draw : {&Card::DrawShadow, &Card::DrawCardOnly}) {
        for (auto factor = factors.rbegin(); factor != factors.rend(); ++factor) {
            if (!factor->card->isBehind)
                (factor->card->*draw)(factor->where, scale);
        }
    }
}

/// One slot centred on each factor's left edge, `reach` taller than it, and one on the last one's right edge.
std::vector<Rect> SlotsOfRow(const std::vector<Rect>& factors, float reach)
{
    std::vector<Rect> slots;
    slots.reserve(factors.size() + 1);
    for (const Rect& factor : factors)
        slots.push_back({factor.x - factor.width / 2, factor.y, factor.width, factor.height + reach});
    const Rect& last = factors.back();
    slots.push_back({last.x + last.width / 2, last.y, last.width, last.height});
    return slots;
}

/// The single slot of an empty row: as wide as the other row, and `rowsDown` card heights from it.
Rect SlotBeside(const std::vector<Rect>& otherRow, float rowsDown)
{
    const Rect& first = otherRow.front();
    return {first.x, first.y + rowsDown * first.height, otherRow.back().x + otherRow.back().width - first.x,
            first.height};
}

void StretchSlots(std::vector<Rect>& slots, const Rect& widerRow)
{
    Rect& first = slots.front();
    const float missingLeft = std::max(0.0f, first.x - widerRow.x);
    first.x -= missingLeft;
    first.width += missingLeft;
    Rect& last = slots.back();
    last.width = std::max(last.width, widerRow.x + widerRow.width - last.x);
}

} // namespace

void CardGroupMult::Measure()
{
    ForEachCard(&Card::Measure);
    ComputeLNumDen();
    const Vector2 numerator = RowSize(m_LNumDen[NumeratorRow]);
    const Vector2 denominator = RowSize(m_LNumDen[DenominatorRow]);
    localRect.width = std::max(numerator.x, denominator.x);
    const float ratio = GUIUtility::GetScreenRefRatio();
    // The rectangle must hold the lower row wherever that is drawn: hit tests and the layout go by it.
    const float upperRow = m_LNumDen[DenominatorRow].empty() ? numerator.y : numerator.y / ratio;
    localRect.height = Signs::InterBarre * ratio + upperRow + denominator.y;
}

void CardGroupMult::DrawCard(Vector2 where, Vector2 zoom)
{
    Measure();
    const float ratio = GUIUtility::GetScreenRefRatio();
    const float gap = Signs::InterBarre * ratio;
    const Vector2 numerator = RowSize(m_LNumDen[NumeratorRow]);
    const Vector2 denominator = RowSize(m_LNumDen[DenominatorRow]);
    Place(where, zoom);

    const Vector2 scale = globalScale;
    const float numeratorHeight = scale.y * numerator.y;
    m_RNum = {globalRect.x + scale.x * (localRect.width - numerator.x) / 2,
              globalRect.y + (numeratorHeight - numeratorHeight * ratio) / 2, scale.x * numerator.x, numeratorHeight};
    m_RDen = {globalRect.x + scale.x * (localRect.width - denominator.x) / 2,
              globalRect.y + (gap + numerator.y) * scale.y, scale.x * denominator.x, scale.y * denominator.y};

    // Cards keep their shape while the screen stretches, so the upper row covers its height divided by the ratio.
    PerRow<Vector2> cursor{Vector2{m_RNum.x, globalRect.y},
                           Vector2{m_RDen.x, globalRect.y + scale.y * (gap + numerator.y / ratio)}};
    std::vector<PlacedFactor> factors;
    factors.reserve(elements.size());
    for (const auto& factor : elements) {
        Vector2& next = cursor[factor.positive ? NumeratorRow : DenominatorRow];
        factors.push_back({factor.card.get(), next});
        next.x += scale.x * EffectiveWidth(*factor.card, CardIsOnTheLeft(*factor.card));
    }
    DrawFactors(factors, scale);

    for (const int row : {NumeratorRow, DenominatorRow}) {
        m_LRect[row].clear();
        for (const CardPtr& factor : m_LNumDen[row])
            m_LRect[row].push_back(factor->GetVisibleCardRect());
    }
    DrawDotsAndBar();
}

void CardGroupMult::DrawDotsAndBar() const
{
    for (const int row : {NumeratorRow, DenominatorRow}) {
        const auto isInPlace = [&](std::size_t index) { return m_LNumDen[row][index]->percentageBehindX == 0; };
        for (std::size_t right = 1; right < m_LRect[row].size(); ++right) {
            if (isInPlace(right) && (right > 1 || isInPlace(0)) && Signs::CanDrawMultiplyButton())
                Signs::DrawMultiplyButtonBetween(m_LRect[row][right - 1], m_LRect[row][right], globalScale);
        }
    }
    if (!m_LNumDen[DenominatorRow].empty() && Signs::CanDrawDivisionBar())
        Signs::DrawDivisionBarBetween(m_RNum, m_RDen, globalScale);
}

void CardGroupMult::ComputeLRectInter()
{
    const auto& [above, below] = m_LRect;
    auto& [slotsAbove, slotsBelow] = m_LRInter;
    m_LRInter = {};
    if (above.empty() && below.empty())
        return;

    const bool hasBothRows = !above.empty() && !below.empty();
    const float gap = hasBothRows ? below.front().y - (above.front().y + above.front().height) : 0;
    slotsAbove = above.empty() ? std::vector{SlotBeside(below, -1)} : SlotsOfRow(above, gap);
    slotsBelow = below.empty() ? std::vector{SlotBeside(above, 1)} : SlotsOfRow(below, 0);

    if (m_RNum.width > m_RDen.width)
        StretchSlots(slotsBelow, m_RNum);
    else if (m_RNum.width < m_RDen.width)
        StretchSlots(slotsAbove, m_RDen);
}

int CardGroupMult::FindRectInter(int row, const Rect& slot) const
{
    const auto& slots = m_LRInter[row];
    const auto found = std::ranges::find(slots, slot);
    if (found == slots.end())
        return -1;
    const int factorsBefore = row == NumeratorRow ? 0 : static_cast<int>(m_LRInter[NumeratorRow].size()) - 1;
    return factorsBefore + static_cast<int>(found - slots.begin());
}

bool CardGroupMult::InterIsOnBorder(int row, const Rect& slot) const
{
    const auto& slots = m_LRInter[row];
    return slots.empty() || slot == slots.front() || slot == slots.back();
}

} // namespace Glimmerax::Algebra::Core
