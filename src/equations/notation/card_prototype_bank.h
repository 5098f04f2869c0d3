#pragma once

#include "equations/cards/card_element.h"

#include <span>
#include <string_view>

/// The catalogue of card faces. It fills itself on first use and never changes.
namespace Glimmerax::Algebra::Core::CardPrototypeBank {

std::span<CardPrototype> Prototypes();
/// The face for a leaf's text, with or without its "-". Throws when that style has none.
CardPrototype& FindCardPrototype(std::string_view nameSimple, CardPrototype::CardType type);
/// The picture for a code or a simple name, the back face after a "-"; null when there is none.
const Picture* FindTexture(std::string_view name);
void FlushAllTexture();

// Cards to compare with, in the picture style
const CardElementString& CardKey();
const CardElementNumber& CardZero();
const CardElementNumber& CardOne();
const CardElementNumber& CardMinusOne();

} // namespace Glimmerax::Algebra::Core::CardPrototypeBank
