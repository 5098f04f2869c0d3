/*
 * Offers places around the terms where a deck card can become a factor, and sees that the
 * remaining terms get it as well. CanExecute registers the targets, dragging picks one and
 * previews copies at the other terms, and the drop puts the card in. From then on m_LSnapTarget
 * lists the terms still to be served: ShowSolution serves them together, or MarkGauffre gives them
 * placeholders that later drops fill one at a time. m_gauffreFromLeft, set by the first drag,
 * fixes the end that the others use.
 */
#include "rules/deck/rl_rule_deck_to_mult_or_div.h"

#include "equations/cards/card_multiplication_division_utility.h"
#include "equations/notation/card_prototype_bank.h"
#include "equations/screen/gui_utility.h"
#include "rules/actions.h"
#include "rules/deck/helping_hand.h"
#include "rules/rl_rule_mgr.h"
#include "rules/terms.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

constexpr int HighestPriorityToCompete = 5;
constexpr const char* DropSound = "Sons/SndEff_D_DeckToMult";

// The stages of a demonstration, in seconds
constexpr float HandReach = 0.3F;
constexpr float HandCarry = 0.5F;
constexpr float HandRest = 0.3F;

bool HoldsZero(Card& card)
{
    int zeros = 0;
    card.CountCard(zeros, CardPrototypeBank::CardZero());
    return zeros > 0;
}

} // namespace

RlRuleDeckToMultOrDiv::RlRuleDeckToMultOrDiv(RlRuleMgr& manager, std::string name, int row)
    : RlRuleSnapTargetBase(manager, std::move(name)), m_row(row)
{}

bool RlRuleDeckToMultOrDiv::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    // A guided move returns before anything is registered, since its targets are the placeholders
    // that MarkGauffre left in the list.
    if (!m_IsNonAutoFinished)
        return IsAwaitedDeckCard(card);

    StartSnapTarget();
    // Dividing by 0 means nothing, and multiplying by it makes every x a solution.
    if (!Manager().CanTakeFromDeck(card) || HoldsZero(*card))
        return false;

    for (const Side side : {Side::Left, Side::Right}) {
        for (const auto& term : SumOf(*Level().GetEquationLine(), side)->elements)
            AddSnapTargets(term.card, *card);
    }
    return IsOneActivTarget();
}

void RlRuleDeckToMultOrDiv::AddSnapTargets(const CardPtr& term, const Card& deckCard)
{
    using Orientation = RlSnapTarget::Orientation;

    if (const auto product = Exactly<CardGroupMult>(term)) {
        product->ComputeLRectInter();
        for (const Rect& slot : product->m_LRInter.at(m_row))
            RegisterSnapTarget(std::make_shared<RlSnapTarget>(slot, term));
        return;
    }

    // The player may be heading for the term itself, to cancel it: then the targets around it must not cling.
    const bool isOpposite = term->IsOppositeValue(deckCard);
    const auto add = [&](const Rect& rect, Orientation orientation) {
        RegisterSnapTarget(
            std::make_shared<RlSnapTarget>(rect, term, isOpposite ? orientation : Orientation::Complete));
    };
    if (IsNumerator()) {
        // Left is registered before right, an order that TargetsOfOtherTerms relies on.
        add(LeftOf(*term), Orientation::Left);
        add(RightOf(*term), Orientation::Right);
    } else {
        add(Under(*term), Orientation::Under);
    }
}

void RlRuleDeckToMultOrDiv::ExecuteDragStart(const Evt& evt, const CardPtr& card)
{
    RlRuleSnapTargetBase::ExecuteDragStart(evt, card);
    // Each target needs a copy of its own, as several are on view at once; the copies must exist
    // before HideMirrors touches them.
    for (const auto& target : m_LSnapTarget)
        target->m_MirrorCard = card->Clone();
    HideMirrors();
}

void RlRuleDeckToMultOrDiv::ExecuteDragMove(const Evt& evt, int& priority)
{
    // A rule that has already claimed the drag keeps it: RlRuleDeckToAdd reports 10 over a term
    // that the card cancels, which exceeds 5.
    if (priority > HighestPriorityToCompete)
        return;
    RlRuleSnapTargetBase::ExecuteDragMove(evt, priority);
    // A target at 100 by a card position of 140 means left, one at 180 means right. Guided drags
    // leave the value alone, so that the remaining terms follow the first.
    if (m_RSTFound && m_IsNonAutoFinished)
        m_gauffreFromLeft = m_RSTFound->m_FinalTarget.x <= m_RSTFound->m_AssociatedCardPos.x;
}

