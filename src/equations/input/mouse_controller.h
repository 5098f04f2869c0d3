#pragma once

#include "engine/event.h"
#include "engine/geometry.h"

#include <functional>
#include <string>

namespace Glimmerax::Algebra::Core {

/// Turns the primary pointer into taps and drags, at most one gesture a frame.
class MouseController {
public:
    /// `Clic` is a tap, reported in the frame after its release. A drag reports `DragMove` in every frame.
    enum class Type { Clic, DoubleClic, LongClic, DragStart, DragMove, DragEnd };
    enum class State { Waiting, AfterClic, AfterFirstUp, Draging, DuringLongClic };

    struct Evt {
        std::string ToString() const;

        State m_State = State::Waiting;
        Type m_Type = Type::Clic;
        Engine::Vector2 m_MousePos{};      ///< The pointer, in device pixels from the top left.
        Engine::Vector2 m_MouseStartPos{}; ///< The press, likewise.
        Engine::Vector2 m_Pos{};           ///< The pointer, in reference units.
        Engine::Vector2 m_StartPos{};      ///< The press, likewise.
        double m_Time = 0;                 ///< When the pointer was pressed, then when it was released.
        int m_FingerID = 0;
    };

    /// Fits the distance that starts a drag to the screen's width and kind.
    void AdaptToScreen();
    /// Reads this frame's input.
    void Update();

    Evt m_CurrentEvt;
    bool m_DoEmit = false; ///< `m_CurrentEvt` is reported in this frame.
    /// Told the number of fingers on an iPhone's screen in every frame, for the developer overlay.
    Engine::Event<int> touchCounted;

private:
    void Step();
    void Emit(Type type, State next);
    void ReadPointer(float lift);
    bool HasMovedEnough() const;

    float m_thresholdMovement = 12;
};

} // namespace Glimmerax::Algebra::Core
