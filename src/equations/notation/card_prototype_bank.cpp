/*
 * Builds the list of card faces and looks them up by code or by simple name. The list is a static
 * made by the first call of Prototypes, and other code reaches it only as a span; it therefore
 * cannot grow, and pointers and references to its cards stay valid. Pictures are not loaded here
 * but by the cards, when first asked for.
 */
#include "equations/notation/card_prototype_bank.h"

#include "engine/errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Glimmerax::Algebra::Core::CardPrototypeBank {
namespace {

using CardType = CardPrototype::CardType;
using Catalogue = std::vector<CardPrototype>;

// These two counts match the letter counts in EquationCardBank. A code added there without a face
// here would decode to a leaf for which FindCardPrototype throws.
constexpr int PictureCardCount = 12;
constexpr int LetterCardCount = 10;
constexpr int PictureCardMargin = 28;
constexpr int MarkerMargin = 56;

void AddBoxes(Catalogue& cards)
{
    // The 13 pictures run for 1.3 s, and the last one then stays for the remaining 2.7 s of the
    // cycle.
    cards.emplace_back("Key", "x", "caisse_", "caisseDos_",
                       CardPrototype::Animation{.directoryName = "animCarteCaisse",
                                                .imageNb = 13,
                                                .skippedImageNb = 1,
                                                .durationPerImage = 0.1f,
                                                .duration = 4});
    cards.emplace_back("KeyL", "xL", "N_X", "Neg_X");
    cards.emplace_back("KeyT", "xT", "XPos_t", "XNeg_t");
    // Set by hand because the name does not end in "T", which is what the constructor looks for.
    // Both faces share one picture.
    cards.emplace_back("Gauffre", "Gauffre", "N_gauffre", "N_gauffre").isTransparent = true;
}

void AddLetters(Catalogue& cards)
{
    for (int index = 0; index < PictureCardCount; ++index) {
        const std::string code = fmt::format("C{}", index + 1);
        const std::string letter(1, static_cast<char>('a' + index));
        const std::string capital(1, static_cast<char>('A' + index));
        // Index 1 gives code "C2", letter "b" and the pictures "C2" and "C2b". The reference from
        // emplace_back is used at once, as the next insertion may move the cards.
        cards.emplace_back(code, letter, code, code + "b").offsetX = PictureCardMargin;
        if (index < LetterCardCount) {
            cards.emplace_back(code + "L", letter + "L", "N_" + capital, "Neg_" + capital);
            cards.emplace_back(code + "T", letter + "T", capital + "Pos_t", capital + "Neg_t");
        }
    }
}

void AddNumbers(Catalogue& cards)
{
    // 60 pictures of 0.032 s fill the 1.92 s cycle exactly, so none is held; the step of 2 shows
    // 30 of them.
    cards.emplace_back("N0", "0", "zero", "zero",
                       CardPrototype::Animation{.directoryName = "animZero",
                                                .imageNb = 60,
                                                .skippedImageNb = 2,
                                                .durationPerImage = 0.032f,
                                                .duration = 1.92f});
    cards.emplace_back("N0L", "0L", "N_0", "N_0");
    cards.emplace_back("N0T", "0T", "0_t", "0_t");
    // Faces exist for single digits alone, so a lookup of "12" finds nothing.
    for (int number = 1; number <= 9; ++number) {
        const std::string digit = std::to_string(number);
        cards.emplace_back("N" + digit, digit, digit, "-" + digit);
        cards.emplace_back("N" + digit + "L", digit + "L", "N_" + digit, "Neg_" + digit);
        cards.emplace_back("N" + digit + "T", digit + "T", digit + "Pos_t", digit + "Neg_t");
    }
}

void AddMarker(Catalogue& cards, const char* name, const char* picture)
{
    CardPrototype& marker = cards.emplace_back(name, name, picture, picture);
    marker.offsetX = MarkerMargin;
    marker.offsetY = MarkerMargin;
}

Catalogue BuildCatalogue()
{
    Catalogue cards;
    AddBoxes(cards);
    AddLetters(cards);
    AddNumbers(cards);
    // The style is part of these names, so "SnapPossible" asked for in Letter style finds
    // "SnapPossibleL". No style has the suffix "U"; that marker is found by its full name.
    AddMarker(cards, "SnapPossible", "carteSnap");
    AddMarker(cards, "SnapPossibleL", "carteSnapL");
    AddMarker(cards, "SnapPossibleU", "carteSnapU");
    AddMarker(cards, "InterMult", "carteSnap");
    return cards;
}

// A sign is dropped because one entry holds both faces; choosing between them is left to the
// caller. The result points into the static catalogue, not into the local span.
CardPrototype* Find(std::string_view key)
{
    if (key.starts_with('-'))
        key.remove_prefix(1);
    const auto cards = Prototypes();
    const auto found =
        std::ranges::find_if(cards, [key](const auto& card) { return card.name == key || card.simplifiedName == key; });
    return found == cards.end() ? nullptr : &*found;
}

struct Style {
    const char* name;
    const char* suffix;
};

Style StyleOf(CardType type)
{
    switch (type) {
    case CardType::Letter: return {"Letter", "L"};
    case CardType::Transparent: return {"Transparent", "T"};
    case CardType::Pokemon: break;
    }
    return {"Pokemon", ""};
}

} // namespace

std::span<CardPrototype> Prototypes()
{
    static Catalogue cards = BuildCatalogue();
    return cards;
}

CardPrototype& FindCardPrototype(std::string_view nameSimple, CardType type)
{
    const Style style = StyleOf(type);
    // The suffix goes after any sign: "-b" in Letter style becomes "-bL", which Find reads as
    // "bL", the card "C2L".
    CardPrototype* prototype = Find(std::string{nameSimple} + style.suffix);
    if (!prototype)
        throw Engine::InvalidOperationException(
            fmt::format("Card prototype {0} {1} not found", nameSimple, style.name));
    return *prototype;
}

const Picture* FindTexture(std::string_view name)
{
    CardPrototype* prototype = Find(name);
    // "C1" gives the picture "C1" and "-C1" the back, "C1b". Null can mean an unknown name as well
    // as a picture that failed to load.
    return prototype ? prototype->GetTexture(!name.starts_with('-')) : nullptr;
}

void FlushAllTexture()
{
    for (CardPrototype& prototype : Prototypes())
        prototype.FlushTexture();
}

// This and the next three functions build their card on the first call and then return that same
// object.
const CardElementString& CardKey()
{
    static const CardElementString card{"x", CardType::Pokemon};
    return card;
}

const CardElementNumber& CardZero()
{
    static const CardElementNumber card{0, CardType::Pokemon};
    return card;
}

const CardElementNumber& CardOne()
{
    static const CardElementNumber card{1, CardType::Pokemon};
    return card;
}

const CardElementNumber& CardMinusOne()
{
    static const CardElementNumber card{-1, CardType::Pokemon};
    return card;
}

} // namespace Glimmerax::Algebra::Core::CardPrototypeBank
