#pragma once

#include "engine/container.h"
#include "engine/scenes/scene_object.h"

namespace Glimmerax::Transitions {

/// Covers the screen while some work is done, and uncovers it again.
class ITransitioner : public Engine::IDisposable {
public:
    virtual Engine::Task<> Intro(Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<> Outro(Engine::CancellationToken cancellation = {}) = 0;
};

using TransitionTask = std::function<Engine::Task<>(Engine::CancellationToken)>;

/// A transitioner that is a component.
class MonoTransitioner : public Engine::Component, public ITransitioner {
public:
    void Dispose() override {}

    /// For trying a transitioner by hand.
    void IntroTest() { Intro(); }
    void OutroTest() { Outro(); }
};

namespace TransitionerMonoInstaller {

/// The container does not dispose it: a load that replaces this scene still has the outro to play.
template <std::derived_from<MonoTransitioner> T>
void Install(Engine::Container& container, T& transitioner)
{
    container.BindInstance(std::shared_ptr<T>{transitioner.shared_from_this(), &transitioner})
        .template As<ITransitioner>();
}

} // namespace TransitionerMonoInstaller
} // namespace Glimmerax::Transitions
