/*
 * Plays the rules that take a card from the deck and add it to both sides, multiply by it or
 * divide by it. Each rule has an automatic form, where one drop completes the move, and a guided
 * form, where the player serves the remaining places himself. The tests set up a level from text,
 * act through a simulated finger or an autoplayer, and compare the equation written back as text.
 * In that text a question mark is a place still to be served and an underscore an open slot. Moves
 * and sounds show what a drop has cost.
 */
#include "rules/snap/rl_rule_snap_target_base.h"
#include "tests/rules/support/player.h"

#include <gmock/gmock.h>

namespace Glimmerax::Tests {
namespace {

using Targets = Algebra::Core::Rules::RlRuleSnapTargetBase;

// The board is 1024 wide, so these places lie on either side of its middle at 512.
constexpr Vector2 FreeLeft{100, 520};
constexpr Vector2 FreeRight{920, 520};
constexpr Vector2 OffBoard{512, 610};

/// The deck rules together, as the later levels have them.
std::vector<std::string> DeckRules(const std::string& mode)
{
    // The mode becomes part of the rule's name, as in "DeckToAdd:guided".
    return {"TurnInDeck", "DeckToAdd:" + mode, "DeckToDiv:" + mode, "DeckToMult:" + mode};
}

TEST(DeckRules, GuidedAndAutomaticMovesEndAlike)
{
    // For each first drop, half is the equation that the guided form leaves and whole is the
    // finished one, which the automatic form reaches at once.
    const struct {
        void (*firstDrop)(Player&);
        const char* half;
        const char* whole;
    } cases[] = {
        {[](Player& p) { p.autoplayer.DropOnFreePlace(p.Card("deck:c"), Side::Left); }, "2*x + a + c = b",
         "2*x + a + c = b + c"},
        {[](Player& p) { p.autoplayer.Multiply(p.Card("deck:c"), p.Card("b")); }, "2*x*? + a*? = b*c",
         "2*x*c + a*c = b*c"},
        {[](Player& p) { p.autoplayer.Divide(p.Card("deck:c"), p.Card("2*x")); }, "2*x/c + a/? = b/?",
         "2*x/c + a/c = b/c"},
    };
    for (const Look& look : Look::All()) {
        for (const std::string mode : {"auto", "guided"}) {
            SCOPED_TRACE(mode + ", " + look.ToString());
            Player player{{"2*x + a = b", DeckRules(mode), {"c"}}, look};
            const Engine::Rect resting = player.RectOf("deck:c");
            for (const auto& c : cases) {
                c.firstDrop(player);
                EXPECT_EQ(player.Equation(), mode == "auto" ? c.whole : c.half);
                // In automatic mode there is nothing left to finish, and the equation must stay as
                // it is.
                player.autoplayer.FinishGuidedMove(player.Card("deck:c"), Side::Right);
                EXPECT_EQ(player.Equation(), c.whole);
                // A guided move costs the same single move as an automatic one, however many
                // places it had to serve.
                EXPECT_EQ(player.Moves(), 1);
                EXPECT_EQ(player.RectOf("deck:c"), resting);

                // The cases share one player, so a single undo has to restore the equation, the
                // count and the history for the next case.
                player.Undo();
                EXPECT_EQ(player.Equation(), "2*x + a = b");
                EXPECT_EQ(player.Moves(), 0);
                EXPECT_FALSE(player.Level().CanUndo());
            }
        }
    }
}

TEST(DeckToAdd, CostsOneMoveAndOneMoreForEachTermThatItCancels)
{
    // Adding costs one move, cancelling one more for each zero made, and a refused drop one as
    // well. Dropping twice on 3#1 makes 3: the first 3 turns into 0, so the same name then means
    // the 3 on the right, which cancels too. Dropping left twice makes 2, one for the move begun
    // and one for the refusal, while letting go off the board is free.
    const struct {
        const char* rule;
        std::vector<std::string> drops;
        const char* after;
        int moves;
    } cases[] = {
        {"DeckToAdd", {"left"}, "x + 3 + -3 = 3 + -3", 1},
        {"DeckToAdd", {"3#1"}, "x + 0 = 3 + -3", 2},
        {"DeckToAdd", {"off"}, "x + 3 = 3", 0},
        {"DeckToAdd:guided", {"right", "left"}, "x + 3 + -3 = 3 + -3", 1},
        {"DeckToAdd:guided", {"3#1", "placeholder"}, "x + 0 = 3 + -3", 2},
        {"DeckToAdd:guided", {"left", "3#2"}, "x + 3 + -3 = 0", 2},
        {"DeckToAdd:guided", {"3#1", "3#1"}, "x + 0 = 0", 3},
        {"DeckToAdd:guided", {"left", "left"}, "x + 3 + -3 = 3", 2},
        {"DeckToAdd:guided", {"left", "3#1"}, "x + 3 + -3 = 3", 2},
        {"DeckToAdd:guided", {"left", "off"}, "x + 3 + -3 = 3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule + testing::PrintToString(c.drops));
        Player player{{"x + 3 = 3", {c.rule}, {"-3"}}};
        const std::map<std::string, Vector2> places{{"left", FreeLeft}, {"right", FreeRight}, {"off", OffBoard}};
        for (const auto& drop : c.drops) {
            // Named places come first; whatever is neither a place nor the placeholder is taken as
            // the name of a card to drop on.
            if (places.contains(drop))
                player.DragTo("deck:-3", places.at(drop));
            else if (drop == "placeholder")
                player.DragTo("deck:-3", player.session.FindPicture("Images/Fx/gauffre")->rect.Center());
            else
                player.Drag("deck:-3", drop);
        }
        EXPECT_EQ(player.Equation(), c.after);
        EXPECT_EQ(player.Moves(), c.moves);
    }
}

TEST(DeckToAdd, TheHandPutsTheCopyAtTheMirroredPlace)
{
    Player player{{"x = b", {"DeckToAdd"}, {"a"}}};
    player.DragTo("deck:a", {200, 450});
    EXPECT_LT(Distance(player.RectOf("a#1").Center(), {200, 450}), 1);
    // The mirror image of 200 on a board 1024 wide is 824, at the same height.
    EXPECT_LT(Distance(player.RectOf("a#2").Center(), {824, 450}), 1);
}

TEST(DeckToAdd, DoesNotCancelASubtractedOpposite)
{
    Player player{{"x - 3 = a", {"DeckToAdd"}, {"-3"}}};
    player.Drag("deck:-3", "3");
    // Here the 3 is already subtracted, so together with -3 it makes -6 and not 0. The drop counts
    // as an ordinary addition to both sides.
    EXPECT_EQ(player.Equation(), "x - 3 + -3 = a + -3");
}

TEST(GuidedMove, RefusesEverythingElseAtTheCostOfAMove)
{
    Player player{{"x + 0 = b", {"Kill0", "MoveInBoard", "TurnInDeck", "DeckToDiv:guided"}, {"a", "c"}}};
    player.autoplayer.Divide(player.Card("deck:a"), player.Card("x"));
    const std::string half = "x/a + 0/? = b/?";
    ASSERT_EQ(player.Equation(), half);

    player.Tap("0");
    player.Tap("deck:a");
    player.Drag("deck:c", "?");
    player.DragTo("deck:a", OffBoard);
    // The last refusal is left unsettled so that its red sign can still be seen, drawn on top of
    // everything else.
    player.Finger().Tap(FreeLeft);
    ASSERT_EQ(player.Sees("Anims/animm/"), 1);
    EXPECT_EQ(player.session.Drawn().back().tint, (Engine::Color{1, 0, 0, 1}));
    player.Settle();
    EXPECT_EQ(player.Equation(), half);
    EXPECT_EQ(player.Deck(), "a + c");
    // This fits the table for adding: one move for the division begun and one for each refusal
    // except the drop off the board, which sounds the abort but costs nothing.
    EXPECT_EQ(player.Moves(), 5);
    EXPECT_EQ(player.Heard("SndEff_Abort"), 5);

    // One undo takes back the half-done division together with the moves lost to refusals. Tapping
    // the zero, refused before, then works again.
    player.Undo();
    EXPECT_EQ(player.Moves(), 0);
    player.Tap("0");
    EXPECT_EQ(player.Equation(), "x = b");
}

TEST(GuidedMove, IsFinishedByTheHandAtTheRefusalLimit)
{
    const struct {
        const char* rule;
        const char* after;
    } cases[] = {
        {"DeckToDiv:guided", "x/a = b/a"},
        {"DeckToAdd:guided", "x + a = b + a"},
    };
    for (const auto& c : cases) {
        Player player{{"x = b", {c.rule}, {"a"}}};
        // Two refusals are allowed here, so the second tap on b makes the rules serve the open
        // places by themselves. The same first drop under x divides in one case and adds in the
        // other.
        player.Level().GetRuleManager().NonAutoMaxError = 2;
        player.DragTo("deck:a", Targets::Under(*player.Card("x")).Center());
        player.Tap("b");
        player.Tap("b");
        EXPECT_EQ(player.Equation(), c.after);
    }
}

TEST(DeckToMult, OpensASlotBetweenFactorsAndClosesItAgain)
{
    Player player{{"2*x/3 = b", {"DeckToMult"}, {"c"}}};
    const Engine::Rect x = player.RectOf("x");
    // The left edge of x at half its height is the gap between the factors 2 and x.
    const Vector2 between{x.x, x.Center().y};

    player.Hover("deck:c", between);
    EXPECT_EQ(player.Equation(), "2*_*x/3 = b");
    EXPECT_EQ(player.Sees("Images/Cartes/C3"), 3) << "the deck card, its copy in hand and one preview";
    // The card is carried off before it is let go, so the slot must close again and x return to
    // exactly where it was.
    player.Finger().DragTo(OffBoard);
    player.Finger().Release();
    player.Settle();
    EXPECT_EQ(player.Equation(), "2*x/3 = b");
    EXPECT_EQ(player.RectOf("x"), x);

    player.DragTo("deck:c", between);
    EXPECT_EQ(player.Equation(), "2*c*x/3 = b*c");
}

TEST(DeckToMult, PutsEveryCopyOnTheSideOfTheFirst)
{
    for (const char* rule : {"DeckToMult", "DeckToMult:guided"}) {
        Player player{{"x/3 = b", {rule}, {"c"}}};
        // The first copy goes to the left of b, so the copy on the other side must also stand in
        // front, giving c*x and not x*c.
        player.DragTo("deck:c", Targets::LeftOf(*player.Card("b")).Center());
        player.autoplayer.FinishGuidedMove(player.Card("deck:c"), Side::Left);
        EXPECT_EQ(player.Equation(), "c*x/3 = c*b") << rule;
    }
}

TEST(DeckToDiv, ServesAProductThatIsSnappedInTheFrameOfTheDrop)
{
    Player player{{"2*x = 6", {"DeckToDiv"}, {"2"}}};
    const Vector2 below = Targets::Under(*player.Card("x")).Center();
    player.Hover("deck:2", OffBoard);
    // The finger moves and lets go in one step, so the snap has to be worked out from the place of
    // release and not from the last hover, which was off the board.
    player.Finger().ReleaseAt(below);
    player.Settle();
    EXPECT_EQ(player.Equation(), "2*x/2 = 6/2");
}

TEST(DeckRules, AZeroNeitherMultipliesNorDivides)
{
    Player player{{"x = b", {"DeckToMult", "DeckToDiv"}, {"0"}}};
    player.DragTo("deck:0", Targets::Under(*player.Card("x")).Center());
    player.DragTo("deck:0", Targets::RightOf(*player.Card("x")).Center());
    // One drop aimed at dividing and one at multiplying, and neither may change anything.
    EXPECT_EQ(player.Equation(), "x = b");
}

TEST(DeckRules, ACardCannotBeTakenWhileTheDealMayStillFlipIt)
{
    const LevelText level{"x = b", DeckRules("auto"), {"a", "c", "d", "e"}};
    Player player{level};
    const Vector2 place = player.RectOf("deck:a").Center();
    player.Start(level);
    player.session.RunFor(0.6);
    // After 0.6 seconds the card already lies at its final place, so the refusal that follows is
    // due to the unfinished deal and not to a missed grab.
    ASSERT_EQ(player.RectOf("deck:a").Center(), place);
    player.DragTo("deck:a", FreeLeft);
    EXPECT_EQ(player.Equation(), "x = b");
    EXPECT_EQ(player.Deck(), "a + c + d + e");
}

} // namespace
} // namespace Glimmerax::Tests
