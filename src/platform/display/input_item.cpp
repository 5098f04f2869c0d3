/*
 * Turns the mouse, hover, touch and key events that Qt delivers into calls on the input queue of
 * the current runtime. The held mouse position and the table of fingers outlive a single event, so
 * that a press or touch which Qt takes away can still be ended where it was last seen. While
 * either is in use, hovering does not move the pointer.
 */
#include "platform/display/input_item.h"

#include "engine/runtime.h"

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

constexpr std::pair<Qt::Key, Key> Keys[] = {
    {Qt::Key_Escape, Key::Escape}, {Qt::Key_Back, Key::Escape},   {Qt::Key_D, Key::D},         {Qt::Key_L, Key::L},
    {Qt::Key_Space, Key::Space},   {Qt::Key_Return, Key::Return}, {Qt::Key_Enter, Key::Return}};

Vector2 ToVector(QPointF point)
{
    return {static_cast<float>(point.x()), static_cast<float>(point.y())};
}

// The arguments' types come from the queue's method alone, so a braced list can stand for its
// parameter. Without a current runtime the event is dropped.
template <class... Args>
void Forward(void (InputQueue::*operation)(Args...), std::type_identity_t<Args>... arguments)
{
    if (auto* runtime = Runtime::TryCurrent())
        (runtime->input.*operation)(arguments...);
}

} // namespace

InputItem::InputItem(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
}

void InputItem::hoverMoveEvent(QHoverEvent* event)
{
    // Qt repeats the last hover after each repaint, which must not pull the pointer away from a finger.
    if (!m_held && m_fingers.empty() && event->position() != event->oldPosF())
        Forward(&InputQueue::MovePointer, ToVector(event->position()));
}

void InputItem::mousePressEvent(QMouseEvent* event)
{
    m_held = ToVector(event->position());
    Forward(&InputQueue::PressPointer, *m_held);
}

void InputItem::mouseMoveEvent(QMouseEvent* event)
{
    m_held = ToVector(event->position());
    Forward(&InputQueue::MovePointer, *m_held);
}

void InputItem::mouseReleaseEvent(QMouseEvent* event)
{
    m_held.reset();
    Forward(&InputQueue::ReleasePointer, ToVector(event->position()));
}

void InputItem::mouseUngrabEvent()
{
    // Emptied as it is read, so a press is released once; after an ordinary release nothing is
    // left to send.
    if (const auto held = std::exchange(m_held, std::nullopt))
        Forward(&InputQueue::ReleasePointer, *held);
}

void InputItem::touchEvent(QTouchEvent* event)
{
    if (event->type() == QEvent::TouchCancel) {
        touchUngrabEvent();
        return;
    }
    for (const auto& point : event->points()) {
        // Stored before the state is looked at: a finger that rests sends nothing, yet stays in
        // the table for a later cancel.
        const Vector2 position = m_fingers[point.id()] = ToVector(point.position());
        if (point.state() == QEventPoint::Pressed) {
            Forward(&InputQueue::AddTouch, {point.id(), TouchPhase::Began, position});
        } else if (point.state() == QEventPoint::Updated) {
            Forward(&InputQueue::AddTouch, {point.id(), TouchPhase::Moved, position});
        } else if (point.state() == QEventPoint::Released) {
            Forward(&InputQueue::AddTouch, {point.id(), TouchPhase::Ended, position});
            m_fingers.erase(point.id());
        }
    }
}

void InputItem::touchUngrabEvent()
{
    for (const auto& [finger, position] : std::exchange(m_fingers, {}))
        Forward(&InputQueue::AddTouch, {finger, TouchPhase::Canceled, position});
}

void ForwardKey(const QKeyEvent& event)
{
    // Holding a key down gives one press, as repeats are skipped.
    for (const auto& [qtKey, key] : Keys) {
        if (qtKey == event.key() && !event.isAutoRepeat())
            Forward(event.type() == QEvent::KeyPress ? &InputQueue::PressKey : &InputQueue::ReleaseKey, key);
    }
}

} // namespace Glimmerax::Platform
