/*
 * Gives FramePace made-up points in time and checks when it says the next frame is due, so no test
 * has to sleep. Begin takes the moment a frame starts; End takes whether the window changed and
 * whether the game is paused.
 */
#include "platform/frame_pace.h"

#include <gmock/gmock.h>

namespace Glimmerax::Platform {
namespace {

using Clock = FramePace::Clock;
constexpr auto Frame = FramePace::FrameLength;

/// Runs frames on time, each changing the window or not, and gives the gaps between them.
struct PacedFrames {
    // The first frame is due half a frame after the loop starts.
    PacedFrames() { Run({true}); }

    std::vector<Clock::duration> Run(std::initializer_list<bool> changes)
    {
        std::vector<Clock::duration> gaps;
        for (const bool changed : changes) {
            pace.Begin(now);
            const Clock::time_point due = pace.End(changed, false);
            gaps.push_back(due - now);
            now = due;
        }
        return gaps;
    }

    FramePace pace;
    Clock::time_point now = Clock::now();
};

TEST(FramePace, RestsAfterTwoFramesThatChangeNothingAndNotWhileTheWindowChangesEveryOtherFrame)
{
    PacedFrames frames;
    const auto Rest = FramePace::RestingFrameLength;
    // One unchanged frame still gets the normal gap. The second in a row starts the rest, and a
    // change ends it at once.
    EXPECT_THAT(frames.Run({true, false, false, false, false, true, false, true}),
                testing::ElementsAre(Frame, Frame, Rest, Rest, Rest, Frame, Frame, Frame));
}

TEST(FramePace, InputBringsTheNextFrameForwardAtRest)
{
    PacedFrames frames;
    frames.Run({false, false, false});
    const Clock::time_point start = frames.now;
    frames.pace.Begin(start);
    EXPECT_EQ(frames.pace.End(false, false), start + FramePace::RestingFrameLength);
    EXPECT_EQ(frames.pace.Wake(), start + Frame);
    // Asked again after the wake, End keeps the earlier time.
    EXPECT_EQ(frames.pace.End(false, false), start + Frame);
}

TEST(FramePace, ALateFrameIsMadeUpForByHalfAFrameAtMost)
{
    FramePace pace;
    const Clock::time_point start = Clock::now();
    pace.Begin(start);
    const Clock::time_point due = pace.End(true, false);
    pace.Begin(due + Frame / 4);
    EXPECT_EQ(pace.End(true, false), due + Frame);
    // The frame before set this one for due + Frame, so it starts two frames late. Only half a
    // frame of that is made up, which puts the next at due + 3.5 frames.
    pace.Begin(due + Frame * 3);
    EXPECT_EQ(pace.End(true, false), due + Frame * 3 - Frame / 2 + Frame);
}

TEST(FramePace, PollsSlowlyWhilePaused)
{
    FramePace pace;
    const Clock::time_point start = Clock::now();
    pace.Begin(start);
    // The first frame counts as due half a frame before it starts, hence the base of start - Frame
    // / 2.
    EXPECT_EQ(pace.End(true, true) - (start - Frame / 2), FramePace::PausedPoll);
}

} // namespace
} // namespace Glimmerax::Platform
