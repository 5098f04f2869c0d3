#pragma once

#include "foundation/transitions/transition_templates.h"

namespace Glimmerax::Transitions {

/// Makes a transitioner at the intro that outlasts every change of scene, and destroys it after the outro.
class SceneTransitioner : public ITransitioner, public Engine::TaskScope {
public:
    struct Settings {
        /// One of `TransitionTemplates`, for when no template is given.
        std::string resourcePath;
        TransitionerTemplate transitionerTemplate;
        /// Lets go of unused pictures after the outro.
        bool unloadAssets = false;
    };

    explicit SceneTransitioner(Settings settings) : settings(std::move(settings)) {}

    /// Fails with `ArgumentException` when the settings name no template.
    Engine::Task<> Intro(Engine::CancellationToken cancellation = {}) override;
    /// Without an intro before it there is nothing to uncover, and it ends at once.
    Engine::Task<> Outro(Engine::CancellationToken cancellation = {}) override;
    void Dispose() override;

    const Settings settings;

protected:
    Engine::Handle<MonoTransitioner> m_instance;

private:
    Engine::Handle<Engine::SceneObject> m_object;
};

/// The form that is kept in settings. It also tells its instance that it is disposed.
class ScriptableSceneTransitioner : public SceneTransitioner {
public:
    using SceneTransitioner::SceneTransitioner;
    void Dispose() override;
};

/// The form that is placed in a scene.
class SceneMonoTransitioner : public MonoTransitioner {
public:
    explicit SceneMonoTransitioner(SceneTransitioner::Settings settings) : m_transitioner(std::move(settings)) {}

    Engine::Task<> Intro(Engine::CancellationToken cancellation = {}) override
    {
        return m_transitioner.Intro(std::move(cancellation));
    }
    Engine::Task<> Outro(Engine::CancellationToken cancellation = {}) override
    {
        return m_transitioner.Outro(std::move(cancellation));
    }
    void Dispose() override { m_transitioner.Dispose(); }

private:
    SceneTransitioner m_transitioner;
};

} // namespace Glimmerax::Transitions
