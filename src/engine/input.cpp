#include "engine/input.h"

#include "engine/runtime.h"

namespace Glimmerax::Engine {

namespace {

bool IsOver(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

const InputQueue::Frame& Frame()
{
    return Runtime::Current().input.Current();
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
    m_pointerEvents.push_back({Change::Move, position});
}

void InputQueue::PressPointer(Vector2 position)
{
    m_pointerEvents.push_back({Change::Press, position});
}

void InputQueue::ReleasePointer(Vector2 position)
{
    m_pointerEvents.push_back({Change::Release, position});
}

void InputQueue::PressKey(Key key)
{
    m_keyEvents.push_back({Change::Press, key});
}

void InputQueue::ReleaseKey(Key key)
{
    m_keyEvents.push_back({Change::Release, key});
}

void InputQueue::AddTouch(const Touch& touch)
{
    m_touchEvents.push_back(touch);
    if (touch.phase == TouchPhase::Began) {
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
    DealPointer();
    DealTouches();
    DealKeys();
}

// A frame ends at a press or a release, so that each is seen where it happened. A move and the release after it get
// a frame each, or the flick of a quick hand would start and end its drag at once.
void InputQueue::DealPointer()
{
    m_frame.pressed = m_frame.released = false;
    bool moved = false;
    while (!m_pointerEvents.empty() && !m_frame.pressed && !m_frame.released) {
        const auto [change, position] = m_pointerEvents.front();
        if (change == Change::Release && m_frame.held && moved)
            break;
        m_pointerEvents.pop_front();
        moved = moved || position != m_frame.pointer;
        m_frame.pointer = position;
        m_frame.pressed = change == Change::Press && !m_frame.held;
        m_frame.released = change == Change::Release && m_frame.held;
    }
    m_frame.held = m_frame.pressed || (m_frame.held && !m_frame.released);
}

void InputQueue::DealTouches()
{
    auto& touches = m_frame.touches;
    std::erase_if(touches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (auto& touch : touches)
        touch.phase = TouchPhase::Stationary;

    for (; !m_touchEvents.empty(); m_touchEvents.pop_front()) {
        const Touch& event = m_touchEvents.front();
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
        const auto [change, key] = m_keyEvents.front();
        if (m_frame.keysPressed.contains(key) || m_frame.keysReleased.contains(key))
            break;
        (change == Change::Press ? m_frame.keysPressed : m_frame.keysReleased).insert(key);
    }
}

} // namespace Glimmerax::Engine
