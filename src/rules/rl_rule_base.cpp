/*
 * Gives rules their shared steps: starting actions, snapping, gliding and waiting for a deck card.
 * These go through the manager, which holds the dragged card and the pending rule, and through the
 * level's action manager.
 */
#include "rules/rl_rule_base.h"

#include "engine/time.h"
#include "rules/actions.h"
#include "rules/game_services.h"
#include "rules/rl_rule_mgr.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// The part of the remaining way that a snapped card covers in a second.
constexpr float GlideRate = 10;

} // namespace

RlRuleBase::RlRuleBase(RlRuleMgr& manager, std::string name) : m_Name(std::move(name)), m_manager(manager) {}

// Defined here because the header only declares ActionCardWantsToGo, and the unique_ptr needs the
// whole type to destroy it.
RlRuleBase::~RlRuleBase() = default;

void RlRuleBase::Abort()
{
    if (m_deckCardWantsToGo)
        m_deckCardWantsToGo->EndAction();
    m_deckCardWantsToGo.reset();
    m_IsNonAutoFinished = true;
}

void RlRuleBase::UpdateDeckCardWantsToGo()
{
    if (m_deckCardWantsToGo)
        m_deckCardWantsToGo->DoAction();
}

Vector2 RlRuleBase::OverWantsToGo(const Card& card)
{
    const Rect visible = card.GetVisibleCardRect();
    return {visible.x, visible.y - visible.height / 2};
}

ILevel& RlRuleBase::Level() const
{
    return m_manager.Level();
}

void RlRuleBase::StartAction(ActionPtr action) const
{
    Level().GetActionManager().Add(std::move(action));
}

void RlRuleBase::StartMove(const std::shared_ptr<ActionSerie>& series) const
{
    BlockInputUntilEndOf(*series, m_Name);
    StartAction(series);
}

void RlRuleBase::QueueSound(std::string path) const
{
    StartAction(ActionPlaySound::CreatePlaySoundDefault(std::move(path)));
}

std::shared_ptr<CardElementNumber> RlRuleBase::NewNumber(float value) const
{
    return std::make_shared<CardElementNumber>(value, m_manager.PreferedCardType);
}

void RlRuleBase::Snap()
{
    m_manager.SetSnappedRule(this);
    GameServices::Sounds().PlayClip2D("Sons/SndEff_A_SnapDetected_snap", 1);
}

// Covers a share of what is left, so it slows near the goal: a frame of 0.02 s takes a fifth, one
// of 0.1 s or more the whole way. The manager's dragCard must be set.
void RlRuleBase::GlideTowards(Vector2 position) const
{
    // A slow frame must not throw the card beyond its goal.
    const float part = std::min(GlideRate * Engine::Time::Delta(), 1.0F);
    Card& dragged = *m_manager.dragCard;
    dragged.SetLocalPos(Engine::Lerp(dragged.GetLocalPos(), position, part));
}

void RlRuleBase::StartGuidedMove(const CardPtr& deckCard)
{
    // Must come first: it aborts the pending rule, and if that is this one, the abort would drop
    // the new deck card action made below.
    m_manager.SetNonAutoMode(this);
    m_deckCardWantsToGo = std::make_unique<ActionCardWantsToGo>(deckCard, OverWantsToGo(*deckCard));
    m_deckCardWantsToGo->StartAction();
}

bool RlRuleBase::IsAwaitedDeckCard(const CardPtr& card) const
{
    return m_deckCardWantsToGo && card == m_deckCardWantsToGo->GetCard();
}

} // namespace Glimmerax::Algebra::Core::Rules
