/*
 * Shows the help for single moves and detects when each has been made. MthTutoOneMove drives the
 * cycle: StartAction calls Compose to fill the lists, and DoAction asks IsMoveMade until it is
 * true, then clears the help. The subclasses supply those two methods and mostly recognise a move
 * by its effect on the equation, not by the gesture.
 */
#include "game/tutorials/rule_tutorials.h"

#include "equations/notation/card_prototype_bank.h"
#include "game/play/level_controller.h"

namespace Glimmerax::Algebra {

using namespace Core;
using CardPrototypeBank::CardOne;
using CardPrototypeBank::CardZero;

void MthTutoOneMove::StartAction()
{
    m_actionDone = false;
    // Compose appends to the lists, so without this a restart would show everything twice.
    Clear();
    Compose();
    Show();
}

bool MthTutoOneMove::DoAction()
{
    if (!m_actionDone && IsMoveMade()) {
        // Once set, IsMoveMade is no longer asked, so undoing the move does not bring the help
        // back.
        m_actionDone = true;
        Clear();
    }
    return true;
}

void MthTutoCleanBothSides::Compose()
{
    AddText("MthTutoCleanBothSides", {550, 90});
}

bool MthTutoCleanBothSides::IsMoveMade()
{
    return CountOnRight(CardZero()) == 0;
}

void MthTutoKill1::Compose()
{
    AddText("MthTutoKill1", {200, 300});
    AddArrow("kill2", {230, 220});
}

bool MthTutoKill1::IsMoveMade()
{
    return CountOnLeft(CardOne()) == 0;
}

void MthTutoXmXTo0::Compose()
{
    AddText("MthTutoXmXTo0", {550, 150});
    AddArrow("fl02", {800, 390});
    AddArrow("fl02", {695, 490});
}

bool MthTutoXmXTo0::IsMoveMade()
{
    // The zero that the move leaves behind is the sign that it was made.
    return CountOnRight(CardZero()) > 0;
}

void MthTutoXdivXTo1::Compose()
{
    bool isFirst = true;
    for (const CardGroupAdd* side : {&LeftSide(), &RightSide()}) {
        for (const auto& term : side->elements) {
            if (term.card->Kind() != CardKind::Mult)
                continue;
            // Placed relative to the product: for one at (500, 300) the arrow goes to (460, 290).
            // Only the first product found, left side first, also gets the text, at (320, 170).
            AddArrow("xDiv1", term.card->GetLocalPos() - Vector2{40, 10});
            if (std::exchange(isFirst, false))
                AddText("MthTutoXdivXTo1", term.card->GetLocalPos() - Vector2{180, 130});
        }
    }
}

bool MthTutoXdivXTo1::IsMoveMade()
{
    return CountOnLeft(CardOne()) > 1;
}

void MthTutoTurn::Compose()
{
    AddText("MthTutoTurn", {80, 525});
    AddArrow("fl04", {412, 650});
    m_deckCardLastIsRecto = DeckCardIsRecto();
    m_deckCardTurns = 0;
}

bool MthTutoTurn::IsMoveMade()
{
    constexpr int TurnsOfTheDeal = 2;
    // The exchange stores the present face and returns the previous one, so a difference means one
    // turn. The first two turns are put down to the deal, and the third ends the tutorial.
    if (std::exchange(m_deckCardLastIsRecto, DeckCardIsRecto()) != DeckCardIsRecto())
        ++m_deckCardTurns;
    return m_deckCardTurns > TurnsOfTheDeal;
}

bool MthTutoTurn::DeckCardIsRecto() const
{
    const CardGroupDeck& deck = m_scene.Level().GetDeck();
    // An empty deck counts as recto, so there is always a face to compare and Get(0) is not called
    // without a card.
    return deck.Count() == 0 || deck.Get(0)->isRecto;
}

void MthTutoTurnInMult::Compose()
{
    AddText("MthTutoTurnInMult", {80, 160});
    AddArrow("fl04", {180, 300});
}

bool MthTutoTurnInMult::IsMoveMade()
{
    return std::ranges::any_of(LeftSide().elements, [](const auto& term) {
        const auto* product = Exactly<CardGroupMult>(*term.card);
        // The 1 has to be inside a product, so a 1 standing alone as a term does not count.
        return product && product->CountCard(CardOne()) > 0;
    });
}

void MthTutoTurnOnlyCard::Compose()
{
    AddText("MthTutoTurnOnlyCard", {80, 160});
    AddArrow("fl04", {180, 300});
}

bool MthTutoTurnOnlyCard::IsMoveMade()
{
    return CountOnLeft(CardOne()) > 0;
}

void MthTutoTooManyBoxes::Compose()
{
    AddText("MthTutoTooManyBoxes", {400, 250});
}

bool MthTutoTooManyBoxes::IsMoveMade()
{
    return !LevelController::FindXOneSide(LeftSide());
}

void MthTutoNaddNToN::Compose()
{
    AddText("MthTutoNaddNToN", {560, 300});
    AddArrow("fl04N0", {450, 250});
    AddArrow("fl04S0", {490, 370});
    // Noted anew at each start as the baseline: with 3 terms at first, the move counts as made at
    // 2.
    m_termsAtStart = LeftSide().Count();
}

bool MthTutoNaddNToN::IsMoveMade()
{
    return LeftSide().Count() < m_termsAtStart;
}

void MthTutoNAaddNAToNA::Compose()
{
    AddText("MthTutoNAaddNAToNA", {430, 290});
    AddArrow("fl04S0", {325, 320});
    AddArrow("fl04S0", {435, 428});
}

bool MthTutoNAaddNAToNA::IsMoveMade()
{
    return LeftSide().Count() <= 1;
}

MthTutoOnlyBox::MthTutoOnlyBox(ITutorialScene& scene) : MthTutoTextArrow(scene)
{
    // Filled in the constructor, because the inherited StartAction only calls Show.
    AddText("MthTutoOnlyBox", {560, 84});
    AddArrow("fl03", {686, 224});
}

} // namespace Glimmerax::Algebra
