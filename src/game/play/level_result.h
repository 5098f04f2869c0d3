#pragma once

#include "rules/level.h"

namespace Glimmerax::Algebra {

class LevelController;

/// Scores a won level. There is one star for winning, one for needing no more moves than the best count, and one for
/// an answer without useless cards. The points only go into the statistics.
class LevelResult : public Core::Rules::ILevelResult {
public:
    static constexpr int MaxPntPerLevel = 100000;
    /// The most that one criterion can cost.
    static constexpr int MaxPntPerLine = 33000;

    explicit LevelResult(const LevelController& levelController) : m_levelController(levelController) {}

    void ComputeResult();

    bool HadNoUselessMoves() const { return moveCount <= bestCount; }
    bool WasFullySimplified() const { return percentSimplification == 1; }
    /// That share of `MaxPntPerLine`, the share being limited to the range from 0 to 1.
    static int PercentOfMaxPntPerLine(float percent);

    std::shared_ptr<Core::CardGroupAdd> GetPlayerSolution() const override { return m_playerSolution; }
    std::vector<bool> GetGoodCards() const override { return m_goodCards; }

    // As of the last computation
    int moveCount = 0;
    int bestCount = 0;
    float time = 0; ///< Seconds.
    float percentSimplification = 0;
    int movePointCount = 0; ///< Points lost, as are the next two.
    int pointTimerCount = 0;
    int nbPointSimplification = 0;
    int nbPntTot = 0; ///< Points left.
    int starCount = 0;

private:
    void AnalyseSolution();
    float GetPercentSimplification() const;

    const LevelController& m_levelController;
    std::shared_ptr<Core::CardGroupAdd> m_playerSolution;
    std::vector<bool> m_goodCards;
};

} // namespace Glimmerax::Algebra
