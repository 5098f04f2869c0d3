/*
 * Defines, loads and unloads scenes, and calls their components at each stage of a frame. Loads
 * and unloads asked for by game code wait in coroutines until a later frame, then LoadNow or
 * UnloadNow changes the list of loaded scenes, which is kept from oldest to newest. A persistent
 * scene stands apart from that list and lives until Shutdown. Component callbacks go through
 * ForEachComponent, which sets the scene's clock and logs what a callback throws.
 */
#include "engine/scenes/scene_manager.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/tasks/waiting.h"
#include "engine/ui/controls.h"

namespace Glimmerax::Engine {

SceneManager& Scenes()
{
    return Runtime::Current().scenes;
}

Scene::Scene(SceneDefinition definition, std::shared_ptr<Container> container)
    : m_definition(std::move(definition)),
      m_container(std::move(container)),
      m_root(std::make_shared<SceneObject>("", *this, nullptr))
{
    // The container holds a bare reference to the scene, which TearDown must unbind again.
    m_container->BindReference(*this);
}

// Never enters m_loaded, so UnloadAll leaves it alone. Its container has no parent and is itself
// the default parent of the others.
SceneManager::SceneManager()
    : m_persistent(std::make_shared<Scene>(SceneDefinition{.name = "Application"}, std::make_shared<Container>()))
{}

SceneManager::~SceneManager() = default;

void SceneManager::Define(SceneDefinition definition)
{
    // Copied first, since the definition may be moved into the map before the message needs its
    // name.
    const std::string name = definition.name;
    if (!m_definitions.try_emplace(name, std::move(definition)).second)
        throw InvalidOperationException{"The scene " + name + " is defined twice"};
}

void SceneManager::PrepareScreens(const std::string& name) const
{
    // An unknown name is passed over in silence; only a load reports it.
    if (const auto definition = m_definitions.find(name); definition != m_definitions.end()) {
        for (const std::string_view screen : definition->second.screens)
            PrepareScreen(screen);
    }
}

Task<Handle<Scene>> SceneManager::Load(SceneLoadRequest request)
{
    return LoadLater(Runtime::Current().tasks, std::move(request));
}

Task<> SceneManager::Unload(const std::string& name)
{
    if (const auto scene = Find(name))
        return Unload(scene);
    // A name that is not loaded gives a failed task, so callers meet the error where they await
    // it.
    const TaskSource<> failed;
    failed.SetException(std::make_exception_ptr(ArgumentException{"The scene " + name + " is not loaded"}));
    return failed.GetTask();
}

Task<> SceneManager::Unload(Handle<Scene> scene)
{
    return UnloadLater(Runtime::Current().tasks, std::move(scene));
}

Task<Handle<Scene>> SceneManager::LoadLater(TaskScope&, SceneLoadRequest request)
{
    if (!Scenes().IsDefined(request.name))
        throw ArgumentException{"There is no scene named " + request.name};
    // A handle is false both when it was never set and when its target has gone. Noting at the
    // start whether it was set tells the two apart: a load tied to something that has vanished
    // gives null, and an untied one goes ahead.
    const bool within = static_cast<bool>(request.within);
    // Waits at least one frame even without a condition, so scenes do not change under the
    // callback that asked. A condition is asked again each frame until it holds.
    do
        co_await NextFrame();
    while (request.allowActivation && !request.allowActivation());
    if (within && !request.within)
        co_return nullptr;
    co_return Scenes().LoadNow(request);
}

Task<> SceneManager::UnloadLater(TaskScope&, Handle<Scene> scene)
{
    co_await NextFrame();
    // The scene may have gone during the wait, and the persistent one is not unloaded this way; in
    // both cases the task simply completes.
    if (scene && scene != Scenes().Persistent())
        Scenes().UnloadNow(*scene);
}

Handle<Scene> SceneManager::LoadNow(const SceneLoadRequest& request)
{
    const SceneDefinition definition = m_definitions.at(request.name);
    // Sought before anything is unloaded, so a missing parent contract throws while the loaded
    // scenes are still intact.
    auto parent = ParentContainer(definition, request.parent);
    if (request.mode == LoadSceneMode::Single)
        UnloadAll();
    // The screen takes the window's size only if no loaded scene has a layout that relies on the
    // present one. After a Single load has cleared the list, this holds every time.
    if (std::ranges::none_of(m_loaded, [](const auto& loaded) { return loaded->Definition().hasLayout; }))
        Runtime::Current().AdoptWindowSize();

    const auto scene = std::make_shared<Scene>(definition, std::make_shared<Container>(std::move(parent)));
    // Kept inactive while its objects are built, so that components do not wake before the
    // container is initialised.
    scene->Root().SetActive(false);
    m_loaded.push_back(scene);
    try {
        // The order counts: the request's extra bindings come before the scene's own installer,
        // the late ones after it.
        for (const auto* installer : {&request.extraBindings, &definition.install, &request.extraBindingsLate}) {
            if (*installer)
                (*installer)(scene->GetContainer());
        }
        if (definition.build)
            definition.build(*scene);
        scene->GetContainer().Initialize();
    } catch (...) {
        // A failed load leaves no half-built scene in the list. Scenes that a Single load has
        // already unloaded do not come back.
        std::erase(m_loaded, scene);
        TearDown(*scene);
        throw;
    }

    // Set before the components wake, so that they already find their own scene as the active one.
    // Other modes leave the active scene as it was.
    if (request.mode == LoadSceneMode::Single)
        m_active = *scene;
    scene->Root().SetActive(true);
    Log::Guarded([&] { sceneLoaded.Raise(*scene, request.mode); });
    return *scene;
}

std::shared_ptr<Container> SceneManager::ParentContainer(const SceneDefinition& definition,
                                                         const Handle<Scene>& parent) const
{
    if (parent)
        return parent->m_container;
    const auto& wanted = definition.parentContractNames;
    if (wanted.empty())
        return m_persistent->m_container;
    // The newest scene that offers any of the wanted contracts wins, whatever their order. With A
    // and B wanted, a newer scene offering B goes before an older one offering A.
    for (auto scene = m_loaded.rbegin(); scene != m_loaded.rend(); ++scene) {
        if (std::ranges::find_first_of(wanted, (*scene)->Definition().contractNames) != wanted.end())
            return (*scene)->m_container;
    }
    throw InvalidOperationException{"The scene " + definition.name + " needs a parent with the contract " + wanted[0]};
}

void SceneManager::UnloadNow(Scene& scene)
{
    // Copied, because the scene may be destroyed by the erase below and subscribers are told its
    // name after that.
    const std::string name = scene.Name();
    TearDown(scene);
    std::erase(m_loaded, scene.shared_from_this());
    Log::Guarded([&] { sceneUnloaded.Raise(name); });
}

void SceneManager::UnloadAll()
{
    // Newest first, so a scene goes before the older one whose container it may have as its
    // parent.
    while (!m_loaded.empty())
        UnloadNow(*m_loaded.back());
}

// Components may be bound as services and services used by components, so all are told before any is destroyed.
void SceneManager::TearDown(Scene& scene)
{
    scene.Root().TearDown();
    scene.GetContainer().Dispose();
    // The container is shared and can outlive the scene, so the reference to it must not stay
    // bound.
    scene.GetContainer().Unbind<Scene>();
}

std::vector<Handle<Scene>> SceneManager::Loaded() const
{
    std::vector<Handle<Scene>> scenes;
    scenes.reserve(m_loaded.size());
    for (const auto& scene : m_loaded)
        scenes.emplace_back(*scene);
    return scenes;
}

Handle<Scene> SceneManager::Find(std::string_view name) const
{
    // Searches from the newest, which decides between scenes loaded under the same name.
    const auto found = std::ranges::find(m_loaded.rbegin(), m_loaded.rend(), name, &Scene::Name);
    return found == m_loaded.rend() ? nullptr : found->get();
}

Scene& SceneManager::Active() const
{
    if (m_active)
        return *m_active;
    // With no active scene alive, for instance when all were loaded additively, the oldest loaded
    // one stands in, then the persistent one.
    return m_loaded.empty() ? *m_persistent : *m_loaded.front();
}

Handle<SceneObject> SceneManager::FindObject(std::string_view name) const
{
    for (auto scene = m_loaded.rbegin(); scene != m_loaded.rend(); ++scene) {
        if (auto found = (*scene)->Root().Find(name))
            return found;
    }
    return m_persistent->Root().Find(name);
}

namespace {

/// A component's callback sees its scene's clock.
class SceneClock {
public:
    explicit SceneClock(const Component& component) : m_time(Runtime::Current().time)
    {
        const Scene& scene = component.Object().GetScene();
        m_time.lag = scene.ClockLag(m_time.now);
        m_time.held = scene.IsHeld();
    }
    SceneClock(const SceneClock&) = delete;
    SceneClock& operator=(const SceneClock&) = delete;
    ~SceneClock()
    {
        // Back to zero, as the runtime's own reckoning, such as the loop over fixed steps, needs
        // the program's clock.
        m_time.lag = 0;
        m_time.held = false;
    }

private:
    Runtime::FrameTime& m_time;
};

} // namespace

Subscription SceneManager::Hold(Scene& scene)
{
    // Holds are counted, and only the first notes the time. Held at 10 s and again at 12 s, then
    // released at 15 s and 18 s, the scene gains a lag of 8 s.
    if (scene.m_holds++ == 0)
        scene.m_heldSince = Runtime::Current().time.now;
    // Captures a handle, and asks TryCurrent, because the subscription may outlive both the scene
    // and the engine.
    return Subscription{[held = Handle<Scene>{scene}] {
        Scene* scene = held.Get();
        const Runtime* runtime = Runtime::TryCurrent();
        if (scene && runtime && --scene->m_holds == 0)
            scene->m_lag += runtime->time.now - scene->m_heldSince;
    }};
}

template <class Callback>
void SceneManager::ForEachComponent(Callback callback)
{
    // By index, since a callback may add components. Every callback is for running components alone.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        // The lock keeps the component alive through its own callback, even if that removes it
        // from its object.
        if (const auto component = m_components[i].lock(); component && component->m_running) {
            const SceneClock clock{*component};
            Log::Guarded([&] { callback(*component); });
        }
    }
}

