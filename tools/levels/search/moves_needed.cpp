#include "levels/search/moves_needed.h"

#include "levels/model/term_value.h"

#include <climits>
#include <cstdlib>

namespace Glimmerax::Levels {
namespace {

/// All the terms, of both sides, that have the same letters.
struct LikeTerms {
    Powers powers{};
    Fraction left = {};
    Fraction right = {};
    std::vector<const Term*> terms = {};

    const Fraction& On(Side side) const { return side == Side::Left ? left : right; }
    Fraction Surplus(Side side) const { return On(side) + -On(Opposite(side)); }
    /// They do not cancel out, so one of them is part of the final equation.
    bool Stay() const { return !Surplus(Side::Left).IsZero(); }
};

std::vector<LikeTerms> GroupLikeTerms(const Equation& equation)
{
    std::vector<LikeTerms> groups;
    for (const Side side : Sides) {
        for (const Term& term : equation[side]) {
            if (term.IsZero())
                continue;
            const TermValue value{term};
            auto group = std::ranges::find(groups, value.powers, &LikeTerms::powers);
            if (group == groups.end())
                group = groups.insert(group, {.powers = value.powers});
            Fraction& total = side == Side::Left ? group->left : group->right;
            total = total + value.coefficient;
            group->terms.push_back(&term);
        }
    }
    return groups;
}

/// The group that becomes the box: all others that stay must have one power of the box less.
const LikeTerms* FindBoxGroup(const std::vector<LikeTerms>& groups)
{
    const auto it = std::ranges::find_if(groups, [&](const LikeTerms& box) {
        return box.Stay() && std::ranges::all_of(groups, [&](const LikeTerms& other) {
                   return &other == &box || !other.Stay() || other.powers[BoxPower] == box.powers[BoxPower] - 1;
               });
    });
    return it == groups.end() ? nullptr : &*it;
}

/// What it takes to leave the box alone on one given side.
class Plan {
public:
    Plan(const LikeTerms& box, Side boxSide) : m_box(box), m_boxSide(boxSide), m_coefficient(box.Surplus(boxSide))
    {
        std::ranges::transform(box.powers, m_multiplier.begin(), std::negate{});
        ++m_multiplier[BoxPower];
    }

    bool MustAddTo(const LikeTerms& group) const
    {
        return !group.On(&group == &m_box ? Opposite(m_boxSide) : m_boxSide).IsZero();
    }

    int MultiplicationsAndDivisions() const
    {
        int moves = (std::abs(m_coefficient.numerator) != 1) + (m_coefficient.denominator != 1);
        for (const int power : m_multiplier)
            moves += std::abs(power);
        // Any of those cards can carry a minus sign along.
        return moves == 0 && m_coefficient.numerator < 0 ? 1 : moves;
    }

    /// The cancellations, and the last 1 that they leave, of whichever term of the group needs fewest.
    int Tidying(const LikeTerms& group, const RuleSet& rules) const
    {
        // Gathering like terms can swallow a number, and leave the bare card that was added to the other side.
        const bool mustLoseNumber =
            EndsWithoutNumberAbove(group) && !(rules.Has(Rule::NAaddNAToNA) && MustAddTo(group));
        int fewest = INT_MAX;
        for (const Term* term : group.terms) {
            const int cancellations = LettersToCancel(*term, group.powers) + MustCancelNumber(*term, group);
            const bool hasNumber = cancellations > 0 || term->Above().front().IsNumber();
            fewest = std::min(fewest, cancellations + (mustLoseNumber && hasNumber));
        }
        return fewest;
    }

private:
    int LettersAboveAtEnd(const Powers& powers) const
    {
        int count = 0;
        for (std::size_t letter = 0; letter < powers.size(); ++letter)
            count += std::max(powers[letter] + m_multiplier[letter], 0);
        return count;
    }

    int LettersToCancel(const Term& term, const Powers& powers) const
    {
        auto above = static_cast<int>(std::ranges::count_if(term.Above(), [](Card card) { return !card.IsNumber(); }));
        for (const int power : m_multiplier)
            above += std::max(power, 0);
        return above - LettersAboveAtEnd(powers);
    }

    Fraction CoefficientAtEnd(const LikeTerms& group) const { return group.Surplus(m_boxSide) / m_coefficient; }

    bool MustCancelNumber(const Term& term, const LikeTerms& group) const
    {
        const auto isProperNumber = [](Card card) { return card.IsNumber() && !card.IsUnit(); };
        const bool getsNumberBelow = std::abs(m_coefficient.numerator) != 1;
        return CoefficientAtEnd(group).denominator == 1 &&
               (getsNumberBelow || std::ranges::any_of(term.Below(), isProperNumber));
    }

    bool EndsWithoutNumberAbove(const LikeTerms& group) const
    {
        return LettersAboveAtEnd(group.powers) > 0 && std::abs(CoefficientAtEnd(group).numerator) == 1;
    }

    const LikeTerms& m_box;
    Side m_boxSide;
    Fraction m_coefficient;
    /// The letters that both sides must still be multiplied by.
    Powers m_multiplier{};
};

} // namespace

std::optional<int> MovesNeeded(const Equation& equation, const RuleSet& rules)
{
    const std::vector<LikeTerms> groups = GroupLikeTerms(equation);
    const LikeTerms* box = FindBoxGroup(groups);
    if (!box)
        return std::nullopt;

    // A move takes one term away at most; an addition is a move and brings two more.
    constexpr int MovesPerAddition = 3;
    const auto terms = static_cast<int>(equation.left.size() + equation.right.size());
    const int termsAtEnd = std::max(2, static_cast<int>(std::ranges::count_if(groups, &LikeTerms::Stay)));

    int fewest = INT_MAX;
    for (const Side boxSide : Sides) {
        const Plan plan{*box, boxSide};
        int moves = terms - termsAtEnd + plan.MultiplicationsAndDivisions();
        for (const LikeTerms& group : groups)
            moves += (plan.MustAddTo(group) ? MovesPerAddition : 0) + (group.Stay() ? plan.Tidying(group, rules) : 0);
        fewest = std::min(fewest, moves);
    }
    return fewest;
}

} // namespace Glimmerax::Levels
