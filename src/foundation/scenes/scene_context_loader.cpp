/*
 * Loads scenes into the container tree, relative to the scene that a loader belongs to. A request
 * goes from LoadSceneAsync to Load, which picks the context to load into, unloads what a Single
 * load replaces there, loads the scene and hands out that scene's own loader. The context is
 * checked again after the clean-up, since another load may have removed it meanwhile; the result
 * is then a null loader, not an exception.
 */
#include "foundation/scenes/scene_context_loader.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tasks/waiting.h"
#include "foundation/scenes/scene_context_extensions.h"

#include <fmt/format.h>

namespace Glimmerax::SceneContexts {

using namespace Engine;
using namespace SceneContextExtensions;

namespace {

/// The new scene gets these frames to start before its loader is handed out.
constexpr int SettlingFrames = 3;

enum class ParentChoice { ByRelationship, ByContract };

// Picks the scene whose container the new one goes under; an empty handle means directly below the
// application's context. From a scene B below A, Child gives B and Sibling gives A. When B has no
// parent scene, Sibling gives an empty handle too.
Handle<Scene> ContainerContext(const Handle<Scene>& from, SceneContextRelationship relationship)
{
    switch (relationship) {
    case SceneContextRelationship::None: return {};
    case SceneContextRelationship::Child: return from;
    case SceneContextRelationship::Sibling:
        if (!from)
            throw InvalidOperationException{"A sibling load is not possible from the application context"};
        return GetParentContext(*from);
    }
    throw ArgumentOutOfRangeException{"relationship"};
}

// A Single load under a context unloads everything below that context and keeps the context
// itself. Without a context no scene is unloaded here, and the request keeps its Single mode for
// the scene manager.
Task<> CleanContext(LoadSceneMode mode, Handle<Scene> containerContext)
{
    if (mode == LoadSceneMode::Single && containerContext) {
        auto below = Scenes().Loaded();
        std::erase_if(below, [&](const auto& scene) { return !IsAncestorOf(*containerContext, *scene); });
        // The list is in load order, so taking from the back unloads nested scenes before the ones
        // they sit in.
        for (; !below.empty(); below.pop_back())
            co_await Scenes().Unload(below.back());
    }
    Resources::UnloadUnused();
}

/// A load relative to a context that another load took away, before this one or while it cleaned, has nowhere to go:
/// it loads nothing and gives no loader, as the scenes that are there now have replaced what it was meant for.
ISceneContextLoader::Loaded NowhereToGo(const std::string& sceneName)
{
    Log::Info("The scene " + sceneName + " is not loaded: the context that it was to go into has gone");
    return CompletedTask(std::shared_ptr<ISceneContextLoader>{});
}

// A free function that takes its arguments by value: it touches no member of the loader that
// started it, which may be gone before the load is done.
ISceneContextLoader::Loaded Load(TaskScope&, Handle<Scene> from, SceneContextRelationship relationship,
                                 ParentChoice parentChoice, SceneLoadRequest request)
{
    const Handle<Scene> containerContext = ContainerContext(from, relationship);
    // Found out now, while the scenes that it would replace are still there.
    if (!Scenes().IsDefined(request.name))
        throw ArgumentException{"There is no scene named " + request.name};

    // Remembered before the waits: afterwards an empty handle alone could mean either that no
    // context was wanted or that it has gone.
    const bool intoContext = static_cast<bool>(containerContext);
    co_await CleanContext(request.mode, containerContext);
    co_await EndOfFrame();
    if (intoContext && !containerContext)
        co_return co_await NowhereToGo(request.name);
    // What Single replaces below the context is already unloaded, so the manager is asked just to
    // add the scene.
    if (containerContext)
        request.mode = LoadSceneMode::Additive;
    // A scene with a parent contract gets no parent here, but the context is still passed on as
    // the place to load within.
    if (parentChoice == ParentChoice::ByRelationship)
        request.parent = containerContext;
    request.within = containerContext;

    // Copied because the request is moved away on the next line, while the message for a failed
    // load still needs the name.
    const std::string name = request.name;
    const Handle<Scene> scene = co_await Scenes().Load(std::move(request));
    if (!scene)
        co_return co_await NowhereToGo(name);
    // Taken at once, since a scene may replace itself as soon as it starts.
    auto loader = scene->GetContainer().ResolveShared<ISceneContextLoader>();
    for (int frame = 0; frame < SettlingFrames; ++frame)
        co_await NextFrame();
    // The new scene is on the screen now: what only the scenes that it replaced showed is let go.
    Resources::UnloadUnused();
    co_return loader;
}

// The own context is tried first, then its ancestors from the outermost inwards, so of two
// matching ancestors the outermost wins. A loader without a context searches from the persistent
// scene.
ISceneContextLoader& LoaderOfAncestor(ISceneContextLoader& loader, const std::string& name)
{
    const Handle<Scene> context = loader.Context();
    if (context && IsAncestorOrContractScene(*context, name))
        return loader;
    const Scene& scene = context ? *context : Scenes().Persistent();
    for (const auto& ancestor : GetAncestorContexts(scene)) {
        if (IsAncestorOrContractScene(*ancestor, name))
            return ancestor->Resolve<ISceneContextLoader>();
    }
    throw InvalidOperationException{fmt::format("Scene {} has no ancestor with contract {}", scene.Name(), name)};
}

} // namespace

// The relationship is then seen from the ancestor: Child puts the new scene below the ancestor,
// not below this loader's own context.
Task<> ISceneContextLoader::LoadSceneInAncestorContext(std::string ancestorContractOrSceneName, std::string sceneName,
                                                       LoadSceneMode mode, SceneContextRelationship relationship,
                                                       SceneLoadOptions options)
{
    ISceneContextLoader& loader = LoaderOfAncestor(*this, ancestorContractOrSceneName);
    co_await loader.LoadSceneAsync(std::move(sceneName), mode, relationship, std::move(options));
}

bool SceneContextLoader::Settings::HasParentContract(const std::string& sceneName) const
{
    // Searched from the back, so the last entry is met first: with the contract "x" in a scene's
    // first entry and none in its second, the answer is false.
    const auto entry = std::ranges::find(scenes.rbegin(), scenes.rend(), SceneField{sceneName}, &SceneSettings::scene);
    return entry != scenes.rend() && !entry->parentContract.empty();
}

void SceneContextLoader::Install(Container& container)
{
    container.InstallInEveryScope([](Container& scope) {
        scope
            .Bind<SceneContextLoader>([](Container& owner) {
                const auto* settings = owner.TryResolve<Settings>();
                return std::make_unique<SceneContextLoader>(owner.Resolve<Scene>(), settings ? *settings : Settings{});
            })
            .As<ISceneContextLoader>();
    });
}

// The persistent scene is stored as an empty handle. The flag beside it, set once, later tells the
// application's loader from one whose scene has been unloaded, as both then have an empty handle.
// It reads m_context, which therefore has to be declared before it.
SceneContextLoader::SceneContextLoader(Scene& context, Settings settings)
    : m_context(&context == &Scenes().Persistent() ? nullptr : &context),
      m_ofScene(static_cast<bool>(m_context)),
      m_settings(std::move(settings))
{}

ISceneContextLoader::Loaded SceneContextLoader::LoadSceneAsync(std::string sceneName, LoadSceneMode mode,
                                                               SceneContextRelationship relationship,
                                                               SceneLoadOptions options)
{
    if (m_ofScene && !m_context && relationship != SceneContextRelationship::None)
        return NowhereToGo(sceneName);
    // Looked up before the name is moved into the request below.
    const auto parentChoice =
        m_settings.HasParentContract(sceneName) ? ParentChoice::ByContract : ParentChoice::ByRelationship;
    return Load(Application::Tasks(), m_context, relationship, parentChoice,
                {.name = std::move(sceneName),
                 .mode = mode,
                 .extraBindings = std::move(options.extraBindings),
                 .extraBindingsLate = std::move(options.extraBindingsLate),
                 .allowActivation = std::move(options.allowActivation)});
}

} // namespace Glimmerax::SceneContexts
