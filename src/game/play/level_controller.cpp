/*
 * Drives one level as a small state machine over an equation line, a deck and the rule manager.
 * Start fills them from a prototype; Update then passes gestures to the rules while waiting, gives
 * the resulting move a few frames to play, commits it and returns to waiting. Parent links are
 * recomputed after action updates and in EndFixedUpdate, and the queries about where a card lies
 * rely on them. OnGUI draws the cards and also starts the first layout and the tutorial.
 */
#include "game/play/level_controller.h"

#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "equations/cards/card_func.h"
#include "equations/cards/card_multiplication_division_utility.h"
#include "equations/layout/display_manager.h"
#include "equations/notation/card_decoder.h"
#include "equations/notation/card_prototype_bank.h"
#include "equations/screen/gui_utility.h"
#include "rules/actions.h"

namespace Glimmerax::Algebra {

using namespace Core;
using namespace Core::Rules;
using namespace Engine;

namespace {

/// So that the tap which started the level does not also make a move.
constexpr float SecondsBeforeFirstGesture = 0.5f;
// Counted from the frame after the gesture: one handled in frame 10 is committed in frame 13 at
// the earliest, and later if input is still blocked then.
constexpr int ShortestMoveInFrames = 3;
constexpr float LayoutSeconds = 0.3f;

// The deal
constexpr Vector2 DealOrigin{0, 384};
constexpr Vector2 DeckOffset{-32, 5};
constexpr Vector2 HandOffset{0, 35};
constexpr float DeckCardGap = 20;
constexpr float DeckBottomMargin = 16;
constexpr float DealPause = 0.1f;
constexpr float DealSpeed = 2500;

constexpr float MoveCounterY = 10;
constexpr Color TooManyMoves{1, 0, 0, 1};

bool IsFaceUpBox(const Card& card)
{
    const auto* leaf = Exactly<CardElementString>(card);
    return leaf && leaf->Text() == CardPrototypeBank::CardKey().Text();
}

/// The side of its line that holds the card at any depth, or null.
CardPtr SideHolding(const CardPtr& card)
{
    // Null counts as depth 0. A card two levels below its side asks for GetParent(2); a side
    // itself, with a difference of 0, gives null.
    const int depth = card ? card->CountLevel() : 0;
    return depth > Card::SideLevel ? card->GetParent(depth - Card::SideLevel) : nullptr;
}

} // namespace

LevelController::LevelController(const EquationCardBank& equationCardBank, MouseController& mouseController,
                                 ActionManager& actionManager, ILevelTutorials* tutorials)
    : m_equationCardBank(equationCardBank),
      m_mouseController(mouseController),
      m_actionManager(actionManager),
      m_tutorials(tutorials),
      m_actionUpdated(actionManager.onActionUpdated.Subscribe([this] { ComputeParentHood(); }))
{}

LevelController::~LevelController()
{
    // The action manager is only borrowed, and its queued actions may still refer to this level's
    // cards.
    m_actionManager.Clear();
}

void LevelController::Start(std::shared_ptr<const LevelPrototype> levelPrototype)
{
    m_ruleManager.Reset();
    m_actionManager.Clear();
    m_freeCards.clear();

    m_levelPrototype = std::move(levelPrototype);
    const LevelPrototype& level = *m_levelPrototype;
    m_board.Start(level.formatInLine);

    // The level is played on a clone, because the prototype is shared and a restart has to find it
    // unchanged.
    const auto line = level.lines->CloneLine();
    line->m_LeftSide->localRect = line->m_LeftSide->globalRect = m_board.board1;
    line->m_RightSide->localRect = line->m_RightSide->globalRect = m_board.board2;
    m_cardLines.Start(line);
    m_cardLines.m_ShowEqual = true;
    CardMultiplicationDivisionUtility::ChooseMultAndDivTexture(level.preferredCardType);

    // The deck object is emptied and refilled, not replaced, so references handed out by GetDeck
    // stay valid.
    m_cardGroupDeck->Clear();
    m_cardGroupDeck->localRect = m_cardGroupDeck->globalRect = m_board.deck;
    for (const std::string& text : level.deckCards)
        m_cardGroupDeck->Add(CardDecoder::Decode(m_equationCardBank, text).card);

    const bool opensTutorial = !level.tutorialIntro.empty() && m_tutorials && m_tutorials->ShowsTutorials();
    m_state = opensTutorial ? State::Intro : State::Waiting;
    m_passCount = 0;
    m_guiPassCount = 0;
    m_isLaidOut = false;

    // The rules come before the deal, which reads TurnInDeck and showHandCounter from them.
    PrepareRules();
    CreateDeckPosition(m_ruleManager.IsRuleActive("TurnInDeck"));
    StartTimer();
    m_boxParticles.Attach(FindAllX());
}

void LevelController::PrepareRules()
{
    m_ruleManager.SetDefaultRuleInfo(false, true);
    m_ruleManager.ApplyRules(m_levelPrototype->rules);
    m_ruleManager.PreferedCardType = m_levelPrototype->preferredCardType;
}

void LevelController::CreateDeckPosition(bool turnCardsInDeck)
{
    const CardGroupDeck& deck = *m_cardGroupDeck;
    // Centres the row: three cards give a middle of 1 and offsets of -1, 0 and 1 steps; four give
    // 1.5 and offsets from -1.5 to 1.5.
    const float middle = static_cast<float>(deck.Count()) / 2 - 0.5f;
    const float cardSize = CardMetrics::Current().cardSize;
    const float step = std::trunc(cardSize) + DeckCardGap;
    // On a wide screen a card reaches beyond its rectangle, and must not reach beyond the screen.
    const float reach = (cardSize + cardSize / GUIUtility::GetScreenRefRatio()) / 2;
    // With a card size of 80 and a ratio of 0.8, reach is (80 + 100) / 2 = 90, so y stays at least
    // 106 above the bottom of the reference screen.
    const float y = std::min(m_board.deck.y, GUIUtility::RefScreen.y - DeckBottomMargin - reach);
    const auto slot = [&](int index) {
        return Vector2{m_board.deck.Center().x + (static_cast<float>(index) - middle) * step, y};
    };

    const auto deal = std::make_shared<ActionSerie>();
    deal->Add<ActionCounter>(ActionCounter::Step::Increase, m_ruleManager.showHandCounter);
    for (int index = 0; index < deck.Count(); ++index) {
        deck.Get(index)->SetLocalPos(DealOrigin);
        deal->Add<ActionWait>(DealPause);
        deal->Add<ActionCardGoTo>(deck.Get(index), slot(index) + DeckOffset, DealSpeed);
    }
    // Turning over and back shows the player that these cards have two faces.
    for (int flip = 0; turnCardsInDeck && flip < 2; ++flip) {
        // All cards turn together, once in each of the two rounds; an even number of turns brings
        // back the face each card began with.
        auto& together = deal->Add<ActionParallel>();
        for (const auto& element : deck.elements)
            together.Add<ActionCardTurn>(element.card, ActionCardTurn::UsualLength);
    }
    deal->Add<ActionCounter>(0, m_ruleManager.showHandCounter);

    // The index after the last card puts the waiting hand one step to the right of the row. With
    // an empty deck that is half a step right of the deck's centre.
    m_ruleManager.posHandWaiting = slot(deck.Count()) + HandOffset;
    m_actionManager.Add(deal);
}

void LevelController::StartTimer()
{
    if (m_levelPrototype->IsGaugeDisplayed())
        m_timer.m_TimeMax = static_cast<float>(m_levelPrototype->timer.timeMax);
    // Started in levels without a gauge too, since Update measures the delay before the first
    // gesture with it.
    m_timer.StartTimer();
}

void LevelController::Update()
{
    ++m_passCount;
    switch (m_state) {
    case State::Intro:
        if (Input::PointerPressed())
            m_state = State::Waiting;
        break;
    case State::Waiting:
        m_cardLines.CopyLastModificationsToDoubledLine();
        if (m_timer.GetCurrentTimeSinceStart() > SecondsBeforeFirstGesture)
            UpdateWaiting();
        m_boxParticles.Follow();
        break;
    case State::ActionRunning:
        if (++m_actionRunningPassCount >= ShortestMoveInFrames && ActionBlockInput::IsUnblockedInput())
            CommitMove();
        break;
    case State::MovingCards: m_state = State::Waiting; break;
    }
    // Cleared in every state, so a gesture that arrives while a move is played out is dropped
    // instead of being carried out later.
    m_mouseController.m_DoEmit = false;
}

void LevelController::UpdateWaiting()
{
    m_ruleManager.UpdateWaiting();
    // Lifts a leftover block before the gesture is handled, so that a block set by the move it
    // triggers stays in force.
    ActionBlockInput::ForceUnblockInput();
    if (m_mouseController.m_DoEmit)
        HandleGesture(m_mouseController.m_CurrentEvt);
}

void LevelController::HandleGesture(const MouseController::Evt& evt)
{
    switch (evt.m_Type) {
    case MouseController::Type::LongClic: return;
    case MouseController::Type::DragStart:
        m_ruleManager.ReceiveDragStart(evt, CardUnder(*this, evt.m_StartPos));
        return;
    case MouseController::Type::DragMove: m_ruleManager.ReceiveDragMove(evt); return;
    case MouseController::Type::DragEnd: m_ruleManager.ReceiveDragEnd(evt, CardUnder(*this, evt.m_Pos)); break;
    case MouseController::Type::Clic: m_ruleManager.ReceiveClick(evt, CardUnder(*this, evt.m_StartPos)); break;
    case MouseController::Type::DoubleClic:
        m_ruleManager.ReceiveDoubleClick(evt, CardUnder(*this, evt.m_StartPos));
        break;
    }
    // Reached by every finished gesture, even one that the rules ignore. Starting or continuing a
    // drag has returned above and stays in Waiting.
    m_state = State::ActionRunning;
    m_actionRunningPassCount = 0;
}

void LevelController::CommitMove()
{
    m_state = State::MovingCards;
    // The first half of a guided move is not a finished step, so the line is put in memory only
    // outside a non-auto state.
    if (m_ruleManager.IsInsideNonAutoState())
        m_cardLines.CurrentHasChanged();
    else
        m_cardLines.PutEqtLineInMemory();
    ActivateDplMgr();
    m_boxParticles.Attach(FindAllX());
}

bool LevelController::Undo()
{
    if (!CanUndo() || m_state == State::ActionRunning || m_ruleManager.IsHoldingCard())
        return false;
    m_cardLines.UndoEqtLine();
    // Leaves any guided move, since the line it was working on has just been taken back.
    m_ruleManager.SetNonAutoMode(nullptr);
    m_boxParticles.Attach(FindAllX());
    return true;
}

void LevelController::FixedUpdate()
{
    m_timer.UpdateTime();
    m_cardLines.FixedUpdate();
}

void LevelController::EndFixedUpdate()
{
    ComputeParentHood();
    const auto line = GetEquationLine();
    // Parents are refreshed in any case, but the equation is not simplified while an action blocks
    // input, so that terms are not merged in the middle of a move.
    if (!line || ActionBlockInput::IsBlockedInput())
        return;
    for (const auto& side : {line->m_LeftSide, line->m_RightSide}) {
        CardFunc::SimplifyAddAdd(side);
        CardFunc::DoAllSimplificationRecursive(*side);
        CardFunc::SetLocalTo0(side);
    }
}

void LevelController::ComputeParentHood()
{
    if (const auto line = GetEquationLine())
        line->ComputeParenthood(nullptr);
}

void LevelController::ActivateDplMgr()
{
    const auto layOut = [this](const CardGroupAdd& side, const Rect& half, bool leftSide) {
        if (IsXAlone(side))
            return;
        // Each side gets a layout of its own and so needs all obstacles again, before
        // ComputeDisplay runs.
        DisplayManager layout;
        layout.SetBoardAndEquation(half, side);
        for (const Rect& obstacle : m_obstacles)
            layout.AddObstacle(obstacle);
        layout.ComputeDisplay(leftSide);
        for (const auto& [card, position, scale] : layout.GetPlacements())
            m_actionManager.Add<ActionCardZoom>(card, position, scale, LayoutSeconds);
    };
    const auto line = GetEquationLine();
    layOut(*line->m_LeftSide, m_board.board1, true);
    layOut(*line->m_RightSide, m_board.board2, false);
}

void LevelController::OnGUI()
{
    if (!m_levelPrototype)
        return;
    // The layout starts from where the cards were drawn, so the first one waits for that.
    if (m_guiPassCount > 0 && !std::exchange(m_isLaidOut, true))
        ActivateDplMgr();
    if (m_state == State::Intro) {
        // Intro is only entered with m_tutorials set, so the pointer needs no test here; changing
        // the state first makes the tutorial start once.
        m_state = State::Waiting;
        m_tutorials->StartTutorial(m_levelPrototype->tutorialIntro);
    }

    m_cardLines.DrawMainEqt(m_board);
    for (const auto& element : m_cardGroupDeck->elements)
        element.card->DrawCard({0, 0}, {1, 1});
    for (const CardPtr& card : m_freeCards)
        card->DrawCard({0, 0}, {1, 1});
    // True only for the first drawing after an Update, so drawing again in the same frame does not
    // run the snap manager twice.
    if (m_passCount != m_guiPassCount)
        m_ruleManager.snapMgr.OnGUI();
    DrawMoveCounter();
    m_ruleManager.GUIShow();
    m_guiPassCount = m_passCount;
}

void LevelController::DrawMoveCounter() const
{
    const Canvas::SavedState saved;
    Canvas::State().textStyle = GameServices::Texts().GetFont(FontType::Tutorial, 2);
    const int bestCount = m_levelPrototype->bestCountPossible;
    // With a best count of 5, "5/5" keeps the usual colour and "6/5" is drawn in red.
    if (GetNbMove() > bestCount)
        Canvas::State().tint = TooManyMoves;
    GUIUtility::DrawTextXCentered(fmt::format("{}/{}", GetNbMove(), bestCount),
                                  MoveCounterY * GUIUtility::AdaptScreenHeightFactor());
}

bool LevelController::IsWon() const
{
    const auto line = GetEquationLine();
    // FindAllX also counts boxes inside products: one alone on the left and one in a product on
    // the right make two, and the level is not won.
    return line && !m_ruleManager.IsMoveUnderWay() && FindAllX().size() == 1 &&
           (IsXAlone(*line->m_LeftSide) || IsXAlone(*line->m_RightSide));
}

bool LevelController::IsXAlone(const CardGroupAdd& side)
{
    // The count is tested first, so Get(0) is asked only of a side that has a card. A negative box
    // does not count as alone.
    return side.Count() == 1 && side.IsPositiv(0) && IsFaceUpBox(*side.Get(0));
}

CardPtr LevelController::FindXOneSide(const CardGroupAdd& side)
{
    const auto box = std::ranges::find_if(side.elements, [](const auto& term) { return IsFaceUpBox(*term.card); });
    return box == side.elements.end() ? nullptr : box->card;
}

CardPtr LevelController::FindX() const
{
    const auto line = GetEquationLine();
    if (!line)
        return nullptr;
    const CardPtr onLeft = FindXOneSide(*line->m_LeftSide);
    return onLeft ? onLeft : FindXOneSide(*line->m_RightSide);
}

std::vector<CardPtr> LevelController::FindAllX() const
{
    std::vector<CardPtr> boxes;
    if (const auto line = GetEquationLine()) {
        line->m_LeftSide->CountCard(boxes, CardPrototypeBank::CardKey());
        line->m_RightSide->CountCard(boxes, CardPrototypeBank::CardKey());
    }
    return boxes;
}

bool LevelController::CardIsOnDeck(const CardPtr& card) const
{
    return card && card->GetParent(-1) == m_cardGroupDeck;
}

bool LevelController::CardIsOnLeftBoard(const CardPtr& card) const
{
    const auto line = GetEquationLine();
    // Compares object identity, so the parent links must be up to date. A null card or one on the
    // deck gives false.
    return line && SideHolding(card) == line->m_LeftSide;
}

bool LevelController::CardIsOnRightBoard(const CardPtr& card) const
{
    const auto line = GetEquationLine();
    return line && SideHolding(card) == line->m_RightSide;
}

bool LevelController::CardIsOnTopOfLeftBoard(const CardPtr& card) const
{
    // A card inside a product lies deeper than TermLevel: it is on the board, but not on top of
    // it.
    return CardIsOnLeftBoard(card) && card->CountLevel() == Card::TermLevel;
}

bool LevelController::CardIsOnTopOfRightBoard(const CardPtr& card) const
{
    return CardIsOnRightBoard(card) && card->CountLevel() == Card::TermLevel;
}

bool LevelController::CardIsOnTopOfBoard(const CardPtr& card) const
{
    return CardIsOnTopOfLeftBoard(card) || CardIsOnTopOfRightBoard(card);
}

bool LevelController::CardsAreOnSameSide(const CardPtr& a, const CardPtr& b) const
{
    return (CardIsOnLeftBoard(a) && CardIsOnLeftBoard(b)) || (CardIsOnRightBoard(a) && CardIsOnRightBoard(b));
}

CardPtr LevelController::FindNearestCardAtPos(Vector2 position, float limit) const
{
    const auto line = GetEquationLine();
    if (!line)
        return nullptr;
    const CardGroup* const groups[] = {line->m_LeftSide.get(), line->m_RightSide.get(), m_cardGroupDeck.get()};
    // The first group with a card in reach answers, not the nearest card overall: with a limit of
    // 40, a left card at distance 30 is returned before a right card at 5.
    for (const CardGroup* group : groups) {
        if (CardPtr card = group->FindNearestElementAtPos(limit, position))
            return card;
    }
    return nullptr;
}

} // namespace Glimmerax::Algebra
