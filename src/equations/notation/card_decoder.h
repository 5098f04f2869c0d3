#pragma once

#include "equations/cards/card.h"
#include "equations/notation/equation_card_bank.h"

/// Reads the prefix notation of level files, such as "add(mult(N2;Key);-N3)". White space is never skipped.
namespace Glimmerax::Algebra::Core::CardDecoder {

struct Decoded {
    CardPtr card;
    bool positive = true; ///< False for a "-" before a group. Before a leaf, a "-" turns the card instead.
};

/// An unknown code or operator gives the empty card. Throws on an unclosed bracket, a "div" of one argument, a card
/// that the catalogue lacks, and nesting deeper than any equation needs.
Decoded Decode(const EquationCardBank& bank, std::string_view text);

} // namespace Glimmerax::Algebra::Core::CardDecoder
