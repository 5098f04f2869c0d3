#pragma once

#include "engine/scenes/handle.h"
#include "engine/ui/controls.h"

#include <functional>
#include <vector>

namespace Glimmerax::Engine {

class Scene;

/// Makes what a scene hides as it starts in the frames after its first, one piece a frame from the second on: the
/// first frame makes only what it shows, and the rest is made before anyone can open it, in frames that cost little.
/// A piece is an object whose screen loads when shown, which sleeps until its turn, or a step of a component's own.
/// Whoever shows a piece sooner makes it then: an object whose screen has loaded already is passed over, and a step
/// must find done what it would make.
class WakeAfterFirstFrame : public Component {
public:
    /// The scene's own, made with its first piece.
    static WakeAfterFirstFrame& Of(Scene& scene);

    /// The object sleeps until its turn; its screen must load when shown.
    void Add(SceneObject& object, const ControlScreen& screen);
    /// Runs in its turn, while its owner lasts.
    void Add(const Component& owner, std::function<void()> step);

private:
    struct Piece {
        Handle<SceneObject> object;
        Handle<const ControlScreen> screen;
        Handle<const Component> owner;
        std::function<void()> step;
    };

    void Update() override;

    std::vector<Piece> m_pieces;
};

} // namespace Glimmerax::Engine
