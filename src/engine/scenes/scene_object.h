#pragma once

#include "engine/geometry.h"
#include "engine/scenes/handle.h"
#include "engine/tasks/routine.h"

#include <string>
#include <vector>

namespace Glimmerax::Engine {

class Scene;
class SceneObject;

/// A behaviour of a scene object. It takes the services that it needs as constructor arguments; its object is known
/// from `Awake` on. The engine logs an exception that leaves a callback, and goes on.
class Component : public TaskScope, public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    SceneObject& Object() const { return *m_object; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active object: only then does it get the callbacks of a frame.
    bool IsRunning() const { return m_running; }

    /// Takes the routine's first step at once. It is stopped by the token, by `StopAllRoutines`, and when the object
    /// becomes inactive; the task then ends cancelled. A component whose object has been destroyed starts none: its
    /// task ends cancelled at once, and the routine never runs.
    Task<> StartRoutine(Routine routine, CancellationToken stop = {});
    void StopAllRoutines() { m_routines.EndTasks(); }

protected:
    /// Once, when the object is first active. In a loading scene, not before all its objects exist.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, in the first frame in which it runs.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// The drawing pass.
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    /// Only for a component that woke.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class SceneManager;

    /// Gives the callbacks that a change of activity calls for.
    void Refresh();
    void TearDown();

    SceneObject* m_object = nullptr;
    TaskScope m_routines;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_running = false;
    bool m_started = false;
    bool m_tornDown = false;
};

/// A named thing in a scene, which owns components and child objects. Keep a `Handle` to one, never a pointer.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    /// Objects are made by `Scene::CreateObject` and `CreateChild`.
    SceneObject(std::string name, Scene& scene, SceneObject* parent);

    const std::string& Name() const { return m_name; }
    Scene& GetScene() const { return *m_scene; }
    SceneObject* Parent() const { return m_parent; }
    std::vector<SceneObject*> Children() const;
    SceneObject& CreateChild(std::string name);
    /// Its place among its parent's children, clamped to them; a root object stays where it is.
    void SetSiblingIndex(std::size_t index);
    /// The first object of that name below this one, active or not.
    Handle<SceneObject> Find(std::string_view name) const;

    bool ActiveSelf() const { return m_active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// On an active object of a loaded scene the component wakes at once.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args)
    {
        const auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return *component;
    }
    /// The components that are a T, which may be an interface.
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : m_components) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                found.push_back(match);
        }
        return found;
    }
    template <class T>
    T* GetComponent() const
    {
        const auto found = GetComponents<T>();
        return found.empty() ? nullptr : found.front();
    }
    /// Those of this object and of all below it, active or not.
    template <class T>
    std::vector<T*> GetComponentsInChildren() const
    {
        auto found = GetComponents<T>();
        for (const auto& child : m_children) {
            for (T* match : child->GetComponentsInChildren<T>())
                found.push_back(match);
        }
        return found;
    }

    /// The object goes at the end of the frame, with its children.
    void Destroy();
    /// Moves the object to the scene that is never unloaded.
    void KeepAcrossScenes();

    /// What these measure is up to the components. They are not relative to the parent.
    Vector2 position;
    Vector2 scale{1, 1};
    float depth = 0;

private:
    friend class SceneManager;

    void Attach(const std::shared_ptr<Component>& component);
    void Refresh();
    void TearDown();
    std::shared_ptr<SceneObject> DetachFromParent();
    void MoveTo(Scene& scene);

    std::string m_name;
    Scene* m_scene;
    SceneObject* m_parent;
    std::vector<std::shared_ptr<Component>> m_components;
    std::vector<std::shared_ptr<SceneObject>> m_children;
    bool m_active = true;
};

} // namespace Glimmerax::Engine
