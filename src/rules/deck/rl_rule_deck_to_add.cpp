/*
 * Lets a deck card be dropped on one half of the board and then sees to the other half. A first
 * drop either places a clone or cancels a term, and Balance then notes the pending side and the
 * mirrored position. In automatic mode ShowSolution follows at once; otherwise a guided move
 * starts with a placeholder, and m_IsNonAutoFinished decides whether a drag begins a new move or
 * completes the pending one. Snapping to a term or to the placeholder is tracked in m_cardSnapped
 * and m_snapGauffre.
 */
#include "rules/deck/rl_rule_deck_to_add.h"

#include "engine/canvas/canvas.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "equations/layout/display_manager.h"
#include "equations/screen/geometry_utility.h"
#include "equations/screen/gui_utility.h"
#include "rules/actions.h"
#include "rules/deck/helping_hand.h"
#include "rules/game_services.h"
#include "rules/rl_rule_mgr.h"
#include "rules/snap/rl_rule_snap_target_base.h"
#include "rules/terms.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// Above what the rules that multiply and divide give way to.
constexpr int SnapPriority = 10;
constexpr float HandSpeed = 1000;
constexpr float HandPause = 0.1F;
/// How far the placeholder's picture reaches beyond a card.
constexpr float GauffreRim = 9;

const Picture* GauffrePicture()
{
    return Engine::Resources::LoadPicture("Images/Fx/gauffre");
}

} // namespace

bool RlRuleDeckToAdd::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    return m_IsNonAutoFinished ? Manager().CanTakeFromDeck(card) : IsAwaitedDeckCard(card);
}

void RlRuleDeckToAdd::ExecuteDragStart(const Evt& /*evt*/, const CardPtr& card)
{
    m_cardStart = card;
    card->isPhantom = true;
    m_cardSnapped = nullptr;
    m_snapGauffre = false;
}

void RlRuleDeckToAdd::ExecuteDragMove(const Evt& evt, int& priority)
{
    m_snapGauffre = IsOverGauffre(evt.m_Pos);
    // The placeholder is tried before the terms, so a finger over both snaps to the placeholder.
    if (m_snapGauffre) {
        Manager().SetSnappedRule(this);
        priority = SnapPriority;
    } else if (const CardPtr term = CardUnder(Level(), evt.m_Pos); CanCancel(term)) {
        m_cardSnapped = term;
        term->isSnapSelected = true;
        Snap();
        priority = SnapPriority;
    }
}

void RlRuleDeckToAdd::ExecuteSnappingDragMove(const Evt& evt)
{
    if (m_snapGauffre && IsOverGauffre(evt.m_Pos)) {
        GlideTowards(m_rectGauffre->Position());
    } else if (m_cardSnapped && CardUnder(Level(), evt.m_Pos) == m_cardSnapped) {
        GlideTowards(m_cardSnapped->GetGlobalPos());
    } else {
        // m_snapGauffre stays set here until the next ExecuteDragMove works it out again, so
        // ExecuteNonAutoDragEnd still sees it when the finger left the placeholder in the last
        // move before lifting.
        LetGoOfCard();
        Manager().SetSnappedRule(nullptr);
    }
}

bool RlRuleDeckToAdd::ExecuteDragEnd(const Evt& evt, const CardPtr& /*card*/)
{
    const auto side = SideAt(Level().GetBoard(), evt.m_Pos);
    if (!side) {
        GameServices::Sounds().PlayClip2D("Sons/SndEff_Abort", 1);
        return false;
    }
    Place(evt.m_Pos, *side);
    Balance(evt.m_Pos, *side);
    return true;
}

bool RlRuleDeckToAdd::ExecuteSnappingDragEnd(const Evt& evt, const CardPtr& /*card*/)
{
    // The side is read while the term is still in the equation, because Cancel starts its removal.
    const Side side = *SideOf(Level(), m_cardSnapped);
    Cancel(m_cardSnapped);
    Balance(evt.m_Pos, side);
    return true;
}

bool RlRuleDeckToAdd::ExecuteNonAutoDragEnd(const Evt& evt, const CardPtr& /*card*/)
{
    // A finger that slips off the placeholder as it lifts still meant it.
    const auto side = m_snapGauffre ? m_pendingSide : SideAt(Level().GetBoard(), evt.m_Pos);
    if (!side)
        return false;
    Level().AddAMove();
    // A drop on the half already served counts as a move, yet the guided move stays open.
    if (side != m_pendingSide)
        return false;
    Place(evt.m_Pos, m_pendingSide);
    m_IsNonAutoFinished = true;
    return true;
}

bool RlRuleDeckToAdd::ExecuteNonAutoSnappingDragEnd(const Evt& evt, const CardPtr& /*card*/)
{
    Level().AddAMove();
    if (m_snapGauffre)
        Place(evt.m_Pos, m_pendingSide);
    else
        Cancel(m_cardSnapped);
    m_IsNonAutoFinished = true;
    return true;
}

