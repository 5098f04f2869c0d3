#pragma once

#include "engine/geometry.h"

#include <functional>

namespace Glimmerax::Autoplay {

using Engine::Vector2;

/// Feeds the engine's input as a player's finger would. Points are in the reference screen, and every operation takes
/// one frame, which the owner's function runs.
class Finger {
public:
    explicit Finger(std::function<void()> runFrame) : m_runFrame(std::move(runFrame)) {}

    void Press(Vector2 point);
    void MoveTo(Vector2 point);
    /// Moves so that the game sees a running drag at that point: on a small screen the finger lies below it.
    void DragTo(Vector2 point);
    void Release();
    /// Ends a drag at a point that the finger reaches only in the frame in which it lifts.
    void ReleaseAt(Vector2 point);
    void Wait(int frames = 1);

    /// Presses, and moves just far enough for a drag to start.
    void StartDragAt(Vector2 point);
    /// Includes the frame after the release, in which the game learns of the tap.
    void Tap(Vector2 point);

private:
    std::function<void()> m_runFrame;
    Vector2 m_pixel;
};

} // namespace Glimmerax::Autoplay
