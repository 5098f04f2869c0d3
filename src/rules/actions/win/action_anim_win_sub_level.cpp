/*
 * Plays the end of a won level as a chain of actions, one at a time. The box first goes to the
 * middle; whenever the current action is over, OnGUI asks the subclass for the next stage and
 * starts it, until a null stage ends the chain. The subclasses differ in which cards they feed to
 * the box, and they build their stages from the shared helpers for flying, chewing and waiting.
 */
#include "rules/actions/win/action_anim_win_sub_level.h"

#include "engine/canvas/canvas.h"
#include "equations/screen/gui_utility.h"
#include "rules/actions.h"
#include "rules/game_services.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

/// Where the box eats: somewhat above the middle of the screen.
constexpr Vector2 Table = GUIUtility::RefScreen / 2 - Vector2{0, 100};
constexpr float FeedingInterval = 0.1F;

/// The card goes, and a word rises from its place and fades.
ActionPtr CreateRejection(const CardPtr& card, float delay)
{
    constexpr int FontSize = 3;
    constexpr Vector2 Rise{0, -100};
    const std::string text = GameServices::Texts().Get("Play.UselessCard");
    // The text is measured in screen units and converted, because the place below is reckoned in
    // those of the reference screen.
    const Vector2 size = GUIUtility::AdaptScreenToIpad(
        Engine::Canvas::MeasureText(text, GameServices::Texts().GetFont(FontType::Title, FontSize)));
    // The place is read now, while the card still exists: by the time the word appears, the series
    // has destroyed it.
    Vector2 start = card->GetVisibleCardRect().Center() - size / 2;
    // The upper limit is applied first and zero last, so a word wider than the screen begins at
    // the left edge and not beyond it.
    start.x = std::max(0.0F, std::min(start.x, GUIUtility::RefScreen.x - size.x));

    auto series = std::make_shared<ActionSerie>();
    series->Add<ActionWait>(delay);
    series->AddAction(ActionPlaySound::CreatePlaySoundDefault("Sons/SndEff_A_WrongSolution-3000"));
    series->Add<ActionCardDestroy>(card);
    auto& label = series->Add<ActionShowText>(start, start + Rise, FontType::Title, FontSize, text, 1.0F);
    // The text has been looked up above to measure it, and must not be taken for a key again.
    label.m_UseTextMgr = false;
    // Only the end key becomes transparent, so the word fades evenly during its whole rise.
    label.m_LPosTarget.back().m_Alpha = 0;
    return series;
}

} // namespace

void ActionAnimWinSubLevel::StartAction()
{
    // Without a card there is nothing to play, and OnGUI answers false from the first call.
    m_current = m_Card ? CreateAnimGoToCenter(m_Card) : nullptr;
    m_nextStage = 0;
    m_level.GetCardLines().m_ShowEqual = false;
}

bool ActionAnimWinSubLevel::OnGUI()
{
    if (!m_current)
        return false;
    m_current->OnGUI();
    if (!m_current->DoAction()) {
        // The number moves on before the new stage runs, so each stage is asked for once. A null
        // stage leaves m_current empty, which also makes later calls answer false.
        m_current = CreateStage(m_nextStage++);
        if (m_current)
            m_current->StartAction();
    }
    return m_current != nullptr;
}

ActionPtr ActionAnimWinSubLevel::CreateAnimGoToCenter(const CardPtr& card)
{
    constexpr float Speed = 800;
    return std::make_shared<ActionCardGoTo>(card, CornerCentredOn(*card, Table), Speed);
}

ActionPtr ActionAnimWinSubLevel::CreateAnimGoToCenterCurb(const CardPtr& card)
{
    constexpr float Height = 40;
    constexpr float StartSpeed = 400;
    constexpr float EndSpeed = 700;
    auto series = CreateAnimGoToPosParabola(card, CornerCentredOn(*card, Table), Height, StartSpeed, EndSpeed);
    // The removal is last in the series, after the flight has brought the card to the box.
    series->Add<ActionCardDestroy>(card);
    return series;
}

ActionPtr ActionAnimWinSubLevel::CreateActionBlurp(const CardPtr& card)
{
    constexpr int Bites = 2;
    // Each bite stretches the box sideways, shrinks it, stretches it upwards and ends at its
    // normal shape, so that bites can follow one another. Two bites of four shapes at 0.1 seconds
    // take 0.8 seconds.
    constexpr Vector2 Shapes[] = {{1.22F, 1}, {0.9F, 0.9F}, {1, 1.22F}, {1, 1}};
    constexpr float ShapeLength = 0.1F;

    auto series = std::make_shared<ActionSerie>();
    series->AddAction(ActionPlaySound::CreatePlaySoundDefault("Sons/SndEff_A_ZalmorEats"));
    for (int bite = 0; bite < Bites; ++bite) {
        for (const Vector2 shape : Shapes)
            series->Add<ActionCardZoom>(card, shape * CardMetrics::Current().cardZoomFactor, ShapeLength);
    }
    return series;
}

