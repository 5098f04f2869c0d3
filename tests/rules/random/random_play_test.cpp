/*
 * Tests the oracle on known lines first, then lets random players loose, one for each seed, and
 * sums up their work in one tally.
 */
#include "tests/rules/random/random_player.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace Glimmerax::Tests {
namespace {

long Setting(const char* name, long usual)
{
    const char* text = std::getenv(name);
    // Text that is no number counts as 0.
    return text ? std::atol(text) : usual;
}

TEST(Oracle, TellsSoundStepsFromUnsoundOnes)
{
    const auto oracle = Oracle::For("2*x/a - b*(x + -1) = j", 1);
    ASSERT_TRUE(oracle);
    // The level's line times a, with the bracket multiplied out and the factors reordered.
    EXPECT_TRUE(oracle->IsEquivalent("x*2 + -b*a*x + b*a = a*j"));
    // In turn: a flipped sign, one side multiplied alone, both sides turned to 0, a side lost to
    // 0, an unreadable card and an empty side.
    for (const char* unsound : {"2*x/a + b*(x + -1) = j", "2*x/a - b*(x + -1) = j*a", "0*x = 0*j", "2*x/a*0 = j",
                                "2*x/a - b*(x + -1) = j*?", " = j"})
        EXPECT_FALSE(oracle->IsEquivalent(unsound)) << unsound;
    EXPECT_FALSE(Oracle::For("x/(a + -a) = j", 1));
}

// For a long run, set the three variables below, and use a release build.
TEST(RandomPlay, NoGestureMakesTheAlgebraWrong)
{
    const long firstSeed = Setting("GLIMMERAX_FIRST_SEED", 1);
    const long seedCount = Setting("GLIMMERAX_SEEDS", 12);
    const auto gesturesPerSeed = static_cast<int>(Setting("GLIMMERAX_GESTURES_PER_SEED", 150));

    RandomPlayer::Tally tally;
    // A failure ends the play of its seed only; the next one still runs.
    for (long seed = firstSeed; seed < firstSeed + seedCount; ++seed)
        EXPECT_NO_THROW(RandomPlayer(static_cast<std::uint64_t>(seed), tally).Play(gesturesPerSeed));

    fmt::print("{} gestures in {} levels and {} frames; {} lines checked, {} undos\n{}\n", tally.gestures, tally.levels,
               tally.frames, tally.linesChecked, tally.undos, tally.movesByRule);
    // All but flipping a deck card and moving a term change the equation.
    EXPECT_EQ(tally.movesByRule.size(), 12U);
}

} // namespace
} // namespace Glimmerax::Tests
