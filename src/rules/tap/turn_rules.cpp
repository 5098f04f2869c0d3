#include "rules/tap/turn_rules.h"

#include "engine/log.h"
#include "rules/actions.h"
#include "rules/rl_rule_mgr.h"
#include "rules/terms.h"

#include <cmath>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// How far, in device pixels, a drag from the deck may go and still be a flip.
constexpr float FlipDragLimit = 30;

/// Only a leaf changes sign when it is turned: a bracket would show its back and keep its value.
bool IsLeaf(const CardPtr& card)
{
    return As<CardElementString>(card) != nullptr;
}

/// A series in which the cards flip together. The second may be null.
std::shared_ptr<ActionSerie> Flip(const CardPtr& card, const CardPtr& partner = nullptr)
{
    auto series = std::make_shared<ActionSerie>();
    auto& flips = series->Add<ActionParallel>();
    if (partner)
        flips.Add<ActionCardTurn>(partner, ActionCardTurn::UsualLength);
    flips.Add<ActionCardTurn>(card, ActionCardTurn::UsualLength);
    return series;
}

/// Lets a product that has gained a first factor grow to the left.
void MakeRoomOnTheLeft(Card& product)
{
    product.localRect.x -= CardMetrics::Current().cardSize * product.globalScale.x;
}

} // namespace

bool RlRuleTurnInDeck::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    return Manager().CanTakeFromDeck(card);
}

void RlRuleTurnInDeck::ExecuteClick(const Evt& /*evt*/, const CardPtr& card)
{
    StartMove(Flip(card));
    QueueSound("Sons/SndEff_T_TurnInDeck");
}

bool RlRuleTurnInDeck::ExecuteDragEnd(const Evt& evt, const CardPtr& card)
{
    if (!card) {
        Engine::Log::Info("Card Null in TurnInDeck DragEnd");
        return false;
    }
    const Vector2 moved = evt.m_MousePos - evt.m_MouseStartPos;
    if (std::abs(moved.x) >= FlipDragLimit || std::abs(moved.y) >= FlipDragLimit)
        return false;
    m_cardStart->isPhantom = false;
    ExecuteClick(evt, m_cardStart);
    return true;
}

bool RlRuleTurnInMult::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    return IsLeaf(card) && ProductOf(card);
}

void RlRuleTurnInMult::ExecuteClick(const Evt& /*evt*/, const CardPtr& card)
{
    Level().AddAMove();
    QueueSound("Sons/SndEff_T_TurnInMult");

    const auto product = ProductOf(card);
    const CardPtr partner = FindTarget(*product, card);
    if (!partner) {
        product->Add(NewNumber(-1), true, true);
        // Within a bracket nothing would put the product back in its row.
        if (Level().CardIsOnTopOfBoard(product))
            MakeRoomOnTheLeft(*product);
    }
    StartMove(Flip(card, partner));
}

CardPtr RlRuleTurnInMult::FindTarget(const CardGroupMult& product, const CardPtr& tapped)
{
    const auto firstOther = [&](auto suits) -> CardPtr {
        for (const auto& element : product.elements) {
            if (element.card != tapped && IsLeaf(element.card) && suits(*element.card))
                return element.card;
        }
        return nullptr;
    };

    if (CardPtr negative = firstOther([](const Card& factor) { return !factor.isRecto; }))
        return negative;
    if (IsNumber(*tapped, 1) || IsNumber(*tapped, -1))
        return firstOther([](const Card&) { return true; });
    return firstOther([](const Card& factor) { return IsNumber(factor, 1); });
}

bool RlRuleTurnOnlyCard::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    return IsLeaf(card) && Level().CardIsOnTopOfBoard(card);
}

void RlRuleTurnOnlyCard::ExecuteClick(const Evt& /*evt*/, const CardPtr& card)
{
    Level().AddAMove();

    const auto minusOne = NewNumber(-1);
    minusOne->localScale = card->localScale;
    minusOne->globalScale = card->globalScale;

    const auto product = std::make_shared<CardGroupMult>();
    product->localRect = card->localRect;
    MakeRoomOnTheLeft(*product);
    card->Parent()->ReplaceChild(*card, product);
    product->Add(minusOne);
    product->Add(card);
    card->SetLocalPos({0, 0});

    StartMove(Flip(card));
    QueueSound("Sons/SndEff_T_TurnInMult");
}

} // namespace Glimmerax::Algebra::Core::Rules
