/*
 * Translates a solver's move into drags and taps, and checks through the rule manager that the
 * intended rule has caught the card before letting go. Each kind of drop supplies a list of points
 * and a condition to `Carry`, which settles the level, picks the card up, probes the points in
 * turn and releases at the first good one. Progress is made only by running frames through the
 * finger, so the level's state must be read again after each gesture. Failures leave as
 * exceptions.
 */
#include "autoplay/autoplayer.h"

#include "equations/cards.h"
#include "rules/snap/rl_rule_snap_target_base.h"

#include <fmt/format.h>

namespace Glimmerax::Autoplay {

using namespace Algebra::Core;
using Algebra::LevelController;

namespace {

/// Enough for any move, even at a thousand frames a second.
constexpr int LongestWaitInFrames = 10'000;
/// A little more than the time for which a new level ignores gestures.
constexpr float LevelStartSeconds = 0.55F;
constexpr Vector2 FarAway{-1000, -1000};
/// A child's finger lands about this far from where it aims, in card sizes.
constexpr float Wobble = 0.25F;
/// In how many of the four directions the target must still take the card at that distance.
constexpr int LeastDirectionsThatHold = 2;

Side ToSide(Levels::Side side)
{
    return side == Levels::Side::Left ? Side::Left : Side::Right;
}

bool Shows(const CardPtr& card, Levels::Card value)
{
    const auto leaf = As<CardElementString>(card);
    return leaf && leaf->Text() == Levels::ToString(value);
}

// Returns the first leaf in tree order that is still a placeholder, left side before right, or
// null when none remains.
CardPtr FindPlaceholder(const ILevel& level)
{
    for (const auto& card : LeavesOf(level.GetEquationLine())) {
        if (const auto leaf = As<CardElementString>(card); leaf && leaf->IsGauffre())
            return card;
    }
    return nullptr;
}

} // namespace

Autoplayer::Autoplayer(LevelController& level, std::function<void()> runFrame)
    : m_level(level), m_finger(std::move(runFrame))
{}

void Autoplayer::Play(const Levels::Move& move)
{
    Settle();
    if (move.fromDeck) {
        PlayDeckMove(move);
        return;
    }
    // A move that names neither a deck card nor a board card throws here, from the empty optional.
    const CardPtr card = Find(move.card.value());
    if (!move.onto)
        Tap(card);
    else if (move.rule == Levels::Rule::NAaddNAToNA)
        Drag(card, TermAt(*move.onto), NameOf(move.rule));
    else
        Drag(card, Find(*move.onto, card), NameOf(move.rule));
}

void Autoplayer::PlayDeckMove(const Levels::Move& move)
{
    const CardPtr deckCard = m_level.GetDeck().Get(static_cast<int>(move.fromDeck->index));
    // One tap is made when the deck card shows another value. `Tap` settles afterwards, so the
    // drag below starts from a level at rest.
    if (!Shows(deckCard, move.fromDeck->value))
        Tap(deckCard);

    // Without a target the move begins on the left: a sum gets the card there first, and the
    // guided part then brings it to the right. With a target on the right, the remaining addition
    // goes left.
    const Side firstSide = move.onto ? ToSide(move.onto->side) : Side::Left;
    const CardPtr firstTerm = m_level.GetEquationLine()->m_LeftSide->Get(0);
    if (move.rule == Levels::Rule::DeckToMult)
        Multiply(deckCard, firstTerm);
    else if (move.rule == Levels::Rule::DeckToDiv)
        Divide(deckCard, firstTerm);
    else if (move.onto)
        Drag(deckCard, TermAt(*move.onto), "DeckToAdd");
    else if (move.rule == Levels::Rule::DeckToAdd)
        DropOnFreePlace(deckCard, firstSide);
    // Does nothing when no guided rule is running, so it can follow each kind of deck move.
    FinishGuidedMove(deckCard, Opposite(firstSide));
}

void Autoplayer::Tap(const CardPtr& card)
{
    Settle();
    m_finger.Tap(GripOn(card));
    Settle();
}

void Autoplayer::Drag(const CardPtr& card, const CardPtr& onto, std::string_view ruleName)
{
    // The grip point comes last, as a fallback for a target whose own surface the coarser grid
    // misses.
    const auto points = [&] {
        auto around = PointsAround(onto->GetVisibleCardRect());
        if (const auto grip = GripPoint(m_level, onto))
            around.push_back(*grip);
        return around;
    };
    Carry(card, points, [&] { return IsHeldBy(ruleName, onto); });
}

void Autoplayer::DropOnFreePlace(const CardPtr& deckCard, Side side)
{
    // A free place is one where no rule has caught the card, or where the adding rule has caught
    // it without a target card.
    Carry(
        deckCard, [&] { return FreePoints(m_level, side); },
        [&] { return !m_level.GetRuleManager().SnappedRule() || IsHeldBy("DeckToAdd", nullptr); });
}

void Autoplayer::Multiply(const CardPtr& deckCard, const CardPtr& term)
{
    // The places right of the term are all tried before those on its left.
    const auto points = [&] {
        const Rect visible = term->GetVisibleCardRect();
        const float size = CardMetrics::Current().cardSize;
        auto right = PointsAround({visible.Right(), visible.y, size, size / 2});
        std::ranges::copy(PointsAround({visible.x - size, visible.y, size, size / 2}), std::back_inserter(right));
        return right;
    };
    Carry(deckCard, points, [&] { return IsHeldBy("DeckToMult", term); });
}

void Autoplayer::Divide(const CardPtr& deckCard, const CardPtr& term)
{
    // A term without cards below the bar is approached from underneath. Otherwise the card goes to
    // the right of the last one already there.
    const auto points = [&] {
        const auto product = Exactly<CardGroupMult>(term);
        if (!product || product->CountNegativ() == 0)
            return PointsAround(Rules::RlRuleSnapTargetBase::Under(*term));
        return PointsAround(Rules::RlRuleSnapTargetBase::RightOf(*product->GetLastNegativ(), 1));
    };
    Carry(deckCard, points, [&] { return IsHeldBy("DeckToDiv", term); });
}

void Autoplayer::FinishGuidedMove(const CardPtr& deckCard, Side sideToAddTo)
{
    // Each drag settles the level, so the rule and the next placeholder are looked up afresh in
    // each round. Once no placeholder is left while the rule still runs, one drop on a free place
    // ends the work.
    while (const auto* rule = m_level.GetRuleManager().NonAutoRule()) {
        const CardPtr placeholder = FindPlaceholder(m_level);
        if (!placeholder) {
            DropOnFreePlace(deckCard, sideToAddTo);
            return;
        }
        Drag(deckCard, placeholder, rule->m_Name);
    }
}

void Autoplayer::Settle()
{
    // Cards learn where they lie only when they are drawn, so one frame passes in any case.
    for (int frame = 0; frame < LongestWaitInFrames; ++frame) {
        m_finger.Wait();
        // All three must hold in the same frame: the level waits for input, no action is running,
        // and the start delay is over.
        if (m_level.GetState() == LevelController::State::Waiting && m_level.GetActionManager().IsIdle() &&
            m_level.GetTimer().GetCurrentTimeSinceStart() > LevelStartSeconds)
            return;
    }
    throw AutoplayException{"The level does not come to rest"};
}

void Autoplayer::PickUp(const CardPtr& card)
{
    m_finger.StartDragAt(GripOn(card));
}

Vector2 Autoplayer::GripOn(const CardPtr& card) const
{
    if (const auto point = GripPoint(m_level, card))
        return *point;
    throw AutoplayException{"Other cards cover " + card->ToString()};
}

void Autoplayer::Carry(const CardPtr& card, const std::function<std::vector<Vector2>()>& points,
                       const std::function<bool()>& isThere)
{
    Settle();
    // The points are worked out while the level is at rest, before the pick-up sets the card in
    // motion.
    const std::vector<Vector2> candidates = points();
    PickUp(card);
    for (const Vector2 point : candidates) {
        if (HoldsAt(point, isThere)) {
            // The first point that holds decides, and later ones are not tried. Probing the
            // neighbours leaves the finger beside the point, so `HoldsAt` runs again to bring it
            // back before the release.
            if (!IsEasyToHit(point, isThere) || !HoldsAt(point, isThere)) {
                m_finger.Release();
                throw AutoplayException{"The target takes the card only where a child could hardly drop it"};
            }
            m_finger.Release();
            Settle();
            return;
        }
    }
    m_finger.Release();
    throw AutoplayException{"No target takes " + card->ToString()};
}

bool Autoplayer::HoldsAt(Vector2 point, const std::function<bool()>& isThere)
{
    // Another target would cling to the card while it is moved a little.
    m_finger.DragTo(FarAway);
    // A target may catch the card in one frame and let it go in the next.
    m_finger.DragTo(point);
    const bool wasCaught = isThere();
    m_finger.Wait();
    // Both frames must agree: `DragTo` ran the first and `Wait` the second.
    return wasCaught && isThere();
}

bool Autoplayer::IsEasyToHit(Vector2 point, const std::function<bool()>& isThere)
{
    // With a card size of 80 the finger is tried 20 to the right, left, and both ways vertically.
    // Two of these four must hold, so a target that is a narrow strip still passes if it holds
    // along its length.
    const float reach = Wobble * CardMetrics::Current().cardSize;
    int holding = 0;
    for (const Vector2 direction : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}})
        holding += HoldsAt(point + direction * reach, isThere);
    return holding >= LeastDirectionsThatHold;
}

