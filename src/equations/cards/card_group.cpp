/*
 * Stores the elements of a group in order, each a card with a flag for added or subtracted, or for
 * numerator or denominator. Searches, counts, drawing and comparison walk that list and pass the
 * work down to the cards. Elements are found by identity, not by value, because equal cards may
 * occur side by side. Add and ReplaceChild set the parent link of the incoming card, while a card
 * that leaves keeps its old one.
 */
#include "equations/cards/card_group.h"

#include "engine/errors.h"
#include "equations/cards/card_element.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core {
namespace {

using Element = CardGroup::EquationGroupElement;

// The lambda holds a reference, so it must not outlive `card`.
auto Holding(const Card& card)
{
    return [&card](const Element& element) { return element.card.get() == &card; };
}

CardPtr LastWithFlag(const std::vector<Element>& elements, bool positive)
{
    const auto found = std::ranges::find(elements.rbegin(), elements.rend(), positive, &Element::positive);
    return found == elements.rend() ? nullptr : found->card;
}

} // namespace

CardGroup::EquationGroupElement::EquationGroupElement(bool positive, CardPtr card)
    : positive(positive), card(std::move(card))
{
    // The parameter of the same name has been moved from, so the test must read the member through
    // `this`.
    if (!this->card)
        throw Engine::ArgumentNullException(
            "Not allowed to build a mthcardgroupbase with a null CardBase : MthCardBase mgb == null");
}

Element CardGroup::EquationGroupElement::Clone() const
{
    return {positive, card->Clone()};
}

CardGroup::CardGroup()
{
    offsetX = 0;
    offsetY = 0;
}

CardPtr CardGroup::Clone() const
{
    return FillClone(std::make_shared<CardGroup>());
}

// The caller supplies the empty object, which lets it choose the class. Elements are pushed
// directly rather than through Add, so the copies have no parent until ComputeParenthood runs on
// the new tree.
CardPtr CardGroup::FillClone(std::shared_ptr<CardGroup> clone) const
{
    clone->CopyGraphicInfo(*this);
    for (const Element& element : elements)
        clone->elements.push_back(element.Clone());
    return clone;
}

void CardGroup::Add(CardPtr card, bool positive, bool onLeft)
{
    // A null card throws while the element is being built, before the list changes. The card is
    // not taken out of any former group; that is up to the caller.
    const auto added = elements.insert(onLeft ? elements.begin() : elements.end(), {positive, std::move(card)});
    // `weak_from_this` is empty unless a `shared_ptr` already owns the group, so elements added in
    // a constructor would get no parent.
    added->card->parent = weak_from_this();
}

// Does nothing when the card is not a direct element. If the group held the last pointer, the card
// dies here and the caller's reference with it.
void CardGroup::RemoveChild(const Card& card)
{
    if (const auto found = std::ranges::find_if(elements, Holding(card)); found != elements.end())
        elements.erase(found);
}

void CardGroup::RemoveNumbers(float value)
{
    std::erase_if(elements, [value](const Element& element) { return IsNumber(*element.card, value); });
}

void CardGroup::ReplaceChild(const Card& oldOne, CardPtr newOne)
{
    if (Element* element = FindElement(oldOne)) {
        // The flag and the position in the list stay, so the new card inherits the old one's sign.
        // `oldOne` must not be used after the assignment below, which may release it.
        newOne->parent = weak_from_this();
        element->card = std::move(newOne);
    }
}

void CardGroup::ComputeParenthood(Card* newParent)
{
    Card::ComputeParenthood(newParent);
    for (const Element& element : elements)
        element.card->ComputeParenthood(this);
}

// The reference points into the list, so copy the pointer before adding, removing or replacing
// elements. An index out of range throws, and so does a negative one, which the cast turns into a
// huge value.
const CardPtr& CardGroup::Get(int which) const
{
    return elements.at(static_cast<std::size_t>(which)).card;
}

bool CardGroup::IsPositiv(int which) const
{
    return elements.at(static_cast<std::size_t>(which)).positive;
}

Element* CardGroup::FindElement(const Card& card)
{
    const auto found = std::ranges::find_if(elements, Holding(card));
    return found == elements.end() ? nullptr : &*found;
}

const Element* CardGroup::FindElement(const Card& card) const
{
    const auto found = std::ranges::find_if(elements, Holding(card));
    return found == elements.end() ? nullptr : &*found;
}

bool CardGroup::CardIsInGroup(const Card& card) const
{
    return FindElement(card) != nullptr;
}

// False means either a negative element or a card that is not in the group; use CardIsInGroup to
// tell them apart.
bool CardGroup::CardIsPositiv(const Card& card) const
{
    const Element* element = FindElement(card);
    return element && element->positive;
}

int CardGroup::CountPositiv(bool isPositive) const
{
    return static_cast<int>(std::ranges::count(elements, isPositive, &Element::positive));
}

CardPtr CardGroup::GetLastPositiv() const
{
    return LastWithFlag(elements, true);
}

CardPtr CardGroup::GetLastNegativ() const
{
    return LastWithFlag(elements, false);
}

