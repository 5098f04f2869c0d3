/*
 * Keeps a tree of scene objects and turns changes of activity into component callbacks. An object
 * owns its components and children, and a change goes down the tree as a refresh, in which a
 * component compares its own flags with the hierarchy and calls back only for what differs. The
 * scene manager gets weak references to the components, and a queue of the objects to destroy.
 */
#include "engine/scenes/scene_object.h"

#include "engine/log.h"
#include "engine/scenes/scene_manager.h"

#include <algorithm>

namespace Glimmerax::Engine {

void Component::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    // Before `Attach` there is no object to ask, so the flag is only stored and the refresh in
    // `Attach` applies it.
    if (m_object)
        Refresh();
}

Task<> Component::StartRoutine(Routine routine, CancellationToken stop)
{
    // Nothing would stop it: a routine that holds on to its component would keep both alive for good.
    if (m_tornDown) {
        const TaskSource<> refused;
        refused.SetCanceled();
        return refused.GetTask();
    }
    return Routine::Run(m_routines, std::move(routine), std::move(stop));
}

void Component::Refresh()
{
    // The flag flips before the call, so a refresh from within `Awake` does not wake the component
    // twice.
    if (m_object->ActiveInHierarchy() && !std::exchange(m_awake, true))
        Log::Guarded([this] { Awake(); });

    // Read again, as `Awake` may have switched the object off. A disabled component on an active
    // object has woken but does not run, and its routines go on.
    const bool active = m_object->ActiveInHierarchy();
    if (m_running != (active && m_enabled)) {
        m_running = !m_running;
        Log::Guarded([this] { m_running ? OnEnable() : OnDisable(); });
    }
    if (!active)
        StopAllRoutines();
}

void Component::TearDown()
{
    if (std::exchange(m_awake, false))
        Log::Guarded([this] { OnDestroy(); });
    // After `OnDestroy`, so that a routine started there is stopped as well.
    StopAllRoutines();
    EndTasks();
    m_tornDown = true;
}

SceneObject::SceneObject(std::string name, Scene& scene, SceneObject* parent)
    : m_name(std::move(name)), m_scene(&scene), m_parent(parent)
{}

std::vector<SceneObject*> SceneObject::Children() const
{
    std::vector<SceneObject*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children)
        children.push_back(child.get());
    return children;
}

SceneObject& SceneObject::CreateChild(std::string name)
{
    return *m_children.emplace_back(std::make_shared<SceneObject>(std::move(name), *m_scene, this));
}

void SceneObject::SetSiblingIndex(std::size_t index)
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    const auto self = std::ranges::find_if(siblings, [this](const auto& child) { return child.get() == this; });
    auto kept = *self;
    siblings.erase(self);
    // The size is taken after the erase: moving the first of three to index 5 gives min(5, 2) = 2,
    // the end.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), std::move(kept));
}

Handle<SceneObject> SceneObject::Find(std::string_view name) const
{
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return *child;
        if (auto found = child->Find(name))
            return found;
    }
    return {};
}

bool SceneObject::ActiveInHierarchy() const
{
    return m_active && (!m_parent || m_parent->ActiveInHierarchy());
}

void SceneObject::SetActive(bool active)
{
    if (std::exchange(m_active, active) != active)
        Refresh();
}

void SceneObject::Destroy()
{
    Scenes().m_doomed.emplace_back(*this);
}

void SceneObject::KeepAcrossScenes()
{
    Scene& persistent = Scenes().Persistent();
    if (m_parent == &persistent.Root())
        return;
    persistent.Root().m_children.push_back(DetachFromParent());
    m_parent = &persistent.Root();
    MoveTo(persistent);
    Refresh();
}

void SceneObject::Attach(const std::shared_ptr<Component>& component)
{
    component->m_object = this;
    m_components.push_back(component);
    Scenes().m_components.push_back(component);
    component->Refresh();
}

// Callbacks may add components and children, so these walk over copies.
void SceneObject::Refresh()
{
    for (const auto& component : std::vector{m_components})
        component->Refresh();
    for (const auto& child : std::vector{m_children})
        child->Refresh();
}

void SceneObject::TearDown()
{
    // Goes first, so that `OnDisable` reaches the whole subtree before `OnDestroy` does.
    SetActive(false);
    for (const auto& component : std::vector{m_components})
        component->TearDown();
    for (const auto& child : std::vector{m_children})
        child->TearDown();
}

std::shared_ptr<SceneObject> SceneObject::DetachFromParent()
{
    // Holds the object while its parent lets go of it; `m_parent` names the old parent until the
    // caller changes it.
    auto self = shared_from_this();
    std::erase(m_parent->m_children, self);
    return self;
}

void SceneObject::MoveTo(Scene& scene)
{
    m_scene = &scene;
    for (const auto& child : m_children)
        child->MoveTo(scene);
}

} // namespace Glimmerax::Engine
