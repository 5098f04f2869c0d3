/*
 * Reduces a term to an exact coefficient and a power for each letter, so that differently written
 * terms can be compared.
 */
#include "levels/model/term_value.h"

#include <numeric>

namespace Glimmerax::Levels {

Fraction Fraction::Of(std::int64_t numerator, std::int64_t denominator)
{
    // The divisor takes the denominator's sign, which moves any minus to the top: 6/-4 is divided
    // by -2 and gives -3/2.
    const std::int64_t divisor = std::gcd(numerator, denominator) * (denominator < 0 ? -1 : 1);
    return {numerator / divisor, denominator / divisor};
}

Fraction Fraction::operator+(const Fraction& other) const
{
    return Of(numerator * other.denominator + other.numerator * denominator, denominator * other.denominator);
}

Fraction Fraction::operator/(const Fraction& other) const
{
    return Of(numerator * other.denominator, denominator * other.numerator);
}

TermValue::TermValue(const Term& term)
{
    const auto multiply = [&](const std::vector<Card>& row, int power) {
        std::int64_t product = 1;
        for (const Card card : row) {
            if (card.IsNumber()) {
                product *= card.Value();
            } else {
                product *= card.negative ? -1 : 1;
                powers[card.index] += power;
            }
        }
        return product;
    };
    // Both calls add to the same powers, so their order does not matter: a·a/b gives 2 for a and
    // -1 for b.
    coefficient = Fraction::Of(multiply(term.Above(), 1), multiply(term.Below(), -1));
}

} // namespace Glimmerax::Levels
