#include "rules/terms.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// 1 when the factor is the leaf, −1 when it is the leaf's other face, else 0.
int SignAgainst(const CardElementString& leaf, const Card& factor)
{
    if (factor.IsAGroup())
        return 0;
    if (leaf.IsSameValue(factor))
        return 1;
    return leaf.IsOppositeValue(factor) ? -1 : 0;
}

/// The same for a term, which may be a product of the leaf and any number of ones of either sign.
int TermSignAgainst(const CardElementString& leaf, const Card& term)
{
    const auto* product = Exactly<CardGroupMult>(term);
    if (!product)
        return SignAgainst(leaf, term);

    int sign = 1;
    bool holdsLeaf = false;
    for (const auto& [isNumerator, factor] : product->elements) {
        if (IsNumber(*factor, -1)) {
            sign = -sign;
        } else if (!IsNumber(*factor, 1)) {
            if (holdsLeaf || !isNumerator)
                return 0;
            holdsLeaf = true;
            sign *= SignAgainst(leaf, *factor);
        }
    }
    if (holdsLeaf || IsNumber(leaf, 1))
        return sign;
    return IsNumber(leaf, -1) ? -sign : 0;
}

} // namespace

bool IsSubtracted(const Card& card)
{
    const auto sum = Exactly<CardGroupAdd>(card.Parent());
    const auto* element = sum ? sum->FindElement(card) : nullptr;
    return element && !element->positive;
}

bool CancelsOut(const Card& leaf, const Card& term)
{
    const auto* element = dynamic_cast<const CardElementString*>(&leaf);
    const int cancellingSign = IsSubtracted(leaf) == IsSubtracted(term) ? -1 : 1;
    return element && TermSignAgainst(*element, term) == cancellingSign;
}

std::shared_ptr<CardGroupMult> ProductOf(const CardPtr& card)
{
    return card ? Exactly<CardGroupMult>(card->Parent()) : nullptr;
}

CardPtr CloneAsFactor(const Card& card)
{
    CardPtr factor = card.Clone();
    factor->SetLocalPos({0, 0});
    if (!factor->IsAGroup())
        factor->localScale = CardMetrics::Current().GetCardZoomVector();
    return factor;
}

} // namespace Glimmerax::Algebra::Core::Rules
