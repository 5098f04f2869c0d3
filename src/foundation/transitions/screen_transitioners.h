#pragma once

#include "foundation/transitions/transitioner.h"
#include "foundation/views/view_handlers.h"

namespace Glimmerax::Transitions {

/// Triggers an animation of a screen, and waits a set time for it.
class AnimatorTransitioner : public MonoTransitioner {
public:
    AnimatorTransitioner(Yarv::ViewSystem::Animator animator, std::string introTrigger, std::string outroTrigger)
        : m_animator(std::move(animator)),
          m_introTrigger(std::move(introTrigger)),
          m_outroTrigger(std::move(outroTrigger))
    {}

    Engine::Task<> Intro(Engine::CancellationToken cancellation = {}) override;
    Engine::Task<> Outro(Engine::CancellationToken cancellation = {}) override;

    float introDuration = 0.4f;
    float outroDuration = 0.4f;

private:
    Yarv::ViewSystem::Animator m_animator;
    std::string m_introTrigger;
    std::string m_outroTrigger;
};

/// Shows or hides a view, and waits a set time for it. Only the component's end cuts that short.
class ViewTransitioner : public MonoTransitioner {
public:
    explicit ViewTransitioner(Yarv::ViewSystem::View& view) : m_view(view) {}

    Engine::Task<> Intro(Engine::CancellationToken = {}) override { return Play(true, introDuration); }
    Engine::Task<> Outro(Engine::CancellationToken = {}) override { return Play(false, outroDuration); }

    float introDuration = 0.3f;
    float outroDuration = 0.3f;

private:
    Engine::Task<> Play(bool visible, float duration);

    Engine::Handle<Yarv::ViewSystem::View> m_view;
};

} // namespace Glimmerax::Transitions
