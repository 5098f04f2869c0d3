/*
 * Ties a leaf's text to its picture and keeps the two in step. SetValue looks the card up by text
 * and style, then takes the face, texture, offsets and size from the result. Turning goes through
 * SetValue as well, so the sign lives in the text and isRecto follows it. A number leaf holds a
 * float beside the text and updates both together. Drawing records the rectangle that
 * GetVisibleCardRect later works from.
 */
#include "equations/cards/card_element.h"

#include "engine/canvas/canvas.h"
#include "engine/resources.h"
#include "equations/cards/card_group_mult.h"
#include "equations/cards/card_metrics.h"
#include "equations/log/logger.h"
#include "equations/notation/card_prototype_bank.h"
#include "equations/screen/gui_utility.h"

#include <cmath>

namespace Glimmerax::Algebra::Core {

using namespace Engine;

namespace {

constexpr float ShadowPictureSize = 128;
constexpr float TextViewSize = 64;
constexpr float PhantomOpacity = 0.5f;
constexpr float LargestNumber = 9;

const Logger logger = LogManager::getLogger("CardElementString");

// Negative zero compares equal to 0, so it is caught here. Otherwise turning a 0 would give the
// text "-0" and show the back face.
float WithoutNegativeZero(float value)
{
    return value == 0 ? 0 : value;
}

std::string NumberText(float value)
{
    return fmt::format("{}", WithoutNegativeZero(value));
}

// A dynamic cast rather than `Exactly`, because number cards must pass as leaves too.
const CardElementString* AsLeaf(const Card& card)
{
    return dynamic_cast<const CardElementString*>(&card);
}

} // namespace

CardElementString::CardElementString(std::string value, CardPrototype::CardType type) : m_type(type)
{
    localScale = CardMetrics::Current().GetCardZoomVector();
    equationRect = {0, 0, TextViewSize, TextViewSize};
    SetValue(std::move(value));
}

CardPtr CardElementString::Clone() const
{
    auto clone = std::make_shared<CardElementString>(m_value, m_type);
    // The constructor has just set scale, face and size to their defaults, so the graphic
    // information must be copied after it.
    clone->CopyGraphicInfo(*this);
    return clone;
}

void CardElementString::SetValue(std::string value)
{
    // The lookup comes first because it can throw, and the leaf must then keep its old state. It
    // also has to read the text before the move on the next line.
    m_prototype = &CardPrototypeBank::FindCardPrototype(value, m_type);
    m_value = std::move(value);
    isRecto = !m_value.starts_with('-');
    texture = m_prototype->GetTexture(isRecto);
    offsetX = m_prototype->offsetX;
    offsetY = m_prototype->offsetY;

    // Without a picture the card still takes the usual room, so that the level stays playable.
    const Vector2 usualSize{CardMetrics::NaturalCardSize + static_cast<float>(offsetX),
                            CardMetrics::NaturalCardSize + static_cast<float>(offsetY)};
    localRect.SetSize(texture ? texture->Size() : usualSize);
    globalRect.SetSize(localRect.Size());
}

bool CardElementString::IsGauffre() const
{
    return m_value == "Gauffre";
}

bool CardElementString::IsOppositeValue_LL(const CardElementString& other) const
{
    return "-" + m_value == other.m_value || m_value == "-" + other.m_value;
}

void CardElementString::DrawShadow(Vector2 where, Vector2 zoom)
{
    if (!showCard || m_prototype->isTransparent)
        return;
    // The place is recorded before `showShadow` is tested, so a card without a shadow still
    // updates its rectangle.
    Place(where, zoom);
    if (!showShadow)
        return;

    Rect shadow = GUIUtility::AdaptToScreenResolutionBasedOnWidth(
        {globalRect.x, globalRect.y, ShadowPictureSize * globalScale.x, ShadowPictureSize * globalScale.y});
    shadow.y = GUIUtility::AdaptToScreenResolutionBasedOnWidth(globalRect).y;
    Canvas::DrawPicture(shadow, Resources::LoadPicture("Images/Cartes/carteOmbr1"));
    const Canvas::SavedState saved;
    Canvas::State().tint = White.WithAlpha(0.5f);
    Canvas::DrawPicture(shadow, Resources::LoadPicture("Images/Cartes/carteOmbr2"));
}

void CardElementString::DrawCardOnly(Vector2 where, Vector2 zoom)
{
    if (!showCard)
        return;
    texture = m_prototype->GetTexture(isRecto);
    if (!texture)
        logger.Debug("Tex null");
    // A negative `zoom.y` only asks for the half turn below. Its absolute value keeps that sign
    // out of the recorded rectangle.
    Place(where, {zoom.x, std::abs(zoom.y)});

    const Rect face = GUIUtility::AdaptToScreenResolutionBasedOnWidth(globalRect);
    const Rect visible = GUIUtility::AdaptToScreenResolutionBasedOnWidth(GetVisibleCardRect());
    {
        const Canvas::SavedState saved;
        Canvas::State().tint = m_Color.WithAlpha(m_Color.a * (isPhantom ? PhantomOpacity : 1));
        // The pivot is the centre of the visible card, not of the picture with its transparent
        // margin, so the turned face stays on the same spot.
        if (zoom.y < 0)
            Canvas::RotateAround(180, face.Position() + visible.Size() / 2);
        Canvas::DrawPicture(face, texture);
    }
    if (isSnapSelected || isSnapPossible)
        Canvas::DrawPicture(visible, Resources::LoadPicture(isSnapSelected ? "Images/Fx/halo2" : "Images/Fx/halo"));
}

void CardElementString::ReloadTex()
{
    m_prototype = &CardPrototypeBank::FindCardPrototype(m_value, m_type);
}

bool CardElementString::IsIdentical(const Card& card) const
{
    const CardElementString* leaf = AsLeaf(card);
    return leaf && IsSameCardType(*leaf) && m_value == leaf->m_value;
}

bool CardElementString::IsOppositeValue(const Card& card) const
{
    if (const CardElementString* leaf = AsLeaf(card))
        return IsSameCardType(*leaf) && IsOppositeValue_LL(*leaf);
    // A leaf cannot look into factors, so the product does the comparing.
    return card.Kind() == CardKind::Mult && card.CompareAbsoluteValue(*this) == ComparedAbsoluteValue::OppositeSign;
}

Card::ComparedAbsoluteValue CardElementString::CompareAbsoluteValue(const Card& card) const
{
    if (IsSameValue(card))
        return ComparedAbsoluteValue::SameSign;
    return IsOppositeValue(card) ? ComparedAbsoluteValue::OppositeSign : ComparedAbsoluteValue::DifferentValue;
}

// Searching for "x" collects both "x" and "-x". Styles are not compared, unlike in IsIdentical.
void CardElementString::CountCard(std::vector<CardPtr>& cards, const Card& card)
{
    const CardElementString* leaf = AsLeaf(card);
    if (leaf && (m_value == leaf->m_value || m_value == "-" + leaf->m_value))
        cards.push_back(shared_from_this());
}

// "x" becomes "-x" and "-x" becomes "x". The turned text needs a card of its own in the catalogue,
// or SetValue throws and the leaf stays unturned.
void CardElementString::Turn()
{
    SetValue(m_value.starts_with('-') ? m_value.substr(1) : "-" + m_value);
}

// The product gets a fresh copy of the leaf, because Add overwrites the parent link and this leaf
// may still sit in its group. Nothing in the tree changes until the caller puts the product in
// place.
CardPtr CardElementString::Negate()
{
    auto product = std::make_shared<CardGroupMult>();
    product->CopyGraphicInfo(*this);
    product->Add(std::make_shared<CardElementNumber>(-1.0f, m_type));
    product->Add(std::make_shared<CardElementString>(m_value, m_type));
    return product;
}

CardElementNumber::CardElementNumber(float value, CardPrototype::CardType type)
    : CardElementString(NumberText(value), type), m_number(WithoutNegativeZero(value))
{}

// 2.5 fails the test for a whole number and 10 the range; NaN fails too, as its comparisons are
// false.
bool CardElementNumber::HasCardFor(float value)
{
    return std::abs(value) <= LargestNumber && value == std::trunc(value);
}

CardPtr CardElementNumber::Clone() const
{
    auto clone = std::make_shared<CardElementNumber>(m_number, Type());
    clone->CopyGraphicInfo(*this);
    return clone;
}

void CardElementNumber::SetValue(float value)
{
    // The base call throws for a number without a card before `m_number` is touched, so text and
    // number cannot drift apart.
    CardElementString::SetValue(NumberText(value));
    m_number = WithoutNegativeZero(value);
}

void CardElementNumber::Turn()
{
    SetValue(-m_number);
}

// A number carries its own sign, so 3 becomes −3 in the same card and no factor −1 is needed.
CardPtr CardElementNumber::Negate()
{
    Turn();
    return shared_from_this();
}

bool IsNumber(const Card& card, float value)
{
    const auto* number = Exactly<CardElementNumber>(card);
    return number && number->Value() == value;
}

} // namespace Glimmerax::Algebra::Core