bool Autoplayer::IsHeldBy(std::string_view ruleName, const CardPtr& target) const
{
    const auto* rule = m_level.GetRuleManager().SnappedRule();
    // A null target matches only a rule that has caught the card without a target card.
    return rule && rule->m_Name == ruleName && rule->GetSnappedCard() == target;
}

CardPtr Autoplayer::Find(const Levels::BoardCard& place, const CardPtr& other) const
{
    const CardPtr term = TermAt(place);
    const auto product = Exactly<CardGroupMult>(term);
    for (const auto& leaf : LeavesOf(term)) {
        // Outside a product every leaf counts as above the bar, so asking for one below finds
        // nothing and throws. Leaving out `other` keeps a card from being its own target when two
        // in a term show the same value.
        const bool isAbove = !product || product->CardIsPositiv(*leaf);
        if (leaf != other && isAbove == (place.row == Levels::Row::Above) && Shows(leaf, place.value))
            return leaf;
    }
    throw AutoplayException{fmt::format("Term {} has no {}", place.term + 1, Levels::ToString(place.value))};
}

CardPtr Autoplayer::TermAt(const Levels::BoardCard& place) const
{
    return SumOf(*m_level.GetEquationLine(), ToSide(place.side))->Get(static_cast<int>(place.term));
}

} // namespace Glimmerax::Autoplay
