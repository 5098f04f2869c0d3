#pragma once

#include "engine/container.h"
#include "engine/scenes/scene_object.h"

#include <string_view>

namespace Glimmerax::Engine {

/// The recipe of a scene. Loading runs `install`, then `build`, initialises the container and wakes the components.
struct SceneDefinition {
    std::string name;
    /// Binds the scene's own services.
    Container::Installer install;
    /// Makes the scene's objects.
    std::function<void(Scene&)> build;
    /// Names under which other scenes can ask for this one's context as their parent.
    std::vector<std::string> contractNames;
    /// Where a load names no parent, it is the newest loaded scene with one of these contracts.
    std::vector<std::string> parentContractNames;
    /// Off for a scene that shows nothing, and so need not hold the screen at its present size.
    bool hasLayout = true;
    /// Off for a host's screens, which come in by a transition of their own: the game's fade from black would hide it.
    bool fadesIn = true;
    /// The screens with controls that the scene makes as it loads ("Screens/Account/Scenery"), in that order. They can
    /// be read and compiled while something else goes on, such as the transition that covers the scenes it replaces.
    std::vector<std::string_view> screens;
};

/// A loaded scene: its objects, and its context of services. The context binds the `Scene` itself.
class Scene : public std::enable_shared_from_this<Scene> {
public:
    Scene(SceneDefinition definition, std::shared_ptr<Container> container);

    const std::string& Name() const { return m_definition.name; }
    const SceneDefinition& Definition() const { return m_definition; }
    Container& GetContainer() const { return *m_container; }
    template <class T>
    T& Resolve() const
    {
        return m_container->Resolve<T>();
    }

    /// The nameless parent of the scene's top objects.
    SceneObject& Root() const { return *m_root; }
    SceneObject& CreateObject(std::string name) const { return m_root->CreateChild(std::move(name)); }

    /// While held, the scene stands still (see `SceneManager::Hold`).
    bool IsHeld() const { return m_holds > 0; }
    /// How far the scene's clock is behind the program's at `now`: the time that it has stood still.
    double ClockLag(double now) const { return m_lag + (IsHeld() ? now - m_heldSince : 0); }

private:
    friend class SceneManager;

    SceneDefinition m_definition;
    std::shared_ptr<Container> m_container;
    std::shared_ptr<SceneObject> m_root;
    int m_holds = 0;
    double m_heldSince = 0;
    double m_lag = 0;
};

} // namespace Glimmerax::Engine
