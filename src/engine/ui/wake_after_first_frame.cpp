/*
 * Spreads the making of hidden pieces over frames. `Of` finds or makes the scene's one queue, both
 * forms of `Add` append to it, and `Update` takes pieces from the front until one of them has had
 * work done.
 */
#include "engine/ui/wake_after_first_frame.h"

#include "engine/scenes/scene.h"

namespace Glimmerax::Engine {

WakeAfterFirstFrame& WakeAfterFirstFrame::Of(Scene& scene)
{
    if (auto* waker = scene.GetContainer().TryResolve<WakeAfterFirstFrame>())
        return *waker;
    auto& waker = scene.CreateObject("WakeAfterFirstFrame").AddComponent<WakeAfterFirstFrame>();
    // Without this binding the next call would find nothing and make a second queue.
    scene.GetContainer().BindReference(waker);
    return waker;
}

void WakeAfterFirstFrame::Add(SceneObject& object, const ControlScreen& screen)
{
    object.SetActive(false);
    m_pieces.push_back({.object = object, .screen = screen});
}

void WakeAfterFirstFrame::Add(const Component& owner, std::function<void()> step)
{
    m_pieces.push_back({.owner = owner, .step = std::move(step)});
}

// A scene's first frame builds it after the updates, so the first update is in its second frame.
void WakeAfterFirstFrame::Update()
{
    while (!m_pieces.empty()) {
        // Copied and taken off before it runs, since a step may call `Add`, and a growing vector
        // would move the piece.
        const Piece next = m_pieces.front();
        m_pieces.erase(m_pieces.begin());
        if (next.step) {
            if (next.owner) {
                next.step();
                return;
            }
        } else if (next.object && next.screen && !next.screen->Loaded()) {
            next.object->SetActive(true);
            return;
        }
    }
}

} // namespace Glimmerax::Engine
