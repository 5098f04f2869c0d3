#pragma once

#include "engine/event.h"
#include "engine/scenes/scene.h"

#include <map>

namespace Glimmerax::Engine {

enum class LoadSceneMode { Single, Additive };

struct SceneLoadRequest {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    /// The scene whose context becomes the parent. Without one, and without a parent contract, that is the application.
    Handle<Scene> parent;
    /// Run on the new container before and after the scene's own installer.
    Container::Installer extraBindings;
    Container::Installer extraBindingsLate;
    /// While this answers false, the load waits with the old scenes untouched.
    std::function<bool()> allowActivation;
    /// The scene that the new one is to go into, when it is given. Should it have gone by the time the new scene
    /// would come, the load loads nothing and gives a null handle.
    Handle<Scene> within;
};

/// Loads and unloads scenes, and calls their components. Loads and unloads take place in the next frame's task step,
/// and finish even when they unload whoever asked for them.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// Throws `InvalidOperationException` for a name that is defined already.
    void Define(SceneDefinition definition);
    bool IsDefined(const std::string& name) const { return m_definitions.contains(name); }
    /// Has the screens of a defined scene read and compiled in the background, so that its load does not wait for
    /// that; nothing for a scene that lists none or that is not defined.
    void PrepareScreens(const std::string& name) const;

    /// Fails for an unknown name. When making the scene fails, nothing of it is left.
    Task<Handle<Scene>> Load(SceneLoadRequest request);
    /// Fails when no scene of that name is loaded. Scenes whose contexts lie below it stay.
    Task<> Unload(const std::string& name);
    Task<> Unload(Handle<Scene> scene);

    /// In load order, without the persistent scene.
    std::vector<Handle<Scene>> Loaded() const;
    Handle<Scene> Find(std::string_view name) const;
    /// The scene that is never unloaded. Its context is the application's.
    Scene& Persistent() const { return *m_persistent; }
    /// The scene that was loaded singly or made active last; else the oldest loaded one, or the persistent one.
    Scene& Active() const;
    void SetActive(Scene& scene) { m_active = scene; }

    /// Has the scene stand still until the subscription ends, as the whole program does while it is put aside: its
    /// components are neither stepped nor updated, and draw as they stood, on a clock of their own that stops meanwhile
    /// and then goes on from where it stood. Its context's services and its tasks go on. Holds may overlap.
    Subscription Hold(Scene& scene);

    /// The first object of that name, active or not, in the newest scene that has one.
    Handle<SceneObject> FindObject(std::string_view name) const;

    /// Raised when the components have woken, before any has started.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    /// Raised with the scene's name when it is gone.
    Event<const std::string&> sceneUnloaded;

private:
    friend class Runtime;
    friend class SceneObject;

    static Task<Handle<Scene>> LoadLater(TaskScope&, SceneLoadRequest request);
    static Task<> UnloadLater(TaskScope&, Handle<Scene> scene);
    Handle<Scene> LoadNow(const SceneLoadRequest& request);
    std::shared_ptr<Container> ParentContainer(const SceneDefinition& definition, const Handle<Scene>& parent) const;
    void UnloadNow(Scene& scene);
    void UnloadAll();
    static void TearDown(Scene& scene);

    // The steps of a frame.
    void StartComponents();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void Draw();
    void DestroyDoomed();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    void Shutdown();

    template <class Callback>
    void ForEachComponent(Callback callback);
    void ForEachStarted(void (Component::*callback)());

    std::map<std::string, SceneDefinition> m_definitions;
    std::shared_ptr<Scene> m_persistent;
    std::vector<std::shared_ptr<Scene>> m_loaded;
    Handle<Scene> m_active;
    /// In the order of their making, which is the order of their callbacks.
    std::vector<std::weak_ptr<Component>> m_components;
    std::vector<Handle<SceneObject>> m_doomed;
};

SceneManager& Scenes();

} // namespace Glimmerax::Engine
