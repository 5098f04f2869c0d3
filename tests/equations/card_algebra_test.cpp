/*
 * Builds cards from short texts, runs tree and algebra operations on them and compares the printed
 * result. In the texts Key stands for x, N2 for the number 2 and C1 for a, while add, mult and div
 * nest groups. The operations change the cards in place, so each case builds its own. The tests
 * cover parent links, clones, comparison up to sign, and simplification.
 */
#include "equations/cards/card_func.h"
#include "tests/equations/card_fixture.h"

namespace Glimmerax::Algebra::Core {
namespace {

using Compared = Card::ComparedAbsoluteValue;
using CardTree = CardTest;
using CardAlgebra = CardTest;

TEST_F(CardTree, KnowsWhereACardHangs)
{
    const auto line = Line("add(mult(N2;Key))", "add(C1)");
    const CardPtr term = line->m_LeftSide->Get(0);
    const CardPtr box = As<CardGroup>(term)->Get(1);

    // Counts box itself, the product, the sum and the line.
    EXPECT_EQ(box->CountLevel(), 4);
    // A positive number climbs that many steps, -1 goes to the top, and a kind finds the ancestor
    // of that kind.
    EXPECT_EQ(box->GetParent(1), term);
    EXPECT_EQ(box->GetParent(-1), line);
    EXPECT_EQ(box->GetParent(CardKind::Add), line->m_LeftSide);

    // The capsule takes the place of box in its group until Destroy puts box back; a clone made
    // meanwhile prints as if it were not there.
    const auto capsule = CardCapsule::Wrap(box);
    EXPECT_EQ(As<CardGroup>(term)->Get(1), capsule);
    EXPECT_EQ(Show(term->Clone()), "[2 * x]");
    capsule->Destroy();
    EXPECT_EQ(As<CardGroup>(term)->Get(1), box);
}

TEST_F(CardTree, ACloneIsEqualButIndependent)
{
    const auto line = Line("add(mult(N2;Key);C1)", "add(N0)");
    line->SetPhantom(true);
    const auto clone = line->CloneLine();
    EXPECT_TRUE(clone->IsIdentical(*line));
    // The phantom mark is not copied, and the comparison above does not count it as a difference.
    EXPECT_FALSE(clone->m_LeftSide->Get(1)->isPhantom);

    clone->m_RightSide->Get(0)->Turn();
    EXPECT_TRUE(clone->IsIdentical(*line)) << "a turned 0 is still 0";
    clone->m_LeftSide->Get(1)->Turn();
    EXPECT_EQ(Show(clone->m_LeftSide), "([2 * x] + -a)");
    EXPECT_EQ(Show(line->m_LeftSide), "([2 * x] + a)");
    EXPECT_FALSE(clone->IsIdentical(*line));
}

TEST_F(CardAlgebra, ComparesCardsUpToSign)
{
    // Order of factors does not matter and minus signs cancel in pairs, so -a * -x equals x * a.
    // The two sides are not interchangeable: mult(N1;Key) against Key is SameSign, but
    // DifferentValue the other way round. Sums differ even from an equal sum, so DifferentValue
    // does not prove that the values differ.
    const struct {
        const char* one;
        const char* other;
        Compared expected;
    } cases[] = {
        {"Key", "-Key", Compared::OppositeSign},
        {"Key", "-KeyL", Compared::DifferentValue},
        {"Key", "mult(-N1;Key)", Compared::OppositeSign},
        {"Key", "mult(N1;Key)", Compared::DifferentValue},
        {"mult(N1;Key)", "Key", Compared::SameSign},
        {"mult(N2;Key)", "Key", Compared::DifferentValue},
        {"mult(N2;Key)", "mult(Key;N2)", Compared::SameSign},
        {"mult(-N1;N2;Key)", "mult(N2;Key)", Compared::OppositeSign},
        {"mult(-C1;-Key)", "mult(Key;C1)", Compared::SameSign},
        {"mult(Key;Key)", "mult(Key;Key)", Compared::SameSign},
        {"mult(Key;Key;C1)", "mult(Key;C1)", Compared::DifferentValue},
        {"div(Key;N2)", "mult(Key;N2)", Compared::DifferentValue},
        {"add(C1;C2)", "add(C1;C2)", Compared::DifferentValue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Make(c.one)->CompareAbsoluteValue(*Make(c.other)), c.expected) << c.one << " against " << c.other;
}

TEST_F(CardAlgebra, SimplificationBringsASideToItsCanonicalShape)
{
    // Nested sums dissolve into the outer one and pass on their minus: a - (b - c * e) becomes a -
    // b + c * e. Groups with a single member give way to that member.
    const std::pair<const char*, const char*> cases[] = {
        {"add(C1;add(C2;-mult(C3;C5));C4)", "(a + d + b - [c * e])"},
        {"add(C1;-add(C2;-mult(C3;C5)))", "(a - b + [c * e])"},
        {"add(mult(Key))", "(x)"},
        {"add(C1;-mult(Key))", "(a - x)"},
        {"add(mult(Key;mult(C1;C2)))", "([x * a * b])"},
        {"add(mult(div(N2;Key);C1))", "([a * 2 / x])"},
        {"add(mult(C1;add(add(mult(Key);C2))))", "([a * (x + b)])"},
        {"add(mult(C1;add(mult(add(Key)))))", "([a * x])"},
    };
    for (const auto& [text, canonical] : cases) {
        const auto side = Make<CardGroupAdd>(text);
        CardFunc::SimplifyAddAdd(side);
        CardFunc::DoAllSimplificationRecursive(*side);
        EXPECT_EQ(Show(side), canonical) << text;
        // A second run must find nothing to change; a result of true here would mean that the
        // first had stopped too early.
        EXPECT_FALSE(CardFunc::DoAllSimplificationRecursive(*side)) << text;
    }
}

TEST_F(CardAlgebra, GroupOperationsKeepOrNegateTheValue)
{
    // Every row but the last two keeps the value: 2 + x - 5 becomes x - 3 or -3 + x, depending on
    // where the operation leaves the number. Cancelled numbers leave a 0 or a 1 behind, which
    // AddRemoveZero and MultRemoveOne take away as separate steps. The 1 that is a term of a sum
    // has to stay. Negate turns each term, adding a factor -1 where a product has no number, and
    // Invert swaps what is multiplied and divided.
    const struct {
        const char* text;
        void (*operation)(const CardPtr&);
        const char* after;
    } cases[] = {
        {"add(N2;Key;-N5)", [](const CardPtr& c) { c->ComputeNumbers(); }, "(x - 3)"},
        {"add(N2;mult(N2;Key;-N3);-N2)", [](const CardPtr& c) { c->ComputeNumbers(); }, "([x * -6])"},
        {"add(N2;Key;-N5)", [](const CardPtr& c) { CardFunc::SimplifyAddNum(c); }, "(-3 + x)"},
        {"add(N3;Key;-N3)", [](const CardPtr& c) { c->SimplifyIdenticalNumbersInAdd(); }, "(0 + x)"},
        {"add(div(mult(N2;Key);N2))", [](const CardPtr& c) { c->SimplifyIdenticalNumbersInMult(); }, "([1 * x])"},
        {"add(N0;mult(Key;add(N0;C1)))", [](const CardPtr& c) { c->AddRemoveZero(); }, "([x * (a)])"},
        {"add(N1;div(mult(N1;Key);N1))", [](const CardPtr& c) { c->MultRemoveOne(); }, "(1 + [x])"},
        {"add(N3;Key;mult(N2;C1))", [](const CardPtr& c) { c->Negate(); }, "(-3 + [-1 * x] + [-2 * a])"},
        {"div(C1;C2)", [](const CardPtr& c) { c->Invert(); }, "[ / a * b]"},
    };
    for (const auto& c : cases) {
        const CardPtr card = Make(c.text);
        c.operation(card);
        EXPECT_EQ(Show(card), c.after) << c.text;
    }
}

} // namespace
} // namespace Glimmerax::Algebra::Core
