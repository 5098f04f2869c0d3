#pragma once

#include "rules/actions/card/action_card_base.h"
#include "rules/level.h"

namespace Glimmerax::Algebra::Core::Rules {

// Edits of the card tree. Each is made in its first step, so its place in a series decides when the equation changes.

/// Adds a card as a new term of the working line.
class ActionCardAddToBoard : public ActionCardBase {
public:
    /// With `Mirror::Yes` the other side gets a copy, at the mirrored place.
    enum class Mirror { No, Yes };

    ActionCardAddToBoard(const ILevel& level, CardPtr card, Vector2 where, Side side, Mirror mirror = Mirror::No);

    bool DoAction() override;

private:
    void AddToSide(const CardPtr& card, Side side) const;

    const ILevel& m_level;
    Vector2 m_where;
    Side m_side;
    Mirror m_mirror;
};

/// Adds a card at one end of a group.
class ActionAddToGroup : public ActionCardBase {
public:
    ActionAddToGroup(CardPtr card, bool isPositive, std::shared_ptr<CardGroup> group, Side end = Side::Right);

    bool DoAction() override;

private:
    bool m_isPositive;
    std::shared_ptr<CardGroup> m_group;
    Side m_end;
};

/// Puts a new card in the place of an old one, at its position and scale.
class ActionCardReplace : public ActionCardBase {
public:
    ActionCardReplace(CardPtr oldOne, CardPtr newOne);

    bool DoAction() override;

private:
    CardPtr m_newCard;
};

/// Takes a card out of its group. A product or bracket that is left with one plain element gives way to it.
class ActionCardDestroy : public ActionCardBase {
public:
    using ActionCardBase::ActionCardBase;

    bool DoAction() override;
};

class ActionCardShow : public ActionCardBase {
public:
    ActionCardShow(CardPtr card, bool show) : ActionCardBase(std::move(card)), m_show(show) {}

    bool DoAction() override;

private:
    bool m_show;
};

} // namespace Glimmerax::Algebra::Core::Rules
