/*
 * Feeds pointer, touch and key events into an InputQueue and checks which frame shows them. Events
 * wait until BeginFrame moves the queue on by one frame, and Current then tells what that frame
 * holds. A press and a release made between two frames must land in different ones, yet a burst of
 * taps must not leave a long backlog.
 */
#include "engine/input.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Glimmerax::Engine {
namespace {

using testing::ElementsAre;

/// What the pointer does in each of the next frames, and at which x.
std::vector<std::string> Frames(InputQueue& input, int count)
{
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) {
        input.BeginFrame();
        const auto& frame = input.Current();
        // Pressed is asked first and held last, so a frame with both flags set reads as "press"
        // and not as "hold".
        const char* state = frame.pressed ? "press" : frame.released ? "release" : frame.held ? "hold" : "up";
        frames.push_back(fmt::format("{} {}", state, frame.pointer.x));
    }
    return frames;
}

TEST(InputQueue, SpreadsWhatHappensWithinOneFrameOverSeveral)
{
    InputQueue input;
    input.MovePointer({1, 0});
    input.PressPointer({2, 0});
    input.ReleasePointer({2, 0});
    input.PressPointer({3, 0});
    input.MovePointer({50, 0});
    input.MovePointer({90, 0});
    input.ReleasePointer({90, 0});
    input.MovePointer({7, 0});
    // The press at 2 overtakes the move to 1, and the moves to 50 and 90 merge into one hold at
    // 90. Each press and release takes a frame of its own, so the last move waits until the
    // release has been shown.
    EXPECT_THAT(Frames(input, 6), ElementsAre("press 2", "release 2", "press 3", "hold 90", "release 90", "up 7"));

    input.PressKey(Key::Escape);
    input.ReleaseKey(Key::Escape);
    input.BeginFrame();
    EXPECT_EQ(std::pair(input.Current().keysPressed.size(), input.Current().keysReleased.size()), std::pair(1ul, 0ul));
    input.BeginFrame();
    EXPECT_EQ(std::pair(input.Current().keysPressed.size(), input.Current().keysReleased.size()), std::pair(0ul, 1ul));
}

TEST(InputQueue, ABurstOfTapsIsNotReplayedAndTheNewestTapIsSeenAtOnce)
{
    constexpr int FramesASecond = 60;
    const struct {
        const char* input;
        std::function<void(InputQueue&, float x)> tap;
        std::function<bool(const InputQueue::Frame&)> pressed;
    } cases[] = {
        {"the pointer",
         [](InputQueue& input, float x) {
             input.PressPointer({x, 0});
             input.ReleasePointer({x, 0});
         },
         [](const InputQueue::Frame& frame) { return frame.pressed && frame.pointer.x == 999; }},
        {"a finger",
         [](InputQueue& input, float x) {
             input.AddTouch({x == 999 ? 2 : 1, TouchPhase::Began, {x, 0}});
             input.AddTouch({x == 999 ? 2 : 1, TouchPhase::Ended, {x, 0}});
         },
         [](const InputQueue::Frame& frame) { return std::ranges::count(frame.touches, 2, &Touch::fingerId) > 0; }},
        {"a key",
         [](InputQueue& input, float x) {
             input.PressKey(x == 999 ? Key::L : Key::Escape);
             input.ReleaseKey(x == 999 ? Key::L : Key::Escape);
         },
         [](const InputQueue::Frame& frame) { return frame.keysPressed.contains(Key::L); }},
    };
    for (const auto& c : cases) {
        InputQueue input;
        int dealt = 0;
        // A hundred taps a second for twenty seconds.
        for (int tap = 0; tap < 2000; ++tap) {
            c.tap(input, 1);
            // Three frames for every five taps give 60 frames against 100 taps a second. A pointer
            // tap needs two frames, so the 1200 frames have room for 600 of the 2000 taps at most.
            if (tap % 5 < 3) {
                input.BeginFrame();
                dealt += input.Current().pressed || input.Current().keysPressed.contains(Key::Escape);
            }
        }
        EXPECT_GT(dealt, 100) << c.input;
        c.tap(input, 999);
        // Starts at 1 because the loop's first BeginFrame runs before the condition is checked.
        int frames = 1;
        for (input.BeginFrame(); !c.pressed(input.Current()) && frames < 20 * FramesASecond; input.BeginFrame())
            ++frames;
        // Each waiting tap may take a press and a release frame ahead of the newest one, whose own
        // press is the extra 1.
        EXPECT_LE(frames, 2 * static_cast<int>(InputQueue::MostTapsWaiting) + 1) << c.input;
    }
}

TEST(InputQueue, ASecondFingerDoesNotDisturbThePointer)
{
    InputQueue input;
    input.AddTouch({5, TouchPhase::Began, {10, 0}});
    input.AddTouch({6, TouchPhase::Began, {500, 0}});
    input.AddTouch({6, TouchPhase::Ended, {500, 0}});
    EXPECT_THAT(Frames(input, 1), ElementsAre("press 10"));
    EXPECT_EQ(input.Current().touches.at(1).phase, TouchPhase::Began);
    EXPECT_THAT(Frames(input, 1), ElementsAre("hold 10"));
    EXPECT_EQ(input.Current().touches.at(1).phase, TouchPhase::Ended);

    // A canceled touch releases the pointer as an ended one would, and a frame later the finger
    // has left the list.
    input.AddTouch({5, TouchPhase::Canceled, {10, 0}});
    EXPECT_THAT(Frames(input, 2), ElementsAre("release 10", "up 10"));
    EXPECT_TRUE(input.Current().touches.empty());
}

} // namespace
} // namespace Glimmerax::Engine
