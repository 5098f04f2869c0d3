/*
 * Scores a level by comparing the player's moves, time and final answer with the level's
 * prototype. ComputeResult reads the counts and the timer, has AnalyseSolution flag the played
 * cards that the best solution also has, and turns the share of flagged cards into points and a
 * star. The results stay in the members until the next computation.
 */
#include "game/play/level_result.h"

#include "equations/screen/geometry_utility.h"
#include "game/play/level_controller.h"

namespace Glimmerax::Algebra {

using namespace Core;

namespace {

bool Matches(const CardGroup::EquationGroupElement& played, const CardGroup::EquationGroupElement& best)
{
    if (played.positive != best.positive ||
        played.card->CompareAbsoluteValue(*best.card) != Card::ComparedAbsoluteValue::SameSign)
        return false;
    // Equal signs and values are not enough for a product: it must also pass its own check against
    // the best card.
    const auto* product = Exactly<CardGroupMult>(*played.card);
    return !product || product->VerifyGoodSolution(*best.card);
}

} // namespace

int LevelResult::PercentOfMaxPntPerLine(float percent)
{
    return static_cast<int>(std::nearbyint(MathUtility::AsPercent(percent) * MaxPntPerLine));
}

void LevelResult::ComputeResult()
{
    moveCount = m_levelController.GetNbMove();
    bestCount = m_levelController.GetLevelPrototype().bestCountPossible;
    // All or nothing: the move points are lost at twice the best count.
    movePointCount = bestCount > 0 && moveCount / 2 >= bestCount ? MaxPntPerLine : 0;

    const Timer& timer = m_levelController.GetTimer();
    time = timer.GetLastUpdatedTimeSinceStart();
    // The first half of the allowed time is free. With 60 s allowed, 45 s gives (45 - 30) / 30 =
    // 0.5, which costs 16500 points.
    const float freeTime = timer.m_TimeMax / 2;
    pointTimerCount = freeTime > 0 ? PercentOfMaxPntPerLine((time - freeTime) / freeTime) : 0;

    AnalyseSolution();
    percentSimplification = GetPercentSimplification();
    nbPointSimplification = PercentOfMaxPntPerLine(1 - percentSimplification);

    // With all three criteria lost, 100000 - 3 * 33000 still leaves 1000 points.
    nbPntTot = MaxPntPerLevel - nbPointSimplification - movePointCount - pointTimerCount;
    starCount = 1 + (HadNoUselessMoves() ? 1 : 0) + (WasFullySimplified() ? 1 : 0);
}

void LevelResult::AnalyseSolution()
{
    m_playerSolution = nullptr;
    m_goodCards.clear();
    const auto& bestSolution = m_levelController.GetLevelPrototype().bestSolution;
    if (!bestSolution)
        return;

    const auto line = m_levelController.GetEquationLine();
    const bool boxIsOnLeft = m_levelController.CardIsOnLeftBoard(m_levelController.FindX());
    m_playerSolution = boxIsOnLeft ? line->m_RightSide : line->m_LeftSide;

    const auto& played = m_playerSolution->elements;
    m_goodCards.assign(played.size(), false);
    for (const auto& best : bestSolution->elements) {
        for (std::size_t index = 0; index < played.size(); ++index) {
            // A played card is claimed at most once. If two equal cards were played and the best
            // solution has one of them, only the first is flagged.
            if (!m_goodCards[index] && Matches(played[index], best)) {
                m_goodCards[index] = true;
                break;
            }
        }
    }
}

float LevelResult::GetPercentSimplification() const
{
    // Without a best solution there are no flags, and the answer counts as fully simplified.
    if (m_goodCards.empty())
        return 1;
    return static_cast<float>(std::count(m_goodCards.begin(), m_goodCards.end(), true)) /
           static_cast<float>(m_goodCards.size());
}

} // namespace Glimmerax::Algebra
