/*
 * Removes a zero term, or the whole product that a zero factor cancels. A tap and a drag start
 * build the same series and differ only in how they hand it over for playing.
 */
#include "rules/tap/rl_rule_kill_0.h"

#include "rules/actions.h"
#include "rules/rl_rule_mgr.h"
#include "rules/terms.h"

namespace Glimmerax::Algebra::Core::Rules {

bool RlRuleKill0::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    if (!SideOf(Level(), card) || !IsNumber(*card, 0))
        return false;
    // A zero in a denominator is refused; one without a product is a term by itself.
    const auto product = ProductOf(card);
    return !product || product->CardIsPositiv(*card);
}

void RlRuleKill0::ExecuteClick(const Evt& /*evt*/, const CardPtr& card)
{
    StartMove(DestroyOrRespawn(card));
}

void RlRuleKill0::ExecuteDragStart(const Evt& /*evt*/, const CardPtr& card)
{
    Manager().StartEditDuringDrag(DestroyOrRespawn(card));
}

std::shared_ptr<ActionSerie> RlRuleKill0::DestroyOrRespawn(const CardPtr& zero) const
{
    Level().AddAMove();
    const auto product = ProductOf(zero);
    // In x + 0·y the term is the product 0·y, so y disappears together with the zero.
    const CardPtr term = product ? product : zero;
    const Vector2 position = zero->GetGlobalPos();
    const auto burst = std::make_shared<ActionAnimKill0>(position, CardMetrics::Current().GetCardZoomVector());
    auto series = std::make_shared<ActionSerie>();

    const auto sum = As<CardGroup>(term->Parent());
    if (sum->Count() > 1) {
        // The burst is started outside the series, which therefore does not wait for it.
        StartAction(burst);
        series->Add<ActionCardDestroy>(term);
        return series;
    }

    // A sum is never empty: its last term comes back as a zero.
    const auto respawned = NewNumber(0);
    // The new zero joins the sum before the old term is destroyed, and stays hidden until the
    // animations have played.
    respawned->showCard = false;
    if (Level().CardIsOnTopOfBoard(term))
        series->Add<ActionCardAddToBoard>(Level(), respawned, position, *SideOf(Level(), term));
    else
        series->Add<ActionAddToGroup>(respawned, true, sum);
    auto& vanish = series->Add<ActionParallel>();
    vanish.Add<ActionCardDestroy>(term);
    vanish.AddAction(burst);
    series->Add<ActionAnimRespawn0>(position, Vector2{1, 1});
    series->Add<ActionCardShow>(respawned, true);
    return series;
}

} // namespace Glimmerax::Algebra::Core::Rules