std::vector<Rect> CardGroup::GetLRectVisible() const
{
    std::vector<Rect> rects;
    rects.reserve(elements.size());
    for (const Element& element : elements)
        rects.push_back(element.card->GetVisibleCardRect());
    return rects;
}

int CardGroup::CountElt() const
{
    int count = 0;
    for (const Element& element : elements)
        count += element.card->CountElt();
    return count;
}

void CardGroup::CountCard(std::vector<CardPtr>& cards, const Card& card)
{
    for (const Element& element : elements)
        element.card->CountCard(cards, card);
}

// Looks at direct elements only, whereas the overload that collects leaves goes down the whole
// tree.
int CardGroup::CountCard(CardKind kind) const
{
    return static_cast<int>(std::ranges::count(elements, kind, [](const Element& e) { return e.card->Kind(); }));
}

bool CardGroup::IsIdentical(const Card& card) const
{
    const auto alike = [](const Element& a, const Element& b) {
        return a.positive == b.positive && a.card->IsIdentical(*b.card);
    };
    // The kinds are compared first, which makes the cast valid. Order counts: a + b is not
    // identical to b + a.
    return card.Kind() == Kind() && std::ranges::equal(elements, static_cast<const CardGroup&>(card).elements, alike);
}

CardPtr CardGroup::FindCardAtPos(Vector2 position, float zoom)
{
    CardPtr found;
    // The loop does not stop at the first hit. Where leaves overlap, the last one wins, as
    // DrawCard paints it last and so on top.
    for (const Element& element : elements) {
        if (CardPtr hit = element.card->FindCardAtPos(position, zoom))
            found = std::move(hit);
    }
    return found;
}

CardPtr CardGroup::FindNearestCardAtPos(float& minDistance, Vector2 position)
{
    // The group's own distance lowers `minDistance` first, so an element is preferred only when it
    // is at least as near. If the group itself is too far, its elements are not searched.
    CardPtr group = Card::FindNearestCardAtPos(minDistance, position);
    if (!group)
        return nullptr;
    const CardPtr element = FindNearestElementAtPos(minDistance, position);
    return element ? element : group;
}

CardPtr CardGroup::FindNearestElementAtPos(float& minDistance, Vector2 position) const
{
    CardPtr nearest;
    for (const Element& element : elements) {
        // Each hit lowers the shared `minDistance`, so a later hit is no farther than the one
        // before, and the last hit is the nearest.
        if (CardPtr hit = element.card->FindNearestCardAtPos(minDistance, position))
            nearest = std::move(hit);
    }
    return nearest;
}

void CardGroup::DrawCard(Vector2 where, Vector2 zoom)
{
    // The scale must be computed before the position that uses it. With `where.x` 100, a global
    // scale of 0.5 and a local x of 40, the group lands at 120, which its elements take as their
    // origin.
    ComputeZoomGlobal(zoom);
    globalRect.x = where.x + globalScale.x * localRect.x;
    globalRect.y = where.y + globalScale.y * localRect.y;
    for (const Element& element : elements)
        element.card->DrawCard(GetGlobalPos(), globalScale);
}

// The group's own flag is left alone, because the leaves are what is drawn at half opacity.
void CardGroup::SetPhantom(bool phantom)
{
    for (const Element& element : elements)
        element.card->SetPhantom(phantom);
}

// The call is virtual, so each card runs its own override. The operation must not add or remove
// elements of this group, as that would break the loop.
void CardGroup::ForEachCard(void (Card::*operation)())
{
    for (const Element& element : elements)
        (*element.card.*operation)();
}

void CardGroup::BracketCompoundElements(CardKind kind)
{
    for (const Element& element : elements) {
        if (element.card->Kind() != kind)
            continue;
        // The cast relies on `kind` being one of the group kinds.
        const auto& group = static_cast<const CardGroup&>(*element.card);
        // A lone negative element needs brackets too, since its sign would otherwise run into the
        // one before it. Flags are only set here, never cleared.
        if (group.Count() >= 2 || group.CountNegativ() == 1)
            element.card->showBracket = true;
    }
}

void CardGroup::SimplifyIdenticalNumbersInAdd()
{
    // Inner groups go first, so this level compares elements that are already reduced. The loop
    // below then removes one case at a time until none is found.
    ForEachCard(&Card::SimplifyIdenticalNumbersInAdd);
    while (SimplifyOneIdenticNumberInAdd()) {
    }
}

void CardGroup::SimplifyIdenticalNumbersInMult()
{
    ForEachCard(&Card::SimplifyIdenticalNumbersInMult);
    while (SimplifyOneIdenticNumberInMult()) {
    }
}

// The result owns its cards and copies their flags, so callers such as SimplifyAddNum can remove
// elements from the group while walking it.
std::vector<CardGroup::NumberElement> CardGroup::Numbers() const
{
    std::vector<NumberElement> numbers;
    for (const Element& element : elements) {
        if (auto number = Exactly<CardElementNumber>(element.card))
            numbers.push_back({std::move(number), element.positive});
    }
    return numbers;
}

} // namespace Glimmerax::Algebra::Core
