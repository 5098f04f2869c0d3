#pragma once

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

/// What the seeded random users share: how long a run lasts and which seeds it plays, from environment variables, so
/// that a short run in the checks and a long one by hand are the same test.
namespace Glimmerax::Testing::SeededRuns {

/// Hours of game time: the variable's value, or the given hours.
inline double Hours(const char* variable, double otherwise)
{
    const char* hours = std::getenv(variable);
    return hours ? std::atof(hours) : otherwise;
}

/// The seeds: the variable as "first,count", or that many from 1.
inline std::vector<unsigned> Seeds(const char* variable, unsigned count)
{
    unsigned first = 1;
    if (const char* seeds = std::getenv(variable))
        std::sscanf(seeds, "%u,%u", &first, &count);
    std::vector<unsigned> seeds(count);
    std::iota(seeds.begin(), seeds.end(), first);
    return seeds;
}

} // namespace Glimmerax::Testing::SeededRuns
