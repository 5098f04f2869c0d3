/*
 * Draws a multiply dot between two card rectangles and a three-piece fraction bar between two
 * rows, using whichever of two picture sets was chosen last. ChooseMultAndDivTexture moves a
 * pointer that the queries and drawing functions share, so it has to run before them for a level's
 * style to apply; the tile set holds until then. Positions are worked out in reference units and
 * converted by AdaptToScreenR only as a picture is drawn.
 */
#include "equations/cards/card_multiplication_division_utility.h"

#include "engine/canvas/canvas.h"
#include "engine/resources.h"
#include "equations/cards/card_metrics.h"
#include "equations/screen/gui_utility.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::CardMultiplicationDivisionUtility {

using namespace Engine;

namespace {

struct PictureSet {
    const char* dot;
    const char* barLeft;
    const char* barMiddle;
    const char* barRight;
    // The point of the dot picture, from its top left and before zooming, that is laid on the spot
    // between the cards.
    Vector2 dotCentre;
};

constexpr PictureSet InkSet{"Images/Fx/MultDivT/CT04",
                            "Images/Fx/MultDivT/BarreLeft_t",
                            "Images/Fx/MultDivT/BarreMiddle_t",
                            "Images/Fx/MultDivT/BarreRight_t",
                            {30, 26}};
constexpr PictureSet TileSet{"Images/Fx/MultDiv/PntMult",
                             "Images/Fx/MultDiv/BarreLeft",
                             "Images/Fx/MultDiv/BarreMiddle",
                             "Images/Fx/MultDiv/BarreRight",
                             {13, 13}};

const PictureSet* currentSet = &TileSet;

} // namespace

void ChooseMultAndDivTexture(CardPrototype::CardType cardType)
{
    currentSet = cardType == CardPrototype::CardType::Transparent ? &InkSet : &TileSet;
}

bool CanDrawMultiplyButton()
{
    return Resources::LoadPicture(currentSet->dot) != nullptr;
}

bool CanDrawDivisionBar()
{
    return Resources::LoadPicture(currentSet->barLeft) && Resources::LoadPicture(currentSet->barMiddle) &&
           Resources::LoadPicture(currentSet->barRight);
}

Rect DrawMultiplyButtonBetween(const Rect& left, const Rect& right, Vector2 zoomGlobal)
{
    const Picture* dot = Resources::LoadPicture(currentSet->dot);
    // The empty rectangle tells the caller that no dot was drawn.
    if (!dot)
        return {};
    const Vector2 centre = currentSet->dotCentre;
    // With the tile set at zoom 1, a left card 72 wide at y 100 puts the picture's top at 100 + 72
    // - (13 + 36) = 123, so the dot's centre is at 136, level with the card's middle.
    const Rect place{right.x - zoomGlobal.x * centre.x,
                     left.y + left.width - zoomGlobal.y * (centre.y + CardMetrics::NaturalCardSize / 2),
                     zoomGlobal.x * dot->Size().x, zoomGlobal.y * dot->Size().y};
    Canvas::DrawPicture(GUIUtility::AdaptToScreenR(place), dot);
    return place;
}

void DrawDivisionBarBetween(const Rect& numerator, const Rect& denominator, Vector2 zoomGlobal)
{
    const Picture* leftCap = Resources::LoadPicture(currentSet->barLeft);
    const Picture* rightCap = Resources::LoadPicture(currentSet->barRight);
    if (!leftCap || !rightCap)
        return;

    const float y = numerator.y + numerator.height;
    const float height = zoomGlobal.y * leftCap->Size().y / GUIUtility::GetScreenRefRatio();
    const auto draw = [&](float from, float to, const Picture* piece) {
        if (to > from)
            Canvas::DrawPicture(GUIUtility::AdaptToScreenR({from, y, to - from, height}), piece);
    };

    const float left = std::min(numerator.x, denominator.x);
    const float right = std::max(numerator.x + numerator.width, denominator.x + denominator.width);
    // The caps keep their zoomed width and the middle piece stretches between them. On a bar from
    // 0 to 30 with caps 20 wide, the middle would run from 20 back to 10, so draw skips it and the
    // caps overlap.
    const float middleFrom = left + zoomGlobal.x * leftCap->Size().x;
    const float middleTo = right - zoomGlobal.x * rightCap->Size().x;
    draw(left, middleFrom, leftCap);
    draw(middleTo, right, rightCap);
    draw(middleFrom, middleTo, Resources::LoadPicture(currentSet->barMiddle));
}

} // namespace Glimmerax::Algebra::Core::CardMultiplicationDivisionUtility
