/*
 * Gives the base card its behaviour: copying its look, walking up its tree through weak parent
 * links, placing it and finding it near a point. `Place` turns the local rectangle and scale into
 * global ones, and the searches read those through `GetVisibleCardRect`. A change to the local
 * values therefore shows in a search only after the next `Place`.
 */
#include "equations/cards/card.h"

#include "equations/screen/geometry_utility.h"

#include <fmt/format.h>

namespace Glimmerax::Algebra::Core {
namespace {

const char* ClassName(CardKind kind)
{
    switch (kind) {
    case CardKind::Empty: return "Card";
    case CardKind::String: return "CardElementString";
    case CardKind::Number: return "CardElementNumber";
    case CardKind::Group: return "CardGroup";
    case CardKind::Add: return "CardGroupAdd";
    case CardKind::Mult: return "CardGroupMult";
    case CardKind::Deck: return "CardGroupDeck";
    case CardKind::Capsule: return "CardCapsule";
    case CardKind::Line: return "CardLine";
    }
    return "";
}

std::string Describe(const Rect& rect)
{
    return fmt::format("({}, {}, {}, {})", rect.x, rect.y, rect.width, rect.height);
}

std::string Describe(Vector2 vector)
{
    return fmt::format("({}, {})", vector.x, vector.y);
}

} // namespace

std::string Card::ToString() const
{
    // The numbers pick arguments by position, so inserting one in the middle shifts the rest. The
    // snap pair prints selected before possible.
    return fmt::format("{7}: WG: {0} WL {1} recto:{2} show: {3} phantom: {4} snap: {6}/{5} ZG:{8} ZL:{9}",
                       Describe(globalRect), Describe(localRect), isRecto, showCard, isPhantom, isSnapPossible,
                       isSnapSelected, ClassName(Kind()), Describe(globalScale), Describe(localScale));
}

// The parent and the show, phantom and snap flags are not taken over; `showBracket` is copied here
// because `CopyGraphicInfo` leaves it out.
CardPtr Card::Clone() const
{
    auto clone = std::make_shared<Card>();
    clone->CopyGraphicInfo(*this);
    clone->showBracket = showBracket;
    return clone;
}

void Card::CopyGraphicInfo(const Card& other)
{
    globalRect = other.globalRect;
    localRect = other.localRect;
    equationRect = other.equationRect;
    localScale = other.localScale;
    globalScale = other.globalScale;
    texture = other.texture;
    isRecto = other.isRecto;
    offsetX = other.offsetX;
    offsetY = other.offsetY;
}

CardPtr Card::GetParent(int levelAmount)
{
    const CardPtr holder = Parent();
    // Level 0 is the card itself. A negative level is passed on unchanged and so climbs to the
    // outermost card, where a level that is too high stops as well.
    if (levelAmount == 0 || !holder)
        return shared_from_this();
    return holder->GetParent(levelAmount > 0 ? levelAmount - 1 : levelAmount);
}

CardPtr Card::GetParent(CardKind kind) const
{
    // Begins at the holder, so a card of that kind does not find itself; null when no ancestor
    // matches.
    CardPtr ancestor = Parent();
    while (ancestor && ancestor->Kind() != kind)
        ancestor = ancestor->Parent();
    return ancestor;
}

int Card::CountLevel() const
{
    const CardPtr holder = Parent();
    return holder ? holder->CountLevel() + 1 : 1;
}

void Card::ComputeParenthood(Card* newParent)
{
    // Weak, so that a child does not keep its holder alive. The holder must already belong to a
    // `shared_ptr`, or the link stays empty.
    parent = newParent ? newParent->weak_from_this() : std::weak_ptr<Card>{};
}

void Card::SetLocalPos(Vector2 position)
{
    localRect.x = position.x;
    localRect.y = position.y;
}

float Card::GetLocalWidth() const
{
    return localScale.x * (localRect.width - static_cast<float>(offsetX));
}

float Card::GetLocalHeight() const
{
    return localScale.y * (localRect.height - static_cast<float>(offsetY));
}

Rect Card::GetVisibleCardRect() const
{
    // The offsets are in unscaled units: a global width of 50 at scale 0.5 with an offset of 10
    // leaves 45.
    return {globalRect.x, globalRect.y, globalRect.width - globalScale.x * static_cast<float>(offsetX),
            globalRect.height - globalScale.y * static_cast<float>(offsetY)};
}

void Card::ComputeZoomGlobal(Vector2 zoom)
{
    globalScale = {zoom.x * localScale.x, zoom.y * localScale.y};
}

void Card::Place(Vector2 where, Vector2 zoom)
{
    ComputeZoomGlobal(zoom);
    // The position follows the given zoom alone, the size also the card's own scale. With
    // `where.x` 10, zoom 2, local x 5, width 30 and local scale 0.5, x is 20 and the width 30.
    globalRect = {where.x + zoom.x * localRect.x, where.y + zoom.y * localRect.y, localRect.width * globalScale.x,
                  localRect.height * globalScale.y};
}

void Card::MoveToCoordinates(Vector2 position)
{
    const Rect visible = GetVisibleCardRect();
    // Centres the card by its size at the last `Place`; `globalRect` itself does not move yet.
    SetLocalPos({position.x - visible.width / 2, position.y - visible.height / 2});
}

CardPtr Card::FindCardAtPos(Vector2 position, float zoom)
{
    const Rect area = GeometryUtility::ZoomRect(GetVisibleCardRect(), zoom);
    return area.Contains(position) ? shared_from_this() : nullptr;
}

CardPtr Card::FindNearestCardAtPos(float& minDistance, Vector2 position)
{
    const float distance = std::max(0.0f, GeometryUtility::SquareDist(position, GetVisibleCardRect()));
    // `minDistance` is both the limit and the result, so one variable can pass through many cards;
    // at a tie the card asked last wins.
    if (distance > minDistance)
        return nullptr;
    minDistance = distance;
    return shared_from_this();
}

void Card::DrawCard(Vector2 where, Vector2 zoom)
{
    DrawShadow(where, zoom);
    DrawCardOnly(where, zoom);
}

void Card::CountCard(int& amount, const Card& card)
{
    std::vector<CardPtr> matches;
    CountCard(matches, card);
    // Adds to `amount`, so the caller sets its starting value.
    amount += static_cast<int>(matches.size());
}

} // namespace Glimmerax::Algebra::Core
