/*
 * Queues pointer, touch and key events as they arrive, each stamped with the frame count, and
 * deals them into one snapshot that the Input functions read from the current Runtime. BeginFrame
 * is the only step that changes the snapshot, so readers see the same state until it runs again.
 * What does not fit into a frame stays queued, in order, for the next.
 */
#include "engine/input.h"

#include "engine/runtime.h"

namespace Glimmerax::Engine {

namespace {

// A cancelled touch counts as ended, so it releases the pointer just as a lifted finger does.
bool IsOver(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

const InputQueue::Frame& Frame()
{
    return Runtime::Current().input.Current();
}

/// Removes each whole tap that has waited too long or lies too far back: the events from one that `begins` to the one
/// of the same `group` that `ends` it. The newest tap to begin is always kept, and so is one whose end has not come
/// yet.
template <class Event, class Begins, class Ends, class Group>
void DropStaleTaps(std::deque<Event>& events, std::uint64_t frame, Begins begins, Ends ends, Group group)
{
    // Both counts include taps that have not ended. `waiting` falls only when a tap is removed,
    // while `ahead` falls for each one examined, which ends the loop before the newest.
    auto waiting = static_cast<std::size_t>(std::ranges::count_if(events, begins));
    std::size_t ahead = waiting;
    for (std::size_t first = 0; ahead > 1 && first < events.size(); ++first) {
        if (!begins(events[first]))
            continue;
        const auto tapper = group(events[first]);
        std::size_t last = first + 1;
        // Stops at the same group's next begin or end. If a begin comes first, or nothing does,
        // the tap is not whole and stays.
        while (last < events.size() && !(group(events[last]) == tapper && (begins(events[last]) || ends(events[last]))))
            ++last;
        const bool whole = last < events.size() && ends(events[last]);
        // With 5 fresh whole taps waiting, the oldest two go and three stay. By age, a tap stamped
        // 10 is still kept at frame 16 and goes at 17.
        const bool stale =
            frame - events[first].frame > InputQueue::MostFramesWaited || waiting > InputQueue::MostTapsWaiting;
        --ahead;
        if (!whole || !stale)
            continue;
        // The tap goes, and what other fingers did meanwhile stays.
        std::size_t kept = first;
        for (std::size_t index = first; index < events.size(); ++index) {
            if (index > last || group(events[index]) != tapper)
                events[kept++] = std::move(events[index]);
        }
        events.resize(kept);
        --waiting;
        // The next event has slid into this place, so it must be looked at again. At 0 the
        // unsigned index wraps, and the loop's increment brings it back to 0.
        --first;
    }
}

} // namespace

Vector2 Input::PointerPosition()
{
    return Frame().pointer;
}

bool Input::PointerPressed()
{
    return Frame().pressed;
}

bool Input::PointerReleased()
{
    return Frame().released;
}

bool Input::PointerHeld()
{
    return Frame().held;
}

const std::vector<Touch>& Input::Touches()
{
    return Frame().touches;
}

bool Input::KeyPressed(Key key)
{
    return Frame().keysPressed.contains(key);
}

bool Input::KeyReleased(Key key)
{
    return Frame().keysReleased.contains(key);
}

void InputQueue::MovePointer(Vector2 position)
{
    m_pointerEvents.push_back({Change::Move, position, m_frames});
}

void InputQueue::PressPointer(Vector2 position)
{
    m_pointerEvents.push_back({Change::Press, position, m_frames});
}

void InputQueue::ReleasePointer(Vector2 position)
{
    m_pointerEvents.push_back({Change::Release, position, m_frames});
}

void InputQueue::PressKey(Key key)
{
    m_keyEvents.push_back({Change::Press, key, m_frames});
}

void InputQueue::ReleaseKey(Key key)
{
    m_keyEvents.push_back({Change::Release, key, m_frames});
}

void InputQueue::AddTouch(const Touch& touch)
{
    m_touchEvents.push_back({touch, m_frames});
    if (touch.phase == TouchPhase::Began) {
        // A second finger is dealt as a touch only. If the first lifts, the second does not
        // inherit the pointer; the next finger to land takes it.
        if (m_pointerFinger == NoFinger) {
            m_pointerFinger = touch.fingerId;
            PressPointer(touch.position);
        }
    } else if (touch.fingerId == m_pointerFinger && IsOver(touch.phase)) {
        m_pointerFinger = NoFinger;
        ReleasePointer(touch.position);
    } else if (touch.fingerId == m_pointerFinger) {
        MovePointer(touch.position);
    }
}

void InputQueue::BeginFrame()
{
    // Stale taps must go before anything is dealt, or they would still reach the snapshot.
    DropStaleTaps();
    ++m_frames;
    DealPointer();
    DealTouches();
    DealKeys();
}

void InputQueue::DropStaleTaps()
{
    // There is a single pointer, so its events all share one group.
    const auto pointer = [](const PointerEvent&) { return 0; };
    // The qualifier is needed because the member of the same name hides the template.
    Engine::DropStaleTaps(
        m_pointerEvents, m_frames, [](const PointerEvent& event) { return event.change == Change::Press; },
        [](const PointerEvent& event) { return event.change == Change::Release; }, pointer);
    Engine::DropStaleTaps(
        m_touchEvents, m_frames, [](const TouchEvent& event) { return event.touch.phase == TouchPhase::Began; },
        [](const TouchEvent& event) { return IsOver(event.touch.phase); },
        [](const TouchEvent& event) { return event.touch.fingerId; });
    Engine::DropStaleTaps(
        m_keyEvents, m_frames, [](const KeyEvent& event) { return event.change == Change::Press; },
        [](const KeyEvent& event) { return event.change == Change::Release; },
        [](const KeyEvent& event) { return event.key; });
}

// A frame ends at a press or a release, so that each is seen where it happened. A move and the release after it get
// a frame each, or the flick of a quick hand would start and end its drag at once.
void InputQueue::DealPointer()
{
    m_frame.pressed = m_frame.released = false;
    bool moved = false;
    while (!m_pointerEvents.empty() && !m_frame.pressed && !m_frame.released) {
        const auto [change, position, frame] = m_pointerEvents.front();
        // `held` is still last frame's state here. Press, move and release queued together take
        // three frames, one for each.
        if (change == Change::Release && m_frame.held && moved)
            break;
        m_pointerEvents.pop_front();
        moved = moved || position != m_frame.pointer;
        m_frame.pointer = position;
        // A press while held, or a release while not held, only moves the pointer and does not end
        // the frame.
        m_frame.pressed = change == Change::Press && !m_frame.held;
        m_frame.released = change == Change::Release && m_frame.held;
    }
    m_frame.held = m_frame.pressed || (m_frame.held && !m_frame.released);
}

void InputQueue::DealTouches()
{
    auto& touches = m_frame.touches;
    // A finished touch is thus shown for exactly one frame. The rest become Stationary, so a Began
    // or an end found below was dealt in this frame.
    std::erase_if(touches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (auto& touch : touches)
        touch.phase = TouchPhase::Stationary;

    for (; !m_touchEvents.empty(); m_touchEvents.pop_front()) {
        const Touch& event = m_touchEvents.front().touch;
        // Moves of one finger merge into the latest, and an end may overwrite them. An event that
        // follows its finger's Began or end waits, and holds back all behind it, other fingers'
        // too.
        const auto known = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
        if (known == touches.end())
            touches.push_back(event);
        else if (known->phase == TouchPhase::Began || IsOver(known->phase))
            break;
        else
            *known = event;
    }
}

void InputQueue::DealKeys()
{
    m_frame.keysPressed.clear();
    m_frame.keysReleased.clear();
    for (; !m_keyEvents.empty(); m_keyEvents.pop_front()) {
        const auto [change, key, frame] = m_keyEvents.front();
        // A key appears at most once in a frame: its press shows in one and its release in the
        // next, while different keys can share a frame.
        if (m_frame.keysPressed.contains(key) || m_frame.keysReleased.contains(key))
            break;
        (change == Change::Press ? m_frame.keysPressed : m_frame.keysReleased).insert(key);
    }
}

} // namespace Glimmerax::Engine
