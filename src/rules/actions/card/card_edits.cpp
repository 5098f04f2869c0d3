#include "rules/actions/card/card_edits.h"

#include "equations/log/logger.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// A scale is relative to the card's group, but a leaf has the zoom of the screen kind on top of that.
float OwnZoomOf(const Card& card)
{
    return card.IsAGroup() ? 1 : CardMetrics::Current().cardZoomFactor;
}

} // namespace

ActionCardAddToBoard::ActionCardAddToBoard(const ILevel& level, CardPtr card, Vector2 where, Side side, Mirror mirror)
    : ActionCardBase(std::move(card)), m_level(level), m_where(where), m_side(side), m_mirror(mirror)
{}

bool ActionCardAddToBoard::DoAction()
{
    m_Card->SetLocalPos(m_where);
    if (m_mirror == Mirror::Yes) {
        const CardPtr copy = m_Card->Clone();
        copy->localRect = Board::GetMirrorRect(m_Card->localRect, static_cast<float>(m_Card->offsetX));
        AddToSide(copy, Opposite(m_side));
    }
    AddToSide(m_Card, m_side);
    return false;
}

void ActionCardAddToBoard::AddToSide(const CardPtr& card, Side side) const
{
    SumOf(*m_level.GetEquationLine(), side)->Add(card);
    card->globalRect = card->localRect;
}

ActionAddToGroup::ActionAddToGroup(CardPtr card, bool isPositive, std::shared_ptr<CardGroup> group, Side end)
    : ActionCardBase(std::move(card)), m_isPositive(isPositive), m_group(std::move(group)), m_end(end)
{}

bool ActionAddToGroup::DoAction()
{
    m_group->Add(m_Card, m_isPositive, m_end == Side::Left);
    return false;
}

ActionCardReplace::ActionCardReplace(CardPtr oldOne, CardPtr newOne)
    : ActionCardBase(std::move(oldOne)), m_newCard(std::move(newOne))
{}

bool ActionCardReplace::DoAction()
{
    const CardPtr parent = m_Card->Parent();
    if (!parent) {
        LogManager::getLogger("ActionCardReplace").Debug("Replace impossible");
        return false;
    }
    m_newCard->SetLocalPos(m_Card->GetLocalPos());
    m_newCard->globalRect.SetPosition(m_Card->GetGlobalPos());
    m_newCard->localScale = m_Card->localScale / OwnZoomOf(*m_Card) * OwnZoomOf(*m_newCard);
    parent->ReplaceChild(*m_Card, m_newCard);
    return false;
}

bool ActionCardDestroy::DoAction()
{
    const auto group = As<CardGroup>(m_Card->Parent());
    if (!group) {
        LogManager::getLogger("ActionCardDestroy").Debug("Destroy impossible");
        return false;
    }
    group->RemoveChild(*m_Card);

    // A subtracted term or a denominator cannot stand for its group: the group stays, to keep its flag.
    if (group->CountLevel() < Card::TermLevel || group->Count() != 1 || !group->IsPositiv(0))
        return false;

    const CardPtr remaining = group->Get(0);
    // A term stays where it is seen; anything deeper is placed by its group.
    const float indent = group->CountLevel() == Card::TermLevel ? remaining->globalRect.x - group->globalRect.x : 0;
    remaining->SetLocalPos(group->GetLocalPos() + Vector2{indent, 0});
    remaining->localScale = remaining->localScale * group->localScale;
    group->Parent()->ReplaceChild(*group, remaining);
    return false;
}

bool ActionCardShow::DoAction()
{
    m_Card->showCard = m_show;
    return false;
}

} // namespace Glimmerax::Algebra::Core::Rules