void RlRuleDeckToAdd::ShowSolution()
{
    const CardPtr copy = m_cardStart->Clone();
    const Vector2 from = m_cardStart->GetGlobalPos();
    const Vector2 to = m_mirrorPosition;

    const auto series = std::make_shared<ActionSerie>();
    series->AddAction(ActionPlaySound::CreatePlaySoundDefault("Sons/SndEff_D_DeckToAdd"));
    // The copy joins the pending side while still at the deck card's position, and only then
    // glides to its place.
    series->Add<ActionCardAddToBoard>(Level(), copy, from, m_pendingSide);
    series->AddAction(MoveHand(Manager().posHandWaiting, GripOn(from), HandPause));
    auto& carry = series->Add<ActionParallel>();
    carry.Add<ActionCardGoTo>(copy, to, HandSpeed);
    // The hand gets the time that the card needs at the same speed: a distance of 500 gives 0.5.
    carry.AddAction(MoveHand(GripOn(from), GripOn(to), Distance(from, to) / HandSpeed));
    series->AddAction(MoveHand(GripOn(to), GripOn(to), HandPause));
    StartMove(series);
    m_IsNonAutoFinished = true;
}

void RlRuleDeckToAdd::Abort()
{
    m_rectGauffre.reset();
    m_snapGauffre = false;
    RlRuleBase::Abort();
}

void RlRuleDeckToAdd::GUIDrawGauffre()
{
    if (!m_rectGauffre)
        return;
    const float rim = GauffreRim * CardMetrics::Current().cardZoomFactor;
    // Only the corner moves, since ComputeRectGauffre already took the size from the picture if
    // there was one.
    const Rect rect{m_rectGauffre->x - rim, m_rectGauffre->y - rim, m_rectGauffre->width, m_rectGauffre->height};
    const auto age = static_cast<float>(Engine::Time::Now() - m_gauffreTime);
    Engine::Canvas::DrawPicture(
        GUIUtility::AdaptToScreenResolutionBasedOnWidth(RlRuleSnapTargetBase::DoZoomTarget(rect, age)),
        GauffrePicture());
}

bool RlRuleDeckToAdd::CanCancel(const CardPtr& term) const
{
    // CardIsOnTopOfBoard has to come first, since the checks after it dereference the term. During
    // a guided move only a term on the pending side will do, or the same half would get the card
    // twice.
    return Level().CardIsOnTopOfBoard(term) && term->Kind() == m_cardStart->Kind() &&
           CancelsOut(*Manager().dragCard, *term) && (m_IsNonAutoFinished || SideOf(Level(), term) == m_pendingSide);
}

bool RlRuleDeckToAdd::IsOverGauffre(Vector2 finger) const
{
    return m_rectGauffre && GeometryUtility::RectContainsPnt(*m_rectGauffre, finger, FingerReach());
}

void RlRuleDeckToAdd::LetGoOfCard()
{
    if (m_cardSnapped)
        m_cardSnapped->isSnapSelected = false;
    m_cardSnapped = nullptr;
}

void RlRuleDeckToAdd::Place(Vector2 point, Side side) const
{
    const auto series = std::make_shared<ActionSerie>();
    // A clone goes to the board, so the deck card itself stays where it is.
    series->Add<ActionCardAddToBoard>(Level(), m_cardStart->Clone(), CornerCentredOn(*m_cardStart, point), side);
    StartMove(series);
    QueueSound("Sons/SndEff_D_DeckToAdd");
}

void RlRuleDeckToAdd::Cancel(const CardPtr& term) const
{
    Level().AddAMove();
    const auto series = std::make_shared<ActionSerie>();
    auto& edits = series->Add<ActionParallel>();
    edits.Add<ActionCardDestroy>(term);
    // The 0 takes over the term's position and side, both read now, before the series can destroy
    // the term.
    edits.Add<ActionCardAddToBoard>(Level(), NewNumber(0), term->GetGlobalPos(), *SideOf(Level(), term));
    StartMove(series);
    StartAction(ActionAnimPouf::Over(*term));
    QueueSound("Sons/SndEff_A_XmXTo0");
}

void RlRuleDeckToAdd::Balance(Vector2 dropPoint, Side served)
{
    // Both values are set in either mode because ShowSolution reads them: after a drop on the
    // left, the right is pending and the copy goes to the mirrored point.
    m_pendingSide = Opposite(served);
    m_mirrorPosition = CornerCentredOn(*m_cardStart, Board::GetMirrorPos(dropPoint));
    if (m_IsAutomatic) {
        ShowSolution();
        Level().AddAMove();
    } else {
        StartGuidedMove(m_cardStart);
        ComputeRectGauffre();
    }
}

void RlRuleDeckToAdd::ComputeRectGauffre()
{
    const CardMetrics& metrics = CardMetrics::Current();
    const Picture* picture = GauffrePicture();
    const Vector2 size =
        picture ? picture->Size() * metrics.cardZoomFactor : Vector2{metrics.cardSize, metrics.cardSize};

    const Board& board = Level().GetBoard();
    const Rect& half = m_pendingSide == Side::Left ? board.board1 : board.board2;
    // In line, the placeholder is centred on its half: with a centre at 300 and a width of 80 it
    // starts at 260. Otherwise its place depends on the visible sum of that side and on the half.
    const Vector2 position = board.isInLine
                                 ? Vector2{half.Center().x - size.x / 2, half.y + half.height + size.y}
                                 : DisplayManager::FindFurtherPosition(
                                       SumOf(*Level().GetEquationLine(), m_pendingSide)->GetLRectVisible(), half);
    m_rectGauffre = Rect::At(position, size);
    m_gauffreTime = Engine::Time::Now();
}

} // namespace Glimmerax::Algebra::Core::Rules
