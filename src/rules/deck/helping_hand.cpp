/*
 * Supplies the hand for the demonstrations: one function turns a move into an action, the other
 * finds the point to hold a card by, so that moves between two grips join up.
 */
#include "rules/deck/helping_hand.h"

#include "engine/resources.h"
#include "equations/cards/card_metrics.h"
#include "rules/actions/overlay/action_show_texture.h"

namespace Glimmerax::Algebra::Core::Rules {

ActionPtr MoveHand(Vector2 from, Vector2 to, float howLong)
{
    return std::make_shared<ActionShowTexture>(from, to, CardMetrics::Current().GetCardZoomVector(),
                                               Engine::Resources::LoadPicture("Images/Fx/main2"), howLong);
}

Vector2 GripOn(Vector2 cardPosition)
{
    const float half = CardMetrics::Current().cardSize / 2;
    return cardPosition + Vector2{half, half};
}

} // namespace Glimmerax::Algebra::Core::Rules
