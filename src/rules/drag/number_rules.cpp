/*
 * Merges two number cards of one group into a single card, with one rule for sums and one for
 * products. CanExecute registers the partners whose result has a card, and ExecuteSnappingDragEnd
 * repeats the calculation with the snapped partner and hands the new number to Merge.
 */
#include "rules/drag/number_rules.h"

#include "rules/terms.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// What a number card contributes to its group.
float ValueOf(const Card& number)
{
    // Needs a number card, as CanExecute makes sure with IsNumberCard; a subtracted 3 yields -3,
    // so merging it with 5 gives 2.
    const float value = Exactly<CardElementNumber>(number)->Value();
    return IsSubtracted(number) ? -value : value;
}

bool IsNumberCard(const CardPtr& card)
{
    return card && card->Kind() == CardKind::Number;
}

} // namespace

bool RlRuleNaddNToN::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    StartSnapTarget();
    const auto sum = IsNumberCard(card) ? Exactly<CardGroupAdd>(card->Parent()) : nullptr;
    if (!sum || Level().CardIsOnDeck(card))
        return false;

    for (const auto& [isAdded, term] : sum->elements) {
        if (term != card && IsNumberCard(term) && CardElementNumber::HasCardFor(ValueOf(*card) + ValueOf(*term)))
            RegisterTargetOn(term, term->GetVisibleCardRect());
    }
    return IsOneActivTarget();
}

bool RlRuleNaddNToN::ExecuteSnappingDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/)
{
    Level().AddAMove();
    Merge(NewNumber(ValueOf(*m_CardStart) + ValueOf(*GetSnappedCard())), "Sons/SndEff_A_NaddN");
    return true;
}

bool RlRuleNmultNToN::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    StartSnapTarget();
    const auto product = ProductOf(card);
    if (!product || !IsNumberCard(card) || Level().CardIsOnDeck(card))
        return false;

    for (const auto& [isNumerator, factor] : product->elements) {
        // Both factors must stand in the same row: 2 and 3 in the numerator may give 6, whereas 2
        // over 3 is not offered.
        if (factor != card && isNumerator == product->CardIsPositiv(*card) && IsNumberCard(factor) &&
            CardElementNumber::HasCardFor(ValueOf(*card) * ValueOf(*factor)))
            RegisterTargetOn(factor, factor->GetVisibleCardRect());
    }
    return IsOneActivTarget();
}

bool RlRuleNmultNToN::ExecuteSnappingDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/)
{
    Merge(NewNumber(ValueOf(*m_CardStart) * ValueOf(*GetSnappedCard())), "Sons/SndEff_A_NmultN");
    return true;
}

} // namespace Glimmerax::Algebra::Core::Rules
