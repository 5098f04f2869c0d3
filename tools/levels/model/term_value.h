#pragma once

#include "levels/model/equation.h"

namespace Glimmerax::Levels {

/// An exact number, in lowest terms and with a positive denominator.
struct Fraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    static Fraction Of(std::int64_t numerator, std::int64_t denominator);

    bool IsZero() const { return numerator == 0; }
    Fraction operator-() const { return {-numerator, denominator}; }
    Fraction operator+(const Fraction& other) const;
    Fraction operator/(const Fraction& other) const;
};

/// The power of the box, then of each letter. Like terms have equal powers.
using Powers = std::array<int, LetterCount + 1>;

constexpr std::size_t BoxPower = 0;

/// What a term is worth, however it is written.
struct TermValue {
    Fraction coefficient;
    Powers powers{};

    explicit TermValue(const Term& term);
};

} // namespace Glimmerax::Levels
