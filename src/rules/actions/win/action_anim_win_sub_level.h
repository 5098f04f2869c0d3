#pragma once

#include "rules/actions/card/action_card_base.h"
#include "rules/actions/composite_actions.h"
#include "rules/level.h"

namespace Glimmerax::Algebra::Core::Rules {

/// The end of a won level: the box, which is this action's card, goes to the middle and eats the other cards.
/// The whole sequence advances in `OnGUI`, which answers false when it is over.
class ActionAnimWinSubLevel : public ActionCardBase {
public:
    void StartAction() override;
    bool OnGUI() override;

    static ActionPtr CreateAnimGoToCenter(const CardPtr& card);
    /// Into the box, in an arc and ever faster. The card is then taken out of the equation.
    static ActionPtr CreateAnimGoToCenterCurb(const CardPtr& card);
    /// The box chews.
    static ActionPtr CreateActionBlurp(const CardPtr& card);
    /// An arc of that height to a position.
    static std::shared_ptr<ActionSerie> CreateAnimGoToPosParabola(const CardPtr& card, Vector2 destination,
                                                                  float height, float startSpeed, float endSpeed);

protected:
    explicit ActionAnimWinSubLevel(ILevel& level) : m_level(level) {}

    /// The stage of that number, counted from 0 once the box has arrived; null after the last.
    /// Each is made only when its turn comes, since it starts from where the cards then lie.
    virtual ActionPtr CreateStage(int stage) = 0;
    /// The card sets off for the box after the given number of others.
    static ActionPtr CreateFeeding(const CardPtr& card, int position);

    ILevel& m_level;

private:
    ActionPtr m_current;
    int m_nextStage = 0;
};

/// For a level without a best solution: every card is eaten.
class ActionAnimWinSubLevel1 : public ActionAnimWinSubLevel {
public:
    explicit ActionAnimWinSubLevel1(ILevel& level) : ActionAnimWinSubLevel(level) {}

protected:
    ActionPtr CreateStage(int stage) override;

private:
    ActionPtr CreateActionAttractFood() const;
};

/// For a level with a best solution: the cards that belong to it are eaten, the others are called useless.
class ActionAnimWinSubLevel3 : public ActionAnimWinSubLevel {
public:
    ActionAnimWinSubLevel3(ILevel& level, const ILevelResult& result) : ActionAnimWinSubLevel(level), m_result(result)
    {}

protected:
    ActionPtr CreateStage(int stage) override;

private:
    ActionPtr CreateActionAttractAndEatFood() const;

    const ILevelResult& m_result;
};

} // namespace Glimmerax::Algebra::Core::Rules
