/*
 * Scores levels that are set up directly from equations, without playing them, and checks stars,
 * points and the rule for winning. The fixture starts a level with a given answer and move count,
 * and the result is then computed from that level. One level and one result serve all cases of a
 * test, so each case relies on Start to begin afresh.
 */
#include "game/play/level_controller.h"
#include "game/play/level_result.h"
#include "tests/equations/card_fixture.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Core;

class Scoring : public CardTest {
protected:
    /// Sets up a level that stands at `answer` = x after so many moves.
    void Start(const char* answer, const char* best, int moves, int bestCount, int timeLimit = 60)
    {
        level.Start(std::make_shared<LevelPrototype>(LevelPrototype{.lines = Line(answer, "add(Key)"),
                                                                    .timer = {true, timeLimit, true},
                                                                    .bestCountPossible = bestCount,
                                                                    .bestSolution = Make<CardGroupAdd>(best)}));
        for (int move = 0; move < moves; ++move)
            level.AddAMove();
    }

    // Members are constructed from top to bottom: the level takes the mouse and the actions, and
    // the result takes the level, so this order has to stay.
    MouseController mouse;
    Rules::ActionManager actions;
    LevelController level{bank, mouse, actions};
    LevelResult result{level};
};

TEST_F(Scoring, GivesStarsForFewMovesAndATidyAnswer)
{
    // More moves than the best count cost a star, and so does an untidy answer, whatever the order
    // of its cards. The points follow their own scale: 9 moves against 5 lose none, 10 lose 33000.
    // One surplus card in four loses a quarter of that, 8250, and one in two loses 16500. An empty
    // best solution finds no fault with the answer.
    const struct {
        const char* answer;
        const char* best;
        int moves, bestCount, stars, points;
    } cases[] = {
        {"add(C1;C2)", "add(C2;C1)", 5, 5, 3, 100000},
        {"add(C1)", "add(C1)", 9, 5, 2, 100000},
        {"add(C1)", "add(C1)", 10, 5, 2, 67000},
        {"add(C1)", "add(C1)", 4, 0, 2, 100000},
        {"add(C1;C2;C3;N0)", "add(C1;C2;C3)", 5, 5, 2, 91750},
        {"add(C1;C1)", "add(C1)", 6, 5, 1, 83500},
        {"add(C1;N0)", "", 5, 5, 3, 100000},
        {"add(mult(-N1;C1))", "add(-C1)", 5, 5, 3, 100000},
        {"add(mult(N1;C1))", "add(C1)", 5, 5, 2, 67000},
        {"add(div(mult(N1;C1);C2))", "add(div(C1;C2))", 5, 5, 2, 67000},
        {"add(-div(C1;C2))", "add(div(C1;C2))", 5, 5, 2, 67000},
    };
    for (const auto& c : cases) {
        Start(c.answer, c.best, c.moves, c.bestCount);
        result.ComputeResult();
        EXPECT_EQ(result.starCount, c.stars) << c.answer << " in " << c.moves;
        EXPECT_EQ(result.nbPntTot, c.points) << c.answer << " in " << c.moves;
    }
}

TEST_F(Scoring, TimeCostsPointsFromHalfTheLimitOnAndNothingWithoutALimit)
{
    // Three seconds pass. With a limit of 4 the cost starts at 2, and half of the remaining time
    // is used up, so half of 33000 is lost. With a limit of 8 it would start only at 4.
    for (const auto& [limit, lost] : {std::pair{4, 16500}, {8, 0}, {0, 0}}) {
        Start("add(C1)", "add(C1)", 0, 0, limit);
        session.RunFor(3);
        level.FixedUpdate();
        result.ComputeResult();
        EXPECT_NEAR(result.pointTimerCount, lost, 300) << limit;
    }
}

TEST_F(Scoring, OnlyASingleFaceUpBoxAloneWins)
{
    // The box may stand on either side. A second box, a minus sign, a zero beside it or a factor
    // of one each prevents the win.
    const struct {
        const char* left;
        const char* right;
        bool won;
    } cases[] = {
        {"add(C1;C2)", "add(KeyT)", true}, {"add(Key)", "add(div(C1;-Key))", false}, {"add(-Key)", "add(C1)", false},
        {"add(Key;N0)", "add(C1)", false}, {"add(mult(N1;Key))", "add(C1)", false},
    };
    for (const auto& c : cases) {
        level.Start(std::make_shared<LevelPrototype>(LevelPrototype{.lines = Line(c.left, c.right)}));
        EXPECT_EQ(level.IsWon(), c.won) << c.left << " = " << c.right;
    }
}

} // namespace
} // namespace Glimmerax::Algebra
