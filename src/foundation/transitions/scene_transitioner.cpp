/*
 * Builds the cover from a template at the intro, plays it through the instance, and destroys its
 * object after the outro. The two handles are set together and cleared together, so a second
 * Dispose finds nothing to do.
 */
#include "foundation/transitions/scene_transitioner.h"

#include "engine/resources.h"
#include "engine/scenes/scene_manager.h"

namespace Glimmerax::Transitions {

using namespace Engine;

Task<> SceneTransitioner::Intro(CancellationToken cancellation)
{
    const auto make = settings.transitionerTemplate ? settings.transitionerTemplate
                                                    : TransitionTemplates::Find(settings.resourcePath);
    // Thrown before anything is disposed or created, so a wrong path leaves an earlier instance as
    // it was.
    if (!make)
        throw ArgumentException{"There is no transitioner template at '" + settings.resourcePath + "'"};

    // An instance left by an intro without an outro would cover the screen for ever.
    Dispose();
    // The persistent scene holds the object, because the scene that started the transition may be
    // gone by the outro.
    m_object = Scenes().Persistent().CreateObject("Transition");
    m_instance = make(*m_object);
    co_await m_instance->Intro(cancellation);
}

Task<> SceneTransitioner::Outro(CancellationToken cancellation)
{
    if (m_instance)
        co_await m_instance->Outro(cancellation);
    Dispose();
    if (settings.unloadAssets)
        Resources::UnloadUnused();
}

void SceneTransitioner::Dispose()
{
    if (m_object)
        m_object->Destroy();
    m_object = nullptr;
    m_instance = nullptr;
}

void ScriptableSceneTransitioner::Dispose()
{
    // The instance comes first, since the base method clears the handle to it.
    if (m_instance)
        m_instance->Dispose();
    SceneTransitioner::Dispose();
}

} // namespace Glimmerax::Transitions
