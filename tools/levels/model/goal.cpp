/*
 * Decides when an equation counts as answered and how well the answer is written. AnswerSide picks
 * the side to judge, and the two other checks then work on that side alone. Both go through
 * TermValue, so they compare what terms are worth as well as the cards they show.
 */
#include "levels/model/goal.h"

#include "levels/model/term_value.h"

#include <numeric>
#include <set>
#include <tuple>

namespace Glimmerax::Levels {
namespace {

bool HasSpareNumber(const Term& term, Row row)
{
    const auto& cards = term[row];
    // In 1/a the 1 is the only card above and has to stay, but in 1·a or a/1 it can go.
    const bool mayBeUnit = row == Row::Above && cards.size() == 1;
    return std::ranges::count_if(cards, [](Card card) { return card.IsNumber(); }) > 1 ||
           (!mayBeUnit && std::ranges::any_of(cards, &Card::IsUnit));
}

bool HasCommonFactor(const Term& term)
{
    // Signs play no part here: 4 over -6 shares the factor 2, and a over -a shares a.
    for (const Card above : term.Above())
        for (const Card below : term.Below())
            if (above.IsNumber() && below.IsNumber() ? std::gcd(above.index, below.index) > 1
                                                     : above.FaceUp() == below.FaceUp())
                return true;
    return false;
}

/// The game lets a minus sign stand on any card of a product, but it counts a -1 differently from a 1.
auto ComparedForm(const Term& term)
{
    Term faceUp;
    for (const Row row : Rows)
        for (const Card card : term[row])
            faceUp.Add(row, card.FaceUp());
    return std::tuple{faceUp, TermValue{term}.coefficient.numerator < 0, term.Has(Row::Above, Card::Number(-1))};
}

} // namespace

std::optional<Side> AnswerSide(const Equation& equation)
{
    for (const Side side : Sides) {
        const Sum& sum = equation[side];
        if (sum.size() == 1 && sum.front().Is(Card::Box()) && Count(equation[Opposite(side)], Card::Box()) == 0)
            return Opposite(side);
    }
    return std::nullopt;
}

bool IsFullySimplified(const Sum& answer)
{
    // A lone 0 has to pass here, because the IsZero test below turns down every zero term.
    if (answer == Sum{Term{Card::Number(0)}})
        return true;
    std::set<Powers> seen;
    return std::ranges::none_of(answer, [&](const Term& term) {
        // Inserting fails when an earlier term had the same powers, so 2a + 3a stops at the second
        // term.
        const bool hasLikeTerm = !seen.insert(TermValue{term}.powers).second;
        return hasLikeTerm || term.IsZero() || HasCommonFactor(term) || HasSpareNumber(term, Row::Above) ||
               HasSpareNumber(term, Row::Below);
    });
}

bool Matches(const Sum& answer, const Sum& bestSolution)
{
    return std::ranges::is_permutation(answer, bestSolution, {}, ComparedForm, ComparedForm);
}

} // namespace Glimmerax::Levels