void SceneManager::ForEachStarted(void (Component::*callback)())
{
    ForEachComponent([&](Component& component) {
        // Updates skip held scenes. Starting, drawing and the pause, focus and quit notices still
        // reach them.
        if (component.m_running && component.m_started && !component.Object().GetScene().IsHeld())
            (component.*callback)();
    });
}

void SceneManager::StartComponents()
{
    ForEachComponent([](Component& component) {
        // Marked before the call, so a Start that throws is not tried again.
        if (component.m_running && !std::exchange(component.m_started, true))
            component.Start();
    });
}

void SceneManager::FixedUpdate()
{
    ForEachStarted(&Component::FixedUpdate);
}

void SceneManager::Update()
{
    ForEachStarted(&Component::Update);
    // Services tick after all components have updated, also in held scenes and by the program's
    // clock. A tick must not change m_loaded, which would upset the loop below.
    m_persistent->GetContainer().Tick();
    for (const auto& scene : m_loaded)
        scene->GetContainer().Tick();
}

void SceneManager::LateUpdate()
{
    ForEachStarted(&Component::LateUpdate);
}

void SceneManager::Draw()
{
    ForEachComponent([](Component& component) {
        if (component.m_running && component.m_started) {
            // Reset for each component, so that canvas state set by one does not carry over to the
            // next.
            Canvas::State() = {};
            component.OnGUI();
        }
    });
}

