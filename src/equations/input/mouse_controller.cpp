/*
 * Runs a small state machine that turns presses, movement and releases of the primary pointer into
 * gesture reports. Update clears the report flag, stores the pointer's position in the current
 * event, and then lets Step compare it with the press position and time kept there. A report has
 * to be picked up before the next Update, which clears the flag again. The drag threshold is
 * stored, so AdaptToScreen must run again when the card metrics or the screen's width change.
 */
#include "equations/input/mouse_controller.h"

#include "engine/application.h"
#include "engine/input.h"
#include "engine/time.h"
#include "equations/cards/card_metrics.h"
#include "equations/screen/gui_utility.h"

#include <fmt/format.h>

#include <array>

namespace Glimmerax::Algebra::Core {

using namespace Engine;

namespace {

constexpr double DelayStartLong = 0.35;
// How far the pointer must move to start a drag, in reference units
constexpr float LargeScreenThreshold = 12;
constexpr float SmallScreenThreshold = 32;

/// Also true when the release is already past, as after a flick or a slow frame: a card never sticks to the pointer.
bool IsButtonReleased()
{
    return Input::PointerReleased() || !Input::PointerHeld();
}

} // namespace

std::string MouseController::Evt::ToString() const
{
    // Both lists are indexed by enumerator value, so their order must follow State and Type; a
    // value without a name makes at() throw.
    constexpr std::array StateNames{"Waiting", "AfterClic", "AfterFirstUp", "Draging", "DuringLongClic"};
    constexpr std::array TypeNames{"Clic", "DoubleClic", "LongClic", "DragStart", "DragMove", "DragEnd"};
    return fmt::format("Evt: {:.3f} {} {} {} ({:.1f}, {:.1f})", m_Time, m_FingerID,
                       StateNames.at(static_cast<std::size_t>(m_State)), TypeNames.at(static_cast<std::size_t>(m_Type)),
                       m_MousePos.x, m_MousePos.y);
}

void MouseController::AdaptToScreen()
{
    const bool isLarge = CardMetrics::Current().screen == ScreenKind::Large;
    m_thresholdMovement =
        GUIUtility::AdaptScreenWidthFactor() * (isLarge ? LargeScreenThreshold : SmallScreenThreshold);
}

void MouseController::Update()
{
    m_DoEmit = false;
    // The lift depends on the state left by the previous step, so DragStart still carries the bare
    // pointer position, while DragMove and DragEnd carry the lifted one.
    ReadPointer(m_CurrentEvt.m_State == State::Draging ? CardMetrics::Current().cardFingerDistanceY : 0);
    Step();
    if (Application::Platform() == RuntimePlatform::IPhonePlayer)
        touchCounted.Raise(static_cast<int>(Input::Touches().size()));
}

void MouseController::Step()
{
    Evt& evt = m_CurrentEvt;
    const double elapsed = Time::Now() - evt.m_Time;
    switch (evt.m_State) {
    case State::Waiting:
        if (Input::PointerPressed()) {
            evt.m_MouseStartPos = evt.m_MousePos;
            evt.m_StartPos = evt.m_Pos;
            evt.m_Time = Time::Now();
            evt.m_State = State::AfterClic;
        }
        break;
    case State::AfterClic:
        if (Input::PointerReleased()) {
            evt.m_Time = Time::Now();
            evt.m_State = State::AfterFirstUp;
        }
        // This check also runs in the frame of the release, and Emit then overrides AfterFirstUp.
        // A flick that ends beyond the threshold thus gives DragStart now and DragEnd in the next
        // step that finds the pointer up.
        if (HasMovedEnough())
            Emit(Type::DragStart, State::Draging);
        else if (elapsed > DelayStartLong)
            Emit(Type::LongClic, State::DuringLongClic);
        break;
    case State::AfterFirstUp:
        // The tap is held back until the clock has passed the release time, so a second press
        // counts as a double tap only if it is seen before then. That press starts no gesture of
        // its own, because Waiting needs a new one.
        if (Input::PointerPressed())
            Emit(Type::DoubleClic, State::Waiting);
        else if (elapsed > 0)
            Emit(Type::Clic, State::Waiting);
        break;
    case State::Draging:
        if (IsButtonReleased())
            Emit(Type::DragEnd, State::Waiting);
        else
            Emit(Type::DragMove, State::Draging);
        break;
    case State::DuringLongClic:
        // Letting go after a long press reports a Clic as well, so a listener gets LongClic first
        // and Clic afterwards.
        if (IsButtonReleased())
            Emit(Type::Clic, State::Waiting);
        else if (HasMovedEnough())
            Emit(Type::DragStart, State::Draging);
        break;
    }
}

void MouseController::Emit(Type type, State next)
{
    m_CurrentEvt.m_Type = type;
    m_CurrentEvt.m_State = next;
    m_DoEmit = true;
}

void MouseController::ReadPointer(float lift)
{
    m_CurrentEvt.m_MousePos = Input::PointerPosition() - Vector2{0, lift};
    m_CurrentEvt.m_Pos = GUIUtility::AdaptScreenToIpad(m_CurrentEvt.m_MousePos);
}

bool MouseController::HasMovedEnough() const
{
    return Distance(m_CurrentEvt.m_MousePos, m_CurrentEvt.m_MouseStartPos) > m_thresholdMovement;
}

} // namespace Glimmerax::Algebra::Core
