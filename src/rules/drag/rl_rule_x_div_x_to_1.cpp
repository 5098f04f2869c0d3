/*
 * Cancels a denominator against an equal numerator of the same product. CanExecute marks the
 * numerators that match, and the drop destroys the dragged card, puts a 1 in the numerator's place
 * and starts a short animation beside that.
 */
#include "rules/drag/rl_rule_x_div_x_to_1.h"

#include "rules/actions.h"
#include "rules/terms.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// The cancelled card swells for a moment, then is gone into its own centre.
ActionPtr Pop(const Card& card)
{
    const CardPtr copy = card.Clone();
    copy->localScale = {1, 1};
    const Vector2 corner = card.GetGlobalPos();
    const Vector2 size = card.GetGlobalSize();

    auto series = std::make_shared<ActionSerie>();
    // A card 100 wide grows to 120 and its corner moves out by 10, so the centre stays put.
    series->Add<ActionDrawCard>(copy, corner - size * 0.1F, card.globalScale * 1.2F, 0.1F);
    series->Add<ActionDrawCard>(copy, corner + size * 0.5F, Vector2{0, 0}, 0.3F);
    return series;
}

} // namespace

bool RlRuleXdivXTo1::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    StartSnapTarget();
    const auto product = ProductOf(card);
    // Zero is refused because 0 / 0 is not 1.
    if (!product || Level().CardIsOnDeck(card) || product->CardIsPositiv(*card) || IsNumber(*card, 0))
        return false;

    for (const auto& [isNumerator, factor] : product->elements) {
        if (isNumerator && factor->IsSameValue(*card))
            RegisterTargetOn(factor, factor->GetVisibleCardRect());
    }
    return IsOneActivTarget();
}

bool RlRuleXdivXTo1::ExecuteSnappingDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/)
{
    Level().AddAMove();
    const CardPtr numerator = GetSnappedCard();

    const auto series = std::make_shared<ActionSerie>();
    series->Add<ActionCardDestroy>(m_CardStart);
    series->Add<ActionCardReplace>(numerator, NewNumber(1));
    StartMove(series);
    QueueSound("Sons/SndEff_A_XdivXTo1");
    // Not part of the series, so the input block does not wait for it.
    StartAction(Pop(*numerator));
    return true;
}

} // namespace Glimmerax::Algebra::Core::Rules
