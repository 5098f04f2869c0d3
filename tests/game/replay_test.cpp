/*
 * Replays a proved solution of one practice level against the game's assets, then spoils it in two
 * ways and expects a LevelError naming each failure.
 */
#include "levels/commands.h"
#include "levels/course/level_error.h"
#include "replay/replay.h"

#include <gmock/gmock.h>

namespace Glimmerax::Autoplay {
namespace {

using namespace Levels;

TEST(Replay, AcceptsOnlyASolutionThatEarnsThreeStarsInTheGame)
{
    const Course course = ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const auto& entry = *std::ranges::find(course.entries, "LevelPractice/Chapter2/30", &CourseEntry::name);
    Solution solution = Prove(*entry.level);
    // Captures solution by reference, so each change made to it below reaches the next replay.
    const auto replay = [&] { ReplayLevel(GLIMMERAX_LEVELS_ASSETS, entry, solution); };
    const auto failsWith = [](const char* text) {
        return testing::ThrowsMessage<LevelError>(testing::HasSubstr(text));
    };

    EXPECT_NO_THROW(replay());
    ++solution.count;
    EXPECT_THAT(replay, failsWith("stars in"));
    solution.moves.pop_back();
    EXPECT_THAT(replay, failsWith("on the large 4:3 screen: the score panel"));
}

} // namespace
} // namespace Glimmerax::Autoplay
