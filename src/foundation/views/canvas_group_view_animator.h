#pragma once

#include "engine/ui/controls.h"
#include "foundation/views/animation_curve.h"
#include "foundation/views/view.h"

namespace Glimmerax::Views::Spinners {

/// Shows and hides its view by fading a control. A fade goes on from the opacity that the last one reached.
class CanvasGroupViewAnimator : public Yarv::ViewSystem::ViewHandler, public Yarv::ViewSystem::IViewInitializer {
public:
    /// The canvas, if any, is hidden once the group has faded out, and so lets the pointer through.
    explicit CanvasGroupViewAnimator(Engine::Control group, std::optional<Engine::Control> canvas = {})
        : m_group(std::move(group)), m_canvas(std::move(canvas))
    {}

    void Initialize(bool visible) override;
    /// Only starts the fade.
    Engine::Routine SetVisibleAnimation(bool visible) override;

    /// Of a full fade, in seconds.
    float duration = 0.4f;
    AnimationCurve animationCurve = Linear;

private:
    Engine::Routine Fade(bool visible);
    void ShowCanvas(bool visible) const;

    Engine::Control m_group;
    std::optional<Engine::Control> m_canvas;
};

} // namespace Glimmerax::Views::Spinners
