/*
 * Handles layout, signs and number arithmetic for a sum, where a term's sign is split between its
 * flag and its card. Recursive passes let the terms work first and then change this list. The
 * number methods loop over the copy from Numbers(), so removing terms doesn't disturb them.
 */
#include "equations/cards/card_group_add.h"

#include "equations/cards/card_element.h"

#include <algorithm>
#include <cmath>

namespace Glimmerax::Algebra::Core {
namespace {

constexpr float Padding = 20;

// Both signs count: a card of −3 with a negative flag gives +3.
float SignedValue(const CardGroup::NumberElement& term)
{
    return term.positive ? term.card->Value() : -term.card->Value();
}

} // namespace

CardPtr CardGroupAdd::Clone() const
{
    return FillClone(std::make_shared<CardGroupAdd>());
}

void CardGroupAdd::Measure()
{
    ForEachCard(&Card::Measure);
    // Two terms 100 wide give 40 + 120 + 120 = 280; DrawCard starts them at 20 and 140 before
    // scaling.
    localRect.width = 2 * Padding;
    float tallest = 0;
    for (const auto& term : elements) {
        localRect.width += term.card->GetLocalWidth() + Padding;
        tallest = std::max(tallest, term.card->GetLocalHeight());
    }
    localRect.height = tallest + 2 * Padding;
}

void CardGroupAdd::DrawCard(Vector2 where, Vector2 zoom)
{
    Measure();
    Place(where, zoom);

    float x = Padding;
    for (const auto& term : elements) {
        term.card->DrawCard({globalRect.x + x * globalScale.x, globalRect.y + Padding * globalScale.y}, globalScale);
        x += term.card->GetLocalWidth() + Padding;
    }
}

void CardGroupAdd::CheckBrackets()
{
    CardGroup::CheckBrackets();
    BracketCompoundElements(CardKind::Mult);
}

CardPtr CardGroupAdd::ChangeType()
{
    if (!MustChangeType())
        return nullptr;
    auto& term = elements.front();
    // The caller gets the card without its flag, so a minus has to move into the card.
    if (!term.positive)
        term.card = term.card->Negate();
    return term.card;
}

CardPtr CardGroupAdd::Negate()
{
    for (auto& term : elements)
        term.card = term.card->Negate();
    return shared_from_this();
}

void CardGroupAdd::ComputeNumbers()
{
    ForEachCard(&Card::ComputeNumbers);
    ComputeNumbers_NoRecursion();
}

void CardGroupAdd::ComputeNumbers_NoRecursion()
{
    // For 3 + x − 5 the total is −2: a 2 with a negative flag is added, then 3 and 5 go. A total
    // other than 0 implies at least one number, so back() is valid.
    const auto numbers = Numbers();
    float total = 0;
    for (const auto& term : numbers)
        total += SignedValue(term);

    // The new card comes first: if there is none for the total, the sum stays whole.
    if (total != 0)
        Add(std::make_shared<CardElementNumber>(std::abs(total), numbers.back().card->Type()), total > 0);
    for (const auto& term : numbers)
        RemoveChild(*term.card);
}

void CardGroupAdd::AddRemoveZero()
{
    CardGroup::AddRemoveZero();
    RemoveNumbers(0);
}

bool CardGroupAdd::SimplifyOneIdenticNumberInAdd()
{
    const auto numbers = Numbers();
    for (auto first = numbers.begin(); first != numbers.end(); ++first) {
        // In 3 + x − 3 the second 3 goes and the first becomes 0. Two zeros match as well.
        const auto second = std::ranges::find(first + 1, numbers.end(), -SignedValue(*first), SignedValue);
        if (second == numbers.end())
            continue;
        RemoveChild(*second->card);
        first->card->SetValue(0);
        return true;
    }
    return false;
}

} // namespace Glimmerax::Algebra::Core
