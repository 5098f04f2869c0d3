#include "equations/cards/card_capsule.h"

namespace Glimmerax::Algebra::Core {

std::shared_ptr<CardCapsule> CardCapsule::Wrap(CardPtr card)
{
    auto capsule = std::make_shared<CardCapsule>();
    capsule->CopyGraphicInfo(*card);
    if (const CardPtr group = card->Parent())
        group->ReplaceChild(*card, capsule);
    capsule->card = std::move(card);
    return capsule;
}

void CardCapsule::Destroy()
{
    // The capsule's own link is the one that stays fresh if the tree is reshaped during the flip.
    if (const CardPtr group = Parent())
        group->ReplaceChild(*this, card);
}

} // namespace Glimmerax::Algebra::Core
