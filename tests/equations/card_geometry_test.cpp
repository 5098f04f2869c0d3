/*
 * Checks where cards draw themselves, which card a point hits, where drop slots lie and how a
 * board half is laid out. The helpers place a card, draw it and read picture names back from the
 * runtime's shared draw list; the tests then ask the drawn card for its rectangles. A card
 * measures 72 by 72 here and the rows of a fraction lie 12 apart, which gives most of the expected
 * numbers.
 */
#include "equations/board.h"
#include "equations/card_line_list.h"
#include "equations/layout/display_manager.h"
#include "equations/screen/geometry_utility.h"
#include "tests/equations/card_fixture.h"

#include <gmock/gmock.h>

namespace Glimmerax::Algebra::Core {
namespace {

using testing::ElementsAre;

class CardGeometry : public CardTest {
protected:
    /// Draws the card with its top left corner there, and returns the paths of the pictures drawn.
    static std::vector<std::string> Draw(Card& card, Vector2 position)
    {
        card.SetLocalPos(position);
        return PicturesOf([&] { card.DrawCard({0, 0}, {1, 1}); });
    }

    static std::vector<std::string> PicturesOf(const std::function<void()>& draw)
    {
        auto& drawList = Engine::Runtime::Current().drawList;
        // The list belongs to the whole runtime, so pictures of an earlier draw would otherwise be
        // reported too.
        drawList.clear();
        draw();
        std::vector<std::string> names;
        for (const auto& item : drawList) {
            if (const Picture* picture = item.GetPicture())
                names.push_back(picture->file.stem());
        }
        return names;
    }

    /// Lays the side out from these positions, and returns where its terms end up.
    static std::vector<Rect> LayOut(CardGroup& side, const std::vector<Vector2>& positions, const Rect& half)
    {
        for (int index = 0; index < side.Count(); ++index)
            Draw(*side.Get(index), positions.at(static_cast<std::size_t>(index)));
        DisplayManager layout;
        layout.SetBoardAndEquation(half, side);
        layout.ComputeDisplay(true);
        // The placements are applied by hand and drawn once more, so that the rectangles returned
        // are the new ones.
        for (const auto& [card, position, scale] : layout.GetPlacements()) {
            card->localScale = scale;
            Draw(*card, position);
        }
        return side.GetLRectVisible();
    }

