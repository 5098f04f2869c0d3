#pragma once

#include "engine/geometry.h"

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

namespace Glimmerax::Engine {

enum class Key { Escape, D, L, Space, Return };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

/// The state of the player's input in this frame. Positions are screen pixels from the top left corner.
/// The pointer is the mouse with its left button, or the first finger on the screen.
namespace Input {

Vector2 PointerPosition();
/// The pointer went down in this frame.
bool PointerPressed();
/// The pointer went up in this frame.
bool PointerReleased();
bool PointerHeld();
const std::vector<Touch>& Touches();

bool KeyPressed(Key key);
bool KeyReleased(Key key);

} // namespace Input

/// Collects input as the platform delivers it, and deals it out frame by frame. A button changes at most once in a
/// frame, so that the press and the release of a very quick tap are each seen. What waits is bounded: a whole tap that
/// has waited for more than a few frames, or that lies beyond a small backlog, is dropped, though never the newest, so
/// that a burst of taps is not replayed long after it.
class InputQueue {
public:
    /// The frames for which a tap may wait before a newer one takes its place.
    static constexpr std::uint64_t MostFramesWaited = 6;
    /// The taps that may wait at once, the newest among them.
    static constexpr std::size_t MostTapsWaiting = 3;

    struct Frame {
        Vector2 pointer;
        bool pressed = false;
        bool released = false;
        bool held = false;
        std::vector<Touch> touches;
        std::set<Key> keysPressed;
        std::set<Key> keysReleased;
    };

    void MovePointer(Vector2 position);
    void PressPointer(Vector2 position);
    void ReleasePointer(Vector2 position);
    /// A finger that lands while no other drives the pointer takes it over.
    void AddTouch(const Touch& touch);
    void PressKey(Key key);
    void ReleaseKey(Key key);

    void BeginFrame();
    const Frame& Current() const { return m_frame; }

private:
    enum class Change { Move, Press, Release };
    struct PointerEvent {
        Change change;
        Vector2 position;
        /// The frame after which it came.
        std::uint64_t frame;
    };
    struct KeyEvent {
        Change change;
        Key key;
        std::uint64_t frame;
    };
    struct TouchEvent {
        Touch touch;
        std::uint64_t frame;
    };

    void DropStaleTaps();
    void DealPointer();
    void DealTouches();
    void DealKeys();

    static constexpr int NoFinger = -1;

    Frame m_frame;
    std::deque<PointerEvent> m_pointerEvents;
    std::deque<TouchEvent> m_touchEvents;
    std::deque<KeyEvent> m_keyEvents;
    int m_pointerFinger = NoFinger;
    std::uint64_t m_frames = 0;
};

} // namespace Glimmerax::Engine
