/*
 * Reads an equation by recursive descent and computes it on the way, one method for each level of
 * precedence: sum, quotient, product, factor. For() draws random letters and solves for the
 * balance, and IsEquivalent() then evaluates a later line with that solution and with values that
 * do not solve the level.
 */
#include "tests/rules/random/oracle.h"

#include <random>

namespace Glimmerax::Tests {

namespace {

using Number = std::uint64_t;
constexpr Number Prime = (Number{1} << 61) - 1;

Number Plus(Number a, Number b)
{
    // Both numbers are below 2^61, so the sum fits into 64 bits.
    return (a + b) % Prime;
}

Number Negative(Number a)
{
    // The outer remainder turns Prime - 0 back into 0. Each residue thus has one form, which the
    // comparisons with 0 rely on.
    return (Prime - a) % Prime;
}

Number Times(Number a, Number b)
{
    // The product can have 122 bits, hence the wider type.
    return static_cast<Number>(static_cast<__uint128_t>(a) * b % Prime);
}

/// By Fermat's little theorem.
Number Inverse(Number a)
{
    Number result = 1;
    // Squares a while it reads the exponent bit by bit: for an exponent of 5, binary 101, it would
    // multiply a by a^4. Zero has no inverse and comes out as 0, so callers must rule it out.
    for (Number exponent = Prime - 2; exponent > 0; exponent /= 2, a = Times(a, a)) {
        if (exponent % 2 == 1)
            result = Times(result, a);
    }
    return result;
}

// Good for one reading, since it eats its text. An error only clears m_isSound and the reading
// goes on, so the number counts only if the flag survives. The values are held by reference and
// must outlive it.
class Evaluator {
public:
    Evaluator(std::string_view text, const std::array<Number, 26>& values) : m_rest(text), m_values(values) {}

    std::optional<Number> Difference()
    {
        const Number left = Sum();
        m_isSound &= Take(" = ");
        const Number right = Sum();
        return m_isSound && m_rest.empty() ? std::optional{Plus(left, Negative(right))} : std::nullopt;
    }

private:
    bool Take(std::string_view token)
    {
        if (!m_rest.starts_with(token))
            return false;
        m_rest.remove_prefix(token.size());
        return true;
    }

    Number Sum()
    {
        // A minus followed by a space negates the whole quotient; one without a space is left to
        // Factor() and binds to a single factor.
        Number sum = Take("- ") ? Negative(Quotient()) : Quotient();
        while (true) {
            if (Take(" + "))
                sum = Plus(sum, Quotient());
            else if (Take(" - "))
                sum = Plus(sum, Negative(Quotient()));
            else
                return sum;
        }
    }

    Number Quotient()
    {
        const Number above = Product();
        if (!Take("/"))
            return above;
        const Number below = Product();
        // The computation goes on with an inverse of 0, but Difference() then returns nothing.
        m_isSound &= below != 0;
        return Times(above, Inverse(below));
    }

    Number Product()
    {
        Number product = Factor();
        while (Take("*"))
            product = Times(product, Factor());
        return product;
    }

    Number Factor()
    {
        if (Take("-"))
            return Negative(Factor());
        if (Take("(")) {
            const Number sum = Sum();
            m_isSound &= Take(")");
            return sum;
        }
        const char symbol = m_rest.empty() ? ' ' : m_rest.front();
        const bool isDigit = symbol >= '0' && symbol <= '9';
        // A ? or a # ends up here. Nothing is consumed, so the text left over stops the loops
        // above.
        if (!isDigit && (symbol < 'a' || symbol > 'z')) {
            m_isSound = false;
            return 0;
        }
        m_rest.remove_prefix(1);
        return isDigit ? static_cast<Number>(symbol - '0') : m_values.at(symbol - 'a');
    }

    std::string_view m_rest;
    const std::array<Number, 26>& m_values;
    bool m_isSound = true;
};

} // namespace

std::optional<Oracle> Oracle::For(std::string_view equation, std::uint64_t seed)
{
    Oracle oracle;
    std::mt19937_64 random{seed};
    // Between 1 and Prime - 1, so no letter is 0.
    for (Number& value : oracle.m_solution)
        value = 1 + random() % (Prime - 1);
    // Copied before the balance is solved for, so it keeps a random balance that will almost
    // surely not fit.
    oracle.m_noSolution = oracle.m_solution;

    // The difference is linear in the balance, so two of its values give the root.
    Number& balance = oracle.m_solution.at(Balance - 'a');
    balance = 0;
    const auto atZero = Difference(equation, oracle.m_solution);
    balance = 1;
    const auto atOne = Difference(equation, oracle.m_solution);
    if (!atZero || !atOne || *atZero == 0)
        return std::nullopt;
    // With d0 and d1 for the two differences, the root is d0 / (d0 - d1). For x = j with x = 5, d0
    // is 5 and d1 is 4, so j becomes 5.
    balance = Times(*atZero, Inverse(Plus(*atZero, Negative(*atOne))));
    return oracle;
}

bool Oracle::IsEquivalent(std::string_view equation) const
{
    // A line that cannot be evaluated fails on both counts: an empty optional does not equal 0,
    // and value_or makes it count as no difference.
    return Difference(equation, m_solution) == 0 && Difference(equation, m_noSolution).value_or(0) != 0;
}

std::optional<std::uint64_t> Oracle::Difference(std::string_view equation, const Values& values)
{
    return Evaluator{equation, values}.Difference();
}

} // namespace Glimmerax::Tests
