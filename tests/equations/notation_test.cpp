/*
 * Checks that card text is decoded into the right tree, that broken text throws, and that the
 * catalogue of card prototypes serves matching values and pictures. Trees are compared through the
 * fixture's readable form. The two suites share one fixture and differ only in name.
 */
#include "equations/notation/card_prototype_bank.h"
#include "tests/equations/card_fixture.h"

namespace Glimmerax::Algebra::Core {
namespace {

using CardType = CardPrototype::CardType;
using Notation = CardTest;
using Catalogue = CardTest;

TEST_F(Notation, ReadsSumsProductsAndQuotients)
{
    // A leaf takes a minus into itself, as in -3, while a group is subtracted. A quotient ignores
    // a third part and a finished card ignores trailing text, but a space before a name, a wrong
    // capital or a double minus yields the empty card.
    const std::pair<const char*, const char*> cases[] = {
        {"add(mult(N2;Key);-N3)", "([2 * x] + -3)"},
        {"add(N3;-mult(N2;Key))", "(3 - [2 * x])"},
        {"mult(-add(N1;N2);Key)", "[(1 + 2) * x]"},
        {"div(mult(C1;C2);div(C3;C4))", "[a * b / c * d]"},
        {"div(N1;N2;N3)", "[1 / 2]"},
        {"add(N1;N2)junk", "(1 + 2)"},
        {"-N0", "0"},
        {"add(N1; N2)", "(1 + ?)"},
        {"add()", "(?)"},
        {"", "?"},
        {"--N3", "?"},
        {"C11L", "?"},
        {"Add(N1)", "?"},
    };
    for (const auto& [text, tree] : cases)
        EXPECT_EQ(Show(Make(text)), tree) << text;
}

TEST_F(Notation, AMinusTurnsALeafButSubtractsAGroup)
{
    EXPECT_FALSE(CardDecoder::Decode(bank, "-add(Key;N1)").positive);

    const auto [card, positive] = CardDecoder::Decode(bank, "-KeyT");
    EXPECT_TRUE(positive);
    EXPECT_FALSE(card->isRecto);
    EXPECT_EQ(Exactly<CardElementString>(card)->Type(), CardType::Transparent);
    EXPECT_EQ(Exactly<CardElementNumber>(Make("-N4L"))->Value(), -4);
}

TEST_F(Notation, FailsCleanlyOnBrokenText)
{
    // 100000 nested sums must end in an exception, not in an exhausted stack.
    std::string deep;
    for (int level = 0; level < 100000; ++level)
        deep += "add(";
    deep += "N1" + std::string(100000, ')');
    bank.AddComplexCard({"Nut", "N1"});
    bank.AddComplexCard({"pear", "C1"});

    for (const std::string& text : {std::string{"add(N1;N2"}, {"div(N1)"}, {"Nut"}, {"pear"}, deep})
        EXPECT_THROW(Make(text), Engine::Exception) << text.substr(0, 20);
}

TEST_F(Catalogue, EveryCardHasBothFacesAndShowsTheSameSquare)
{
    // Checked first, because the loop below would test nothing on an empty table.
    ASSERT_EQ(CardPrototypeBank::Prototypes().size(), 70U);
    for (CardPrototype& prototype : CardPrototypeBank::Prototypes()) {
        for (const bool isRecto : {true, false}) {
            const Picture* picture = prototype.GetTexture(isRecto);
            ASSERT_TRUE(picture) << prototype.TexturePath(isRecto);
            // A picture may be larger than its card; the offset is the surplus, and 72 must
            // remain.
            EXPECT_EQ(picture->width - prototype.offsetX, 72) << prototype.name;
            EXPECT_EQ(picture->height - prototype.offsetY, 72) << prototype.name;
        }
    }
}

TEST_F(Catalogue, AnUnknownValueIsRefusedAndLeavesTheCardAsItWas)
{
    const auto nine = Make<CardElementNumber>("N9");
    try {
        nine->SetValue(10);
        FAIL();
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Card prototype 10 Pokemon not found");
    }
    // The failed call must leave value and text in step with each other.
    EXPECT_EQ(nine->Value(), 9);
    EXPECT_EQ(nine->Text(), "9");
    EXPECT_FALSE(CardPrototypeBank::FindTexture("add"));
}

TEST_F(Catalogue, TheBoxHoldsItsLastPictureUntilTheCycleRestarts)
{
    CardPrototype& box = CardPrototypeBank::FindCardPrototype("-x", CardType::Pokemon);
    session.RunFor(2.5);
    EXPECT_EQ(box.TexturePath(true), "Anims/animCarteCaisse/caisse_0013");
    // That makes 2.5 + 1.65 = 4.15 seconds in all; by then the cycle has begun again, and the
    // other face follows it.
    session.RunFor(1.65);
    EXPECT_EQ(box.TexturePath(false), "Anims/animCarteCaisse/caisseDos_0002");
}

} // namespace
} // namespace Glimmerax::Algebra::Core
