/*
 * Reduces a tree by small local rewrites: groups with a single positive element dissolve, nested
 * groups of the same kind merge, and products put numerators first. DoAllSimplification tries
 * these on one card, and DoAllSimplificationRecursive repeats them below a group until a full scan
 * changes nothing. The repetition relies on each step returning true only when it really changed
 * the tree. Merging numbers and resetting positions are separate calls outside that loop.
 */
#include "equations/cards/card_func.h"

#include "equations/cards/card_element.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::CardFunc {
namespace {

using Element = CardGroup::EquationGroupElement;

std::shared_ptr<CardGroup> GroupOfKind(const CardPtr& card, CardKind kind)
{
    return card->Kind() == kind ? As<CardGroup>(card) : nullptr;
}

/// Replaces a group of one positive element by that element's card, which it returns; else null.
CardPtr Unwrap(const CardPtr& card, CardKind kind)
{
    // A single negative element must keep its group, which alone carries the minus or the
    // division: −x or 1/x.
    const auto group = GroupOfKind(card, kind);
    if (!group || group->Count() != 1 || !group->IsPositiv(0))
        return nullptr;
    const auto holder = As<CardGroup>(group->Parent());
    // The parent link can outlive membership. A card inside a capsule still points to its group,
    // but the capsule holds the place there, so nothing is unwrapped.
    if (!holder || !holder->CardIsInGroup(*group))
        return nullptr;
    holder->ReplaceChild(*group, group->Get(0));
    return group->Get(0);
}

/// Moves the elements of nested groups of the same kind to the group's end, calling `onMoved` for each card.
bool Flatten(const CardPtr& card, CardKind kind, void (*onMoved)(Card&))
{
    const auto group = GroupOfKind(card, kind);
    bool changed = false;
    for (int index = 0; group && index < group->Count();) {
        const auto nested = GroupOfKind(group->Get(index), kind);
        if (!nested) {
            ++index;
            continue;
        }
        for (const Element& inner : nested->elements) {
            // Equal flags give a positive element, as with signs: in a − (b − c), b is added as
            // negative and c as positive, giving a − b + c. Add appends, so `index` still points
            // to the nested group.
            group->Add(inner.card, inner.positive == group->IsPositiv(index));
            onMoved(*inner.card);
        }
        // The next element slides into this index, so `index` stays put. Moved cards are reached
        // later in the loop, which flattens deeper nesting as well.
        group->RemoveChild(*nested);
        changed = true;
    }
    return changed;
}

/// Simplifies the first element that needs it, and tells whether there was one.
bool SimplifyOneElement(CardGroup& group)
{
    for (int index = 0; index < group.Count(); ++index) {
        const CardPtr card = group.Get(index);
        // Unwrap finds the holder through this link, so it is refreshed first. The local `card`
        // also keeps the old group alive when its slot is overwritten.
        card->parent = group.weak_from_this();
        if (DoAllSimplification(card))
            return true;
        if (const auto nested = As<CardGroup>(card); nested && DoAllSimplificationRecursive(*nested))
            return true;
    }
    return false;
}

} // namespace

bool SimplifyOnlyAdd(CardPtr card)
{
    return Unwrap(card, CardKind::Add) != nullptr;
}

bool SimplifyAddAdd(const CardPtr& card)
{
    // A moved term takes its last drawn position as its local one, since its old position counted
    // from the nested sum.
    return Flatten(card, CardKind::Add, [](Card& term) { term.SetLocalPos(term.GetGlobalPos()); });
}

bool SimplifyOnlyMult(CardPtr card)
{
    const CardPtr factor = Unwrap(card, CardKind::Mult);
    // The factor takes over the product's place. `card` still refers to the product here, being a
    // copy of the pointer and not the slot that Unwrap replaced.
    if (factor)
        factor->SetLocalPos(card->GetLocalPos());
    return factor != nullptr;
}

bool SimplifyMultMult(const CardPtr& card)
{
    return Flatten(card, CardKind::Mult, [](Card&) {});
}

bool ReorderMult(const CardPtr& card)
{
    const auto product = GroupOfKind(card, CardKind::Mult);
    // Without this test an ordered product would report a change each time, and the recursive pass
    // would never end.
    if (!product || std::ranges::is_partitioned(product->elements, &Element::positive))
        return false;
    std::ranges::stable_partition(product->elements, &Element::positive);
    return true;
}

bool DoAllSimplification(CardPtr card)
{
    // A group that gave way to its only card is out of the tree, and must not adopt that card's elements.
    if (SimplifyOnlyAdd(card) || SimplifyOnlyMult(card))
        return true;
    const bool flattened = SimplifyAddAdd(card) || SimplifyMultMult(card);
    // ReorderMult stands first so that it runs even after a merge, which may have appended
    // numerators behind denominators.
    return ReorderMult(card) || flattened;
}

bool DoAllSimplificationRecursive(CardGroup& group)
{
    bool changed = false;
    while (SimplifyOneElement(group))
        changed = true;
    return changed;
}

bool SimplifyAddNum(const CardPtr& card)
{
    const auto sum = GroupOfKind(card, CardKind::Add);
    if (!sum)
        return false;
    const auto numbers = sum->Numbers();
    for (std::size_t index = 1; index < numbers.size(); ++index) {
        const auto& first = numbers.front();
        const float value = numbers[index].card->Value();
        // The first number keeps its flag, so the others are added relative to it: in −2 + 5 the
        // card becomes 2 − 5 = −3, and −(−3) is 3. Each running total needs a card of its own, or
        // SetValue throws.
        first.card->SetValue(first.card->Value() + (numbers[index].positive == first.positive ? value : -value));
        sum->RemoveChild(*numbers[index].card);
    }
    return numbers.size() > 1;
}

void SetLocalTo0(const CardPtr& side)
{
    if (const auto group = As<CardGroup>(side)) {
        // The terms themselves keep their positions. The two functions call each other, so only
        // alternate levels are reset, and a leaf ends the descent.
        for (const Element& term : group->elements)
            SetChildTo0(term.card);
    }
}

void SetChildTo0(const CardPtr& card)
{
    if (const auto group = As<CardGroup>(card)) {
        for (const Element& factor : group->elements) {
            factor.card->SetLocalPos({0, 0});
            SetLocalTo0(factor.card);
        }
    }
}

} // namespace Glimmerax::Algebra::Core::CardFunc
