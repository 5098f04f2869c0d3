/*
 * Combines like terms by splitting each into a coefficient and a root, the factors left over.
 * CanExecute marks each other term of the same sum whose root matches and whose joint coefficient
 * has a card; the drop splits both terms again, builds the product and passes it to Merge.
 * ExecuteDragStart must run in between, since the drop reads the dragged term from m_CardStart.
 */
#include "rules/drag/rl_rule_na_add_na_to_na.h"

#include "rules/rl_rule_mgr.h"
#include "rules/terms.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

using Element = CardGroup::EquationGroupElement;

/// A term split into its coefficient and the rest. A number on its own is all root: 3 is once 3.
struct RootScalar {
    double scalar = 1;
    std::vector<Element> root;
};

// The sign goes into the scalar: a subtracted 2·x·3 gives −6 and the root x. A number in the
// denominator stays in the root.
RootScalar GetRoot(const CardPtr& term)
{
    RootScalar result{.scalar = IsSubtracted(*term) ? -1.0 : 1.0, .root = {}};
    const auto product = Exactly<CardGroupMult>(term);
    if (!product) {
        result.root.emplace_back(true, term);
        return result;
    }
    for (const Element& factor : product->elements) {
        if (const auto number = Exactly<CardElementNumber>(factor.card); number && factor.positive)
            result.scalar *= number->Value();
        else
            result.root.push_back(factor);
    }
    return result;
}

// Compares in any order but pairs each factor once, by erasing matches from its own copy: x·x does
// not match x·y. An empty root, from a product of plain numbers, matches nothing.
bool RootAreEquivalent(const std::vector<Element>& first, std::vector<Element> second)
{
    if (first.empty() || first.size() != second.size())
        return false;
    for (const Element& member : first) {
        const auto match = std::ranges::find_if(second, [&](const Element& other) {
            return member.positive == other.positive && member.card->IsSameValue(*other.card);
        });
        if (match == second.end())
            return false;
        second.erase(match);
    }
    return true;
}

float JointCoefficient(const RootScalar& first, const RootScalar& second)
{
    return static_cast<float>(first.scalar + second.scalar);
}

bool CardIsMultStartingByNum(const Card& card)
{
    const auto* product = Exactly<CardGroupMult>(card);
    // More numerators than denominators means at least one numerator, so the search below finds an
    // element to dereference.
    if (!product || product->CountPositiv() <= product->CountNegativ())
        return false;
    return std::ranges::find_if(product->elements, &Element::positive)->card->Kind() == CardKind::Number;
}

/// Where the dragged term must lie for its root to cover the target's.
Rect DetectTargetPosition(const Card& dragged, const Card& target)
{
    Rect rect = target.GetVisibleCardRect();
    const float coefficientWidth = CardMetrics::Current().cardSize * target.globalScale.x;
    const bool draggedHasNumber = CardIsMultStartingByNum(dragged);
    // Dragging x onto 3·x moves the area one card along, past the 3; dragging 2·x onto x starts it
    // one card earlier and widens it by one. With x onto x the two shifts cancel.
    if (!draggedHasNumber)
        rect.x += coefficientWidth;
    if (!CardIsMultStartingByNum(target)) {
        rect.x -= coefficientWidth;
        if (draggedHasNumber)
            rect.width += coefficientWidth;
    }
    return rect;
}

/// The card, or its ancestor, that is a term of the nearest sum; or null.
CardPtr TermOf(CardPtr card)
{
    while (card && !Exactly<CardGroupAdd>(card->Parent()))
        card = card->Parent();
    return card;
}

} // namespace

bool RlRuleNAaddNAToNA::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    StartSnapTarget();
    const CardPtr dragged = TermOf(card);
    if (!dragged || Level().CardIsOnDeck(card))
        return false;

    const RootScalar own = GetRoot(dragged);
    for (const auto& [isAdded, term] : As<CardGroup>(dragged->Parent())->elements) {
        const RootScalar other = GetRoot(term);
        if (term != dragged && RootAreEquivalent(own.root, other.root) &&
            CardElementNumber::HasCardFor(JointCoefficient(own, other)))
            RegisterTargetOn(term, DetectTargetPosition(*dragged, *term));
    }
    if (!IsOneActivTarget())
        return false;
    // Set here, since the manager otherwise copies just the factor under the finger.
    Manager().dragCard = dragged->Clone();
    return true;
}

void RlRuleNAaddNAToNA::ExecuteDragStart(const Evt& /*evt*/, const CardPtr& card)
{
    m_CardStart = TermOf(card);
    m_CardStart->SetPhantom(true);
}

bool RlRuleNAaddNAToNA::ExecuteSnappingDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/)
{
    Level().AddAMove();
    const RootScalar own = GetRoot(m_CardStart);

    const auto result = std::make_shared<CardGroupMult>();
    // For 2·x − 5·x this is −3: the sign sits in the number, which is why Merge makes the term an
    // added one.
    result->Add(NewNumber(JointCoefficient(own, GetRoot(GetSnappedCard()))));
    for (const Element& factor : own.root)
        result->Add(CloneAsFactor(*factor.card), factor.positive);
    Merge(result, "Sons/SndEff_A_NaddN");
    return true;
}

} // namespace Glimmerax::Algebra::Core::Rules
