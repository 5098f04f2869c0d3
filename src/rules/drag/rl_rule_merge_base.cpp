/*
 * Ends a merge in one series: the result replaces the snapped card and the dragged card is
 * destroyed, while input stays blocked.
 */
#include "rules/drag/rl_rule_merge_base.h"

#include "rules/actions.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

class ActionStopSubtracting : public ActionCardBase {
public:
    using ActionCardBase::ActionCardBase;

    bool DoAction() override
    {
        const auto sum = Exactly<CardGroupAdd>(m_Card->Parent());
        if (auto* element = sum ? sum->FindElement(*m_Card) : nullptr)
            element->positive = true;
        return false;
    }
};

} // namespace

void RlRuleMergeBase::Merge(CardPtr result, std::string sound) const
{
    const auto series = std::make_shared<ActionSerie>();
    auto& edits = series->Add<ActionParallel>();
    edits.Add<ActionCardReplace>(GetSnappedCard(), result);
    // Looks for the result in its parent's elements, so the replacement must have put it there
    // first; outside a sum it changes nothing.
    edits.Add<ActionStopSubtracting>(result);
    edits.Add<ActionCardDestroy>(m_CardStart);
    StartMove(series);
    QueueSound(std::move(sound));
}

} // namespace Glimmerax::Algebra::Core::Rules
