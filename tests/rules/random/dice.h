#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace Glimmerax::Tests {

/// Random choices that are the same for a seed with any standard library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : m_random(seed) {}

    std::uint64_t Next() { return m_random(); }
    /// Both ends included.
    int Between(int low, int high)
    {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Percent(int chance) { return Between(1, 100) <= chance; }

    template <typename Range>
    auto OneOf(const Range& choices)
    {
        return choices[Next() % std::size(choices)];
    }

private:
    std::mt19937_64 m_random;
};

} // namespace Glimmerax::Tests