void RlRuleDeckToMultOrDiv::ExecuteSnappingDragMove(const Evt& evt)
{
    if (!m_IsNonAutoFinished) {
        RlRuleSnapTargetBase::ExecuteSnappingDragMove(evt);
        return;
    }
    if (FindSnapTargetAtPos(evt.m_Pos, true) != m_RSTFound) {
        // Leaving the target takes the marker out of the equation and hides the copies, or both
        // would linger while the card is dragged on.
        m_slot.Close();
        HideMirrors();
        ReleaseSnap();
        return;
    }

    OpenSlot();
    const Vector2 goal = m_slot.IsOpen() ? m_slot.Widen() : m_RSTFound->m_FinalTarget.Position();
    GlideTowards(goal);

    // The copies for the other terms move in step with the card.
    const Vector2 lag = Manager().dragCard->GetLocalPos() - goal;
    // With the card at 90 and the goal at 100 the lag is -10, so a copy is shown 10 short of its
    // landing place and arrives with the card.
    for (const auto& target : TargetsOfOtherTerms()) {
        target->m_MirrorCard->showCard = true;
        target->m_MirrorCard->SetLocalPos(LandingPlaceOf(*target) + lag);
    }
}

bool RlRuleDeckToMultOrDiv::ExecuteSnappingDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/)
{
    AddTheCardToBoard();
    m_LSnapTarget = TargetsOfOtherTerms();

    // When no other term is left, even a guided move goes through ShowSolution, which then merely
    // counts the move and starts a series without hands.
    if (m_IsAutomatic || m_LSnapTarget.empty()) {
        ShowSolution();
    } else {
        MarkGauffre();
        StartGuidedMove(m_CardStart);
        StartMove();
    }
    return true;
}

bool RlRuleDeckToMultOrDiv::ExecuteNonAutoSnappingDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/)
{
    const CardPtr placeholder = GetSnappedCard();
    placeholder->Parent()->ReplaceChild(*placeholder, CloneAsFactor(*m_CardStart));
    StartMove();
    QueueSound(DropSound);

    // The move counts only once the last placeholder is filled: with three terms, that is the
    // second guided drop.
    std::erase(m_LSnapTarget, m_RSTFound);
    if (m_LSnapTarget.empty()) {
        Level().AddAMove();
        m_IsNonAutoFinished = true;
    }
    return true;
}

void RlRuleDeckToMultOrDiv::NonAutoAbortDrag()
{
    m_slot.Close();
    RlRuleSnapTargetBase::NonAutoAbortDrag();
}

void RlRuleDeckToMultOrDiv::ShowSolution()
{
    Level().AddAMove();
    const auto series = std::make_shared<ActionSerie>();
    auto& hands = series->Add<ActionParallel>();
    // Only the first target's hand plays the sound, so that three hands do not play it three
    // times. In a guided move the list holds just the placeholders still empty.
    for (const auto& target : m_LSnapTarget)
        hands.AddAction(CreateShowOneSolutionAction(*target, target == m_LSnapTarget.front()));
    StartMove(series);
    m_IsNonAutoFinished = true;
}

bool RlRuleDeckToMultOrDiv::IsSnapOnAloneCard() const
{
    const CardPtr card = GetSnappedCard();
    return Level().CardIsOnTopOfBoard(card) && card->Kind() != CardKind::Mult;
}

std::vector<RlSnapTargetPtr> RlRuleDeckToMultOrDiv::TargetsOfOtherTerms() const
{
    // The targets of a term stand together in the list, from left to right.
    std::vector<RlSnapTargetPtr> chosen;
    // With a left drop the first target of a term is kept; with a right drop later ones overwrite
    // it until the last remains. Targets b1, b2, b3 thus give b1 or b3.
    for (const auto& target : m_LSnapTarget) {
        if (target->m_AssociatedCard == m_RSTFound->m_AssociatedCard)
            continue;
        if (chosen.empty() || chosen.back()->m_AssociatedCard != target->m_AssociatedCard)
            chosen.push_back(target);
        else if (!m_gauffreFromLeft)
            chosen.back() = target;
    }
    return chosen;
}

Vector2 RlRuleDeckToMultOrDiv::LandingPlaceOf(const RlSnapTarget& target) const
{
    const auto product = Exactly<CardGroupMult>(target.m_AssociatedCard);
    if (!product)
        return target.m_SnapToSee->GetGlobalPos();

    const Rect& slot = target.m_FinalTarget;
    const float size = CardMetrics::Current().cardSize;
    const auto& row = product->m_LRect.at(m_row);
    // An empty row has no card to stand next to, so the copy is centred on the slot: a centre at
    // 200 and a size of 80 give 160.
    if (row.empty())
        return {slot.Center().x - size / 2, slot.y + CardMultiplicationDivisionUtility::InterBarre};
    // For a row from 100 to 260 and a card size of 80, the copy stands at 20 or at 260.
    return {m_gauffreFromLeft ? row.front().x - size : row.back().Right(), slot.y};
}

void RlRuleDeckToMultOrDiv::OpenSlot()
{
    if (const auto product = Exactly<CardGroupMult>(GetSnappedCard()); product && !m_slot.IsOpen())
        m_slot.Open(product, m_row, m_RSTFound->m_FinalTarget);
}

void RlRuleDeckToMultOrDiv::HideMirrors() const
{
    for (const auto& target : m_LSnapTarget)
        target->m_MirrorCard->showCard = false;
}

