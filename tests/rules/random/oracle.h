#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Glimmerax::Tests {

/// Judges equations from their text alone, sharing no code with the game.
///
/// It computes exactly, in the field of whole numbers modulo the prime 2^61 − 1, with huge random values for the
/// letters: every law of algebra holds there, nothing overflows, and a false equation passes with a chance of about
/// 10^−17.
class Oracle {
public:
    /// The letter whose value is chosen so that the level's equation holds. It must be one whole term of a side.
    static constexpr char Balance = 'j';

    /// Nothing for an equation that divides by zero, or in which the balance would be zero.
    static std::optional<Oracle> For(std::string_view equation, std::uint64_t seed);

    /// Whether the equation holds for the level's values, and still fails for others: 0 = 0 has lost the puzzle.
    bool IsEquivalent(std::string_view equation) const;

private:
    using Values = std::array<std::uint64_t, 26>;

    /// The left side less the right side; nothing for malformed text or a division by zero.
    static std::optional<std::uint64_t> Difference(std::string_view equation, const Values& values);

    Values m_solution{};
    Values m_noSolution{};
};

} // namespace Glimmerax::Tests
