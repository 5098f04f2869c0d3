#pragma once

#include "autoplay/aiming.h"
#include "autoplay/finger.h"
#include "engine/errors.h"
#include "game/play/level_controller.h"
#include "levels/model/move.h"

namespace Glimmerax::Autoplay {

/// The game did not let a move be made, or did not come to rest after it.
using AutoplayException = Engine::NamedException<"AutoplayException">;

/// Plays moves in a running level by real gestures. Where the targets of several rules overlap, it feels around as a
/// player would, until the rule that it wants holds the card.
/// Every move waits for the level to come to rest, before and after, and throws when it cannot be made.
class Autoplayer {
public:
    /// `runFrame` runs one frame of the whole program.
    Autoplayer(Algebra::LevelController& level, std::function<void()> runFrame);

    /// Plays a move of the level solver, flipping the deck card first if need be.
    void Play(const Levels::Move& move);

    void Tap(const CardPtr& card);
    /// Drags one card of the equation onto another, for the rule of that name.
    void Drag(const CardPtr& card, const CardPtr& onto, std::string_view ruleName);

    // One drop of a deck card. In a guided move, `FinishGuidedMove` or further drops must follow.
    void DropOnFreePlace(const CardPtr& deckCard, Side side);
    void Multiply(const CardPtr& deckCard, const CardPtr& term);
    void Divide(const CardPtr& deckCard, const CardPtr& term);
    /// Brings the deck card to every place that still waits for it. An added card goes to `sideToAddTo`.
    void FinishGuidedMove(const CardPtr& deckCard, Side sideToAddTo);

    /// Runs frames until the level takes gestures and nothing moves.
    void Settle();
    /// Starts a drag from the card.
    void PickUp(const CardPtr& card);
    Finger& GetFinger() { return m_finger; }

private:
    Vector2 GripOn(const CardPtr& card) const;
    /// Drags the card to the first of the points at which the condition holds, and drops it there. Throws when the
    /// condition holds only where a child would hardly put the card.
    void Carry(const CardPtr& card, const std::function<std::vector<Vector2>()>& points,
               const std::function<bool()>& isThere);
    /// Brings the held card to the point from far away, so that no target holds it already.
    bool HoldsAt(Vector2 point, const std::function<bool()>& isThere);
    /// Whether the condition still holds when the finger lands a little beside the point.
    bool IsEasyToHit(Vector2 point, const std::function<bool()>& isThere);
    bool IsHeldBy(std::string_view ruleName, const CardPtr& target) const;
    void PlayDeckMove(const Levels::Move& move);
    CardPtr Find(const Levels::BoardCard& place, const CardPtr& other = nullptr) const;
    CardPtr TermAt(const Levels::BoardCard& place) const;

    Algebra::LevelController& m_level;
    Finger m_finger;
};

} // namespace Glimmerax::Autoplay