    Board board;
};

TEST_F(CardGeometry, AFractionCentresItsNarrowerRowAndDrawsShadowsUnderAllFaces)
{
    const auto fraction = Make<CardGroupMult>("div(mult(N2;C1);C2)");
    // All three pairs of shadows come before the first face. The upper row is 2 * 72 = 144 wide,
    // so the denominator starts at 100 + (144 - 72) / 2 = 136, and at 200 + 72 + 12 = 284 from the
    // top.
    EXPECT_THAT(Draw(*fraction, {100, 200}),
                ElementsAre("carteOmbr1", "carteOmbr2", "carteOmbr1", "carteOmbr2", "carteOmbr1", "carteOmbr2", "C2",
                            "C1", "2", "PntMult", "BarreLeft", "BarreRight", "BarreMiddle"));
    EXPECT_THAT(fraction->GetLRectVisible(),
                ElementsAre(Rect{100, 200, 72, 72}, Rect{172, 200, 72, 72}, Rect{136, 284, 72, 72}));
    EXPECT_EQ(fraction->GetVisibleCardRect(), (Rect{100, 200, 144, 156}));
}

TEST_F(CardGeometry, AnInvisibleMarkerStillShowsItsHaloAndKnowsItsPlace)
{
    const auto marker = Make<CardElementNumber>("N1");
    marker->m_Color.a = 0;
    marker->showShadow = false;
    marker->isSnapPossible = marker->isSnapSelected = true;
    EXPECT_THAT(Draw(*marker, {10, 20}), ElementsAre("halo2"));
    EXPECT_EQ(marker->GetVisibleCardRect(), (Rect{10, 20, 72, 72}));
}

TEST_F(CardGeometry, APointFindsTheNearestFactorOrElseTheProduct)
{
    const auto fraction = Make<CardGroupMult>("div(mult(N2;C1);C2)");
    Draw(*fraction, {100, 200});
    const auto nearest = [&](Vector2 point) {
        float distance = 36;
        const CardPtr card = fraction->FindNearestCardAtPos(distance, point);
        return card ? Show(card) : "none";
    };
    // The reach is 36. At y 380 both b and the whole product end 24 above the point, and the
    // factor wins; at y 278 the point is 6 from either row but inside the product; at y 400 the
    // distance is 44, out of reach.
    EXPECT_EQ(nearest({110, 210}), "2");
    EXPECT_EQ(nearest({172, 210}), "a") << "the later of two equally near cards";
    EXPECT_EQ(nearest({170, 380}), "b");
    EXPECT_EQ(nearest({170, 278}), "[2 * a / b]");
    EXPECT_EQ(nearest({170, 400}), "none");
    // The card a ends at 172 + 72 = 244, so a point there is already outside.
    EXPECT_FALSE(fraction->FindCardAtPos({244, 210}, 1)) << "a picture's margin is not part of the card";
}

TEST_F(CardGeometry, OnAWideScreenAFractionStillHoldsItsDenominator)
{
    Engine::Runtime::Current().screenSize = {2340, 1080};
    const auto fraction = Make<CardGroupMult>("div(C1;C2)");
    Draw(*fraction, {100, 200});
    float distance = 0;
    const Rect denominator = fraction->Get(1)->GetVisibleCardRect();
    EXPECT_EQ(fraction->FindNearestCardAtPos(distance, {130, denominator.Bottom() - 1}), fraction->Get(1));
}

TEST_F(CardGeometry, EveryRowOfAProductHasDropSlots)
{
    const auto product = Make<CardGroupMult>("div(mult(N2;C1);C2)");
    Draw(*product, {100, 200});
    product->ComputeLRectInter();
    // Two factors have three slots, each 72 wide and centred on a card's edge: 100 - 36, 172 - 36
    // and 244 - 36.
    EXPECT_THAT(product->m_LRInter[0],
                ElementsAre(Rect{64, 200, 72, 84}, Rect{136, 200, 72, 84}, Rect{208, 200, 72, 72}));
    // The index counts through the whole product, so the first slot of the lower row comes after
    // the two factors above.
    EXPECT_EQ(product->FindRectInter(1, product->m_LRInter[1].front()), 2);
    EXPECT_FALSE(product->InterIsOnBorder(0, product->m_LRInter[0][1]));

    // An empty row still offers one slot. Below two factors it inserts at 2, after both; once
    // Invert has moved them down, the empty upper row inserts at 0, before them.
    for (const int emptyRow : {1, 0}) {
        const auto oneRow = Make<CardGroupMult>("mult(N2;C1)");
        if (emptyRow == 0)
            oneRow->Invert();
        Draw(*oneRow, {100, 200});
        oneRow->ComputeLRectInter();
        ASSERT_EQ(oneRow->m_LRInter[emptyRow].size(), 1U);
        EXPECT_EQ(oneRow->FindRectInter(emptyRow, oneRow->m_LRInter[emptyRow].front()), 2 * emptyRow);
    }
}

TEST_F(CardGeometry, InLineSignsFollowTheOrderOnScreen)
{
    const auto line = Line("add(C1T;-mult(C2T))", "add(KeyT)");
    line->m_LeftSide->Get(0)->SetLocalPos({100, 284});
    line->m_LeftSide->Get(1)->SetLocalPos({300, 284});
    board.Start(true);
    CardLineList history;
    history.Start(line);
    const auto draw = [&] { return PicturesOf([&] { history.DrawMainEqt(board); }); };

    EXPECT_THAT(draw(), ElementsAre("APos_t", "BPos_t", "CT05", "XPos_t", "egal_t2"));
    board.Start(false);
    EXPECT_THAT(draw(), ElementsAre("APos_t", "BPos_t", "XPos_t"));
}

TEST_F(CardGeometry, TheTextViewWritesAnEquationFromLeftToRight)
{
    const auto line = Line("add(mult(N2;add(Key;C1));-div(C2;N3))", "add(-N1)");
    line->m_LeftSide->CheckBrackets();
    auto& drawList = Engine::Runtime::Current().drawList;
    drawList.clear();
    line->DrawEquation({512, 100});

    // With the pictures gone, the list matches the labels one for one, so 8 is the numerator b and
    // 9 the denominator 3.
    std::erase_if(drawList, [](const auto& item) { return item.GetPicture() != nullptr; });
    EXPECT_THAT(session.Labels(), ElementsAre("2", "x", "(", "x", " + ", "a", ")", " - ", "b", "3", " = ", "-1"));
    EXPECT_GT(drawList[9].rect.y, drawList[8].rect.y) << "the denominator lies under the numerator";
    drawList.erase(drawList.begin() + 9);
    EXPECT_TRUE(std::ranges::is_sorted(drawList, {}, [](const auto& item) { return item.rect.x; }));
}

TEST_F(CardGeometry, TheLayoutSpreadsAHeapOverItsHalf)
{
    board.Start(false);
    const auto side = Make<CardGroupAdd>("add(C1;C2;mult(N2;Key);div(C3;C4);C5)");
    const auto rects = LayOut(*side, {{200, 300}, {200, 300}, {220, 280}, {430, 540}, {20, 20}}, board.board1);
    for (const Rect& rect : rects) {
        EXPECT_TRUE(board.IsInBoardLeft(rect));
        for (const Rect& other : rects) {
            // Touching edges count as apart. A card is told from itself by address, so two cards
            // at the same place still fail.
            const bool apart = rect.Right() <= other.x || other.Right() <= rect.x || rect.Bottom() <= other.y ||
                               other.Bottom() <= rect.y;
            EXPECT_TRUE(&rect == &other || apart);
        }
    }
}

TEST_F(CardGeometry, AnInLineSideHugsTheEqualSignAndShrinksToFit)
{
    board.Start(true);
    // The order on screen decides, not the order in the sum: N2 started further left and stays
    // there. Both move to one height, 60 apart: 250 + 72 + 60 = 382.
    EXPECT_THAT(LayOut(*Make<CardGroupAdd>("add(N1;N2)"), {{300, 0}, {100, 500}}, board.board1),
                ElementsAre(Rect{382, 284, 72, 72}, Rect{250, 284, 72, 72}));

    // At full size six terms would need 6 * 72 + 5 * 60 = 732, more than the 454 up to the right
    // edge found above, so they must shrink.
    const auto crowded = LayOut(*Make<CardGroupAdd>("add(N1;N2;N3;N4;N5;N6)"), std::vector<Vector2>(6), board.board1);
    EXPECT_LT(crowded.front().width, 72);
    EXPECT_TRUE(board.IsInBoardLeft(crowded.front()) && board.IsInBoardLeft(crowded.back()));
}

TEST_F(CardGeometry, TheFreestPlaceAvoidsCardsAndEdges)
{
    const Rect taken[] = {{0, 0, 250, 150}};
    // The free strip runs from 250 to 400; its middle, 325, is 75 away from the card and from the
    // three edges alike.
    EXPECT_EQ(DisplayManager::FindFurtherPosition(taken, {0, 0, 400, 150}), (Vector2{325, 75}));
    EXPECT_EQ(DisplayManager::FindFurtherPosition({}, {10, 10, 20, 100}), (Vector2{9, 10}));
}

TEST_F(CardGeometry, ABoardHalfHoldsWhatLiesWhollyInside)
{
    board.Start(false);
    EXPECT_TRUE(board.IsInBoardLeft(Vector2{39, 40}));
    EXPECT_FALSE(board.IsInBoard(Vector2{484, 300}));
    EXPECT_FALSE(board.IsInBoardLeft({99, 300}, 128));
    board.Start(true);
    EXPECT_TRUE(board.IsInBoardLeft(Vector2{484, 70}));
    EXPECT_FALSE(board.IsInBoardLeft(Vector2{484, 571}));
    // The mirrored left edge is 1024 - 100 - 128 = 796, and the 28 is added to it: 824.
    EXPECT_EQ(Board::GetMirrorRect({100, 50, 128, 128}, 28), (Rect{824, 50, 128, 128}));
}

} // namespace
} // namespace Glimmerax::Algebra::Core