std::shared_ptr<CardGroupMult> RlRuleDeckToMultOrDiv::TransformCardIntoGroupMult(const CardPtr& term)
{
    if (auto product = Exactly<CardGroupMult>(term))
        return product;

    const CardMetrics& metrics = CardMetrics::Current();
    auto product = std::make_shared<CardGroupMult>();
    product->SetLocalPos(term->GetLocalPos());
    // The product takes the term's scale divided by the zoom and the term takes the zoom, so the
    // combined scale is unchanged: 0.5 at a zoom of 0.5 becomes 1 times 0.5.
    product->localScale = term->localScale / metrics.cardZoomFactor;
    term->Parent()->ReplaceChild(*term, product);
    term->SetLocalPos({0, 0});
    term->localScale = metrics.GetCardZoomVector();
    product->Add(term);
    return product;
}

void RlRuleDeckToMultOrDiv::AddTheCardToBoard()
{
    // The slot is still shut when the card is dropped in the very frame in which it snaps.
    OpenSlot();
    const CardPtr factor = CloneAsFactor(*m_CardStart);
    // An open gap fixes the place among the factors. Otherwise the term is not a product yet, so
    // it is wrapped in one first.
    if (m_slot.IsOpen())
        m_slot.Fill(factor);
    else
        TransformCardIntoGroupMult(GetSnappedCard())->Add(factor, IsNumerator(), m_gauffreFromLeft);
    QueueSound(DropSound);
}

void RlRuleDeckToMultOrDiv::MarkGauffre()
{
    for (const auto& target : m_LSnapTarget) {
        const auto placeholder = std::make_shared<CardElementString>("Gauffre", CardPrototype::CardType::Pokemon);
        TransformCardIntoGroupMult(target->m_AssociatedCard)->Add(placeholder, IsNumerator(), m_gauffreFromLeft);
        // Later drops and the demonstration replace the target's card, so it must now be the
        // placeholder and not the whole term.
        target->m_AssociatedCard = target->m_SnapToSee = placeholder;
        target->m_IsGauffre = true;
    }
}

ActionPtr RlRuleDeckToMultOrDiv::CreateShowOneSolutionAction(const RlSnapTarget& target, bool withSound) const
{
    const CardPtr copy = CloneAsFactor(*m_CardStart);
    const Vector2 deck = m_CardStart->GetGlobalPos();
    const Vector2 goal = LandingPlaceOf(target);

    auto series = std::make_shared<ActionSerie>();
    const auto carry = [&](Vector2 from, Vector2 to, float howLong) {
        auto& together = series->Add<ActionParallel>();
        together.Add<ActionDrawCard>(copy, from, to, Vector2{1, 1}, howLong);
        together.AddAction(MoveHand(GripOn(from), GripOn(to), howLong));
    };
    // Reaching, carrying and resting take 0.3 + 0.5 + 0.3 = 1.1 seconds before the copy joins the
    // equation.
    series->AddAction(MoveHand(Manager().posHandWaiting, GripOn(deck), HandReach));
    carry(deck, goal, HandCarry);
    carry(goal, goal, HandRest);

    auto& arrival = series->Add<ActionParallel>();
    if (withSound)
        arrival.AddAction(ActionPlaySound::CreatePlaySoundDefault(DropSound));
    if (target.m_IsGauffre) {
        arrival.Add<ActionCardReplace>(target.m_AssociatedCard, copy);
    } else {
        arrival.Add<ActionAddToGroup>(copy, IsNumerator(), TransformCardIntoGroupMult(target.m_AssociatedCard),
                                      m_gauffreFromLeft ? Side::Left : Side::Right);
    }
    return series;
}

void RlRuleDeckToMult::GUIDrawSnap()
{
    if (!IsSnapOnAloneCard() || !CardMultiplicationDivisionUtility::CanDrawMultiplyButton())
        return;
    const CardPtr term = GetSnappedCard();
    Rect left = term->GetVisibleCardRect();
    Rect right = m_RSTFound->m_FinalTarget;
    if (right.x < left.x)
        std::swap(left, right);
    CardMultiplicationDivisionUtility::DrawMultiplyButtonBetween(left, right, term->globalScale);
}

void RlRuleDeckToDiv::GUIDrawSnap()
{
    if (!IsSnapOnAloneCard() || !CardMultiplicationDivisionUtility::CanDrawDivisionBar())
        return;
    const CardPtr term = GetSnappedCard();
    Rect numerator = term->GetVisibleCardRect();
    // The rectangle moves by half of what the screen ratio takes off its height: 80 at a ratio of
    // 0.75 gives 80 * 0.25 / 2 = 10.
    numerator.y += numerator.height * (1 - GUIUtility::GetScreenRefRatio()) / 2;
    CardMultiplicationDivisionUtility::DrawDivisionBarBetween(numerator, m_RSTFound->m_FinalTarget, term->globalScale);
}

} // namespace Glimmerax::Algebra::Core::Rules