std::shared_ptr<ActionSerie> ActionAnimWinSubLevel::CreateAnimGoToPosParabola(const CardPtr& card, Vector2 destination,
                                                                              float height, float startSpeed,
                                                                              float endSpeed)
{
    // The lift at the end of each quarter of the way
    constexpr float Lifts[] = {5.0F / 8, 1, 5.0F / 8, 0};

    auto series = std::make_shared<ActionSerie>();
    series->AddAction(ActionPlaySound::CreatePlaySoundDefault("Sons/SndEff_A_CardsToBox"));
    float leg = 0;
    for (const float lift : Lifts) {
        // The card's position is read for all four legs now, before it moves. On a way of 400 to
        // the right with a height of 40, the points lie at 100, 200, 300 and 400, raised by 25,
        // 40, 25 and 0.
        const Vector2 point =
            Engine::Lerp(card->GetGlobalPos(), destination, (leg + 1) / 4) - Vector2{0, lift * height};
        // Leg runs from 0 to 3, so speeds of 400 and 700 give 400, 500, 600 and 700.
        series->Add<ActionCardGoTo>(card, point, Engine::Lerp(startSpeed, endSpeed, leg / 3));
        ++leg;
    }
    return series;
}

ActionPtr ActionAnimWinSubLevel::CreateFeeding(const CardPtr& card, int position)
{
    auto series = std::make_shared<ActionSerie>();
    // Cards leave one after another: position 0 waits 0.1 seconds and position 4 waits 0.5.
    series->Add<ActionWait>(static_cast<float>(position + 1) * FeedingInterval);
    series->AddAction(CreateAnimGoToCenterCurb(card));
    return series;
}

ActionPtr ActionAnimWinSubLevel1::CreateStage(int stage)
{
    switch (stage) {
    case 0: return std::make_shared<ActionWait>(0.5F);
    case 1: return CreateActionAttractFood();
    // Here the chewing is a stage of its own after the food, unlike the level with a best
    // solution, where both share one parallel action.
    case 2: return CreateActionBlurp(m_Card);
    case 3: return std::make_shared<ActionWait>();
    default: return nullptr;
    }
}

ActionPtr ActionAnimWinSubLevel1::CreateActionAttractFood() const
{
    auto food = std::make_shared<ActionParallel>();
    int count = 0;
    for (const Side side : {Side::Left, Side::Right}) {
        for (const auto& term : SumOf(*m_level.GetEquationLine(), side)->elements) {
            // The box must not eat itself. The count rises only for cards that are fed, and runs
            // on from the left side to the right, so skipping the box leaves no gap in the rhythm.
            if (term.card != m_Card)
                food->AddAction(CreateFeeding(term.card, count++));
        }
    }
    return food;
}

ActionPtr ActionAnimWinSubLevel3::CreateStage(int stage)
{
    switch (stage) {
    case 0: return std::make_shared<ActionWait>();
    case 1: return CreateActionAttractAndEatFood();
    case 2: return ActionPlaySound::CreatePlaySoundDefault("Sons/SndEff_A_Victory-SHORT");
    default: return nullptr;
    }
}

ActionPtr ActionAnimWinSubLevel3::CreateActionAttractAndEatFood() const
{
    constexpr float PauseBeforeRejections = 1;
    constexpr float RejectionInterval = 0.3F;

    const auto solution = m_result.GetPlayerSolution();
    const std::vector<bool> isGood = m_result.GetGoodCards();
    std::vector<CardPtr> good;
    std::vector<CardPtr> useless;
    // Flags and cards are matched by index, and the shorter list sets the limit. Without a
    // solution both groups stay empty, and so does the meal.
    for (std::size_t i = 0; solution && i < std::min(isGood.size(), solution->elements.size()); ++i)
        (isGood[i] ? good : useless).push_back(solution->elements[i].card);

    auto meal = std::make_shared<ActionParallel>();
    int count = 0;
    for (const auto& card : good)
        meal->AddAction(CreateFeeding(card, count++));
    // The box does not chew if no card is coming.
    if (!good.empty())
        meal->AddAction(CreateActionBlurp(m_Card));

    // Rejections wait until the good cards have set off, plus a pause. With three good cards this
    // is 1.3 seconds, so the first useless card goes at 1.6 and the second at 1.9.
    float delay = static_cast<float>(count) * FeedingInterval + PauseBeforeRejections;
    for (const auto& card : useless) {
        delay += RejectionInterval;
        meal->AddAction(CreateRejection(card, delay));
    }
    return meal;
}

} // namespace Glimmerax::Algebra::Core::Rules
