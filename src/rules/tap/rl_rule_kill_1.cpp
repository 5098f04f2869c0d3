/*
 * Removes a factor 1 from its product, or plays a refusal when it is the only factor of the
 * numerator. `CanExecute` remembers the accepted 1, because the card under the finger at the end
 * of a drag may be another one. A drag that ends nearby, over the same product, is then carried
 * out as a tap on the remembered card.
 */
#include "rules/tap/rl_rule_kill_1.h"

#include "engine/log.h"
#include "engine/screen.h"
#include "rules/actions.h"
#include "rules/terms.h"

#include <algorithm>
#include <cmath>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// Fast enough to arrive in one step.
constexpr float JumpSpeed = 1'000'000;

/// Whether the finger stayed close enough to where it began, in device pixels, for the drag to count as a tap.
bool IsShortDrag(const Evt& evt)
{
    constexpr Vector2 Limit{300, 150};
    constexpr Vector2 LargestUnscaledScreen{1920, 1080};
    const Vector2 screen = Engine::Screen::Size();
    // A 3840 by 1080 screen gives scale 2 and limits of 600 by 300; smaller screens keep the
    // unscaled limits.
    const float scale = std::max({1.0F, screen.x / LargestUnscaledScreen.x, screen.y / LargestUnscaledScreen.y});
    const Vector2 moved = evt.m_MousePos - evt.m_MouseStartPos;
    return std::abs(moved.x) < Limit.x * scale && std::abs(moved.y) < Limit.y * scale;
}

bool IsFirstOfItsRow(const CardGroupMult& product, const CardPtr& factor)
{
    // The factor must belong to the product: the search then finds at least the factor itself, and
    // `first` can be dereferenced.
    const auto first =
        std::ranges::find(product.elements, product.CardIsPositiv(*factor), &CardGroup::EquationGroupElement::positive);
    return first->card == factor;
}

} // namespace

bool RlRuleKill1::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    if (!ProductOf(card) || !IsNumber(*card, 1))
        return false;
    m_card = card;
    return true;
}

void RlRuleKill1::ExecuteClick(const Evt& /*evt*/, const CardPtr& card)
{
    Level().AddAMove();
    const auto product = ProductOf(card);
    const bool isNumerator = product->CardIsPositiv(*card);
    // In 1/x the 1 has to stay, as the numerator would otherwise be empty.
    if (isNumerator && product->CountPositiv() == 1) {
        StartAction(std::make_shared<ActionAnimKill1Forbidden>(card));
        QueueSound("Sons/SndEff_A_WrongSolution_tuer1");
        return;
    }

    using Direction = ActionAnimKill1::Direction;
    const bool isFirst = IsFirstOfItsRow(*product, card);
    const Direction awayFromStart = isNumerator ? Direction::Right : Direction::Up;
    const auto series = std::make_shared<ActionSerie>();
    series->Add<ActionAnimKill1>(card, isFirst ? awayFromStart : Direction::Left);
    auto& removal = series->Add<ActionParallel>();
    removal.Add<ActionCardDestroy>(card);

    // The product loses its left end, so it moves right for the other factors to stay where they are.
    const int surplus = product->CountPositiv() - product->CountNegativ();
    if (isFirst && isNumerator && surplus > 0 && Level().CardIsOnTopOfBoard(product)) {
        const float width = card->GetVisibleCardRect().width;
        const Vector2 shift{surplus == 1 ? width / 2 : width, 0};
        removal.Add<ActionCardGoTo>(product, card->GetGlobalPos() + shift, JumpSpeed);
    }
    StartMove(series);
    QueueSound("Sons/SndEff_A_Kill1");
}

bool RlRuleKill1::ExecuteDragEnd(const Evt& evt, const CardPtr& card)
{
    if (!card) {
        Engine::Log::Info("Card Null in Kill1 DragEnd");
        return false;
    }
    const CardPtr product = m_card->Parent();
    // The drop counts over the product itself or over one of its direct factors.
    if (!IsShortDrag(evt) || (card != product && card->Parent() != product))
        return false;
    ExecuteClick(evt, m_card);
    return true;
}

} // namespace Glimmerax::Algebra::Core::Rules
