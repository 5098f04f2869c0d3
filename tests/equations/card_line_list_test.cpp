/*
 * Checks that undo brings back an equation together with its move count and card positions. Play
 * changes the live line, PutEqtLineInMemory closes the step, and UndoEqtLine goes back one step at
 * a time until the starting equation is reached.
 */
#include "equations/card_line_list.h"
#include "tests/equations/card_fixture.h"

namespace Glimmerax::Algebra::Core {
namespace {

class History : public CardTest {
protected:
    void SetUp() override { history.Start(Line("add(Key)", "add(C1)")); }

    void Play(std::string_view card)
    {
        history.GetEquationLine()->m_LeftSide->Add(Make(card));
        history.AddOneMove();
    }

    std::string State() const
    {
        return fmt::format("{} after {}", Show(history.GetEquationLine()->m_LeftSide), history.GetNbMove());
    }

    CardLineList history;
};

TEST_F(History, UndoRestoresEachEquationWithItsMoveCount)
{
    for (const char* card : {"C2", "C3"}) {
        Play(card);
        history.PutEqtLineInMemory();
    }
    history.AddOneMove(); // A refusal costs a move, but is no step of the history.
    history.PutEqtLineInMemory();
    EXPECT_EQ(State(), "(x + b + c) after 3");

    // The refused move is given up together with C3, so the count falls from 3 to 1, not to 2.
    history.UndoEqtLine();
    EXPECT_EQ(State(), "(x + b) after 1");
    history.UndoEqtLine();
    EXPECT_EQ(State(), "(x) after 0");
    EXPECT_FALSE(history.CanUndo());
    history.UndoEqtLine();
    EXPECT_EQ(State(), "(x) after 0");
}

TEST_F(History, UndoOfHalfAGuidedMoveKeepsTheMovesBefore)
{
    Play("C2");
    history.PutEqtLineInMemory();
    Play("C3");
    // C3 is not stored, only marked as a change, so the undo drops it alone and the stored C2
    // stays.
    history.CurrentHasChanged();

    history.UndoEqtLine();
    EXPECT_EQ(State(), "(x + b) after 1");
    EXPECT_TRUE(history.CanUndo());
}

TEST_F(History, HalfAMoveDoesNotOutliveItsLevel)
{
    history.CurrentHasChanged();
    history.Start(Line("add(Key)", "add(C2)"));
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(History, UndoFindsTheCardsWhereTheyLastLay)
{
    history.GetEquationLine()->m_LeftSide->Get(0)->SetLocalPos({120, 340});
    // This hands the position to the history; the later one, 50, 50, belongs to the next step and
    // must not replace it.
    history.CopyLastModificationsToDoubledLine();
    Play("C2");
    history.GetEquationLine()->m_LeftSide->Get(0)->SetLocalPos({50, 50});
    history.CopyLastModificationsToDoubledLine();
    history.PutEqtLineInMemory();

    history.UndoEqtLine();
    EXPECT_EQ(history.GetEquationLine()->m_LeftSide->Get(0)->GetLocalPos(), (Vector2{120, 340}));
}

} // namespace
} // namespace Glimmerax::Algebra::Core