void SceneManager::DestroyDoomed()
{
    while (!m_doomed.empty()) {
        // Takes the list away before walking it, as a teardown may doom more objects; the outer
        // loop then picks those up.
        for (const auto& object : std::exchange(m_doomed, {})) {
            // An object doomed twice has no parent the second time and is passed over.
            if (object && object->Parent()) {
                object->TearDown();
                object->DetachFromParent();
            }
        }
    }
    // Swept at the end of the frame, when none of the passes by index is under way.
    std::erase_if(m_components, [](const auto& component) { return component.expired(); });
}

void SceneManager::NotifyPause(bool paused)
{
    ForEachComponent([&](Component& component) {
        if (component.m_running)
            component.OnApplicationPause(paused);
    });
}

void SceneManager::NotifyFocus(bool focused)
{
    ForEachComponent([&](Component& component) {
        if (component.m_running)
            component.OnApplicationFocus(focused);
    });
}

void SceneManager::NotifyQuit()
{
    ForEachComponent([](Component& component) {
        if (component.m_running)
            component.OnApplicationQuit();
    });
}

void SceneManager::Shutdown()
{
    UnloadAll();
    TearDown(*m_persistent);
    // Ends what the teardown itself may have started, while the engine can still be reached.
    Runtime::Current().tasks.EndTasks();
    m_persistent.reset();
}

} // namespace Glimmerax::Engine
