/*
 * Starts one configured scene load, on an event or on request, with an optional animation and
 * transition around it. LoadAsync hands copies of the settings and services to Run, which plays
 * the animation, has CoverAndLoad play the intro and load the scene, and then plays the outro.
 * Errors from these steps end in the log, so a caller learns of success from IsLoaded, not from
 * the task.
 */
#include "foundation/scenes/scene_context_mono_loader.h"

#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"

namespace Glimmerax::SceneContexts {

using namespace Engine;

SceneContextMonoLoader::SceneContextMonoLoader(Container& container, Settings configured)
    : settings(container.Has<Settings>() ? container.Resolve<Settings>() : std::move(configured))
{
    m_services.loader = container.ResolveShared<ISceneContextLoader>();
    // A bound transitioner is taken even while transitions are off, since the public settings may
    // turn them on later.
    if (settings.transitionEnabled || container.Has<Transitions::ITransitioner>())
        m_services.transitioner = container.ResolveShared<Transitions::ITransitioner>();
    if (container.Has<ISceneLoaderAnimation>())
        m_services.animation = container.ResolveShared<ISceneLoaderAnimation>();
}

void SceneContextMonoLoader::Awake()
{
    if (settings.loadOnEvent == LoadEvent::Awake)
        Load();
}

void SceneContextMonoLoader::Start()
{
    if (settings.loadOnEvent == LoadEvent::Start)
        Load();
}

void SceneContextMonoLoader::Update()
{
    if (settings.loadOnEvent == LoadEvent::EscapeReleased && Input::KeyReleased(Key::Escape))
        Load();
}

Task<> SceneContextMonoLoader::LoadAsync()
{
    if (settings.sceneToLoad.Scene()) {
        Log::Warning("Scene " + settings.sceneToLoad.sceneName + " already loaded, skipping load");
        return CompletedTask();
    }
    // A second request during a load would load the scene twice.
    if (!m_running || m_running->IsDone()) {
        // A copy, so leaving out the transitioner for this run does not lose it for later ones.
        Services services = m_services;
        if (!settings.transitionEnabled)
            services.transitioner = nullptr;
        m_running = Run(Application::Tasks(), *this, settings, std::move(services));
    }
    // Whoever asks during a load gets the task of the load that is already running.
    return *m_running;
}

// Static, with its own settings and services, so it can go on after the component's scene is
// unloaded; the component is touched once, at the end, if it still exists.
Task<> SceneContextMonoLoader::Run(TaskScope&, Handle<SceneContextMonoLoader> self, Settings settings,
                                   Services services)
{
    try {
        if (services.animation)
            co_await services.animation->Animate();
        // Settle turns a failure into a value, so the outro uncovers the screen after a failed
        // load too.
        const auto load = co_await Settle(CoverAndLoad(std::move(settings), services));
        if (!load.Succeeded())
            Log::Exception(load.error);
        if (services.transitioner)
            co_await services.transitioner->Outro();
        if (self && load.Succeeded())
            self->m_isLoaded = true;
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

Task<> SceneContextMonoLoader::CoverAndLoad(Settings settings, Services services)
{
    if (services.transitioner)
        co_await services.transitioner->Intro();
    const SceneLoadOptions options{.extraBindings = settings.extraBindings};
    if (settings.ancestorContextContractOrSceneName.empty())
        co_await services.loader->LoadSceneAsync(settings.sceneToLoad, settings.mode, settings.relationship, options);
    else
        co_await services.loader->LoadSceneInAncestorContext(settings.ancestorContextContractOrSceneName,
                                                             settings.sceneToLoad, settings.mode, settings.relationship,
                                                             options);
}

} // namespace Glimmerax::SceneContexts
