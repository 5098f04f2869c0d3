#pragma once

#include "account/account.h"
#include "engine/container.h"
#include "engine/scenes/scene_object.h"

#include <functional>
#include <limits>

/// Decoration that installers add to a scene without the scene knowing it: each element goes under every container
/// of the scene that shares its anchor.
namespace Account::Login::Customization {

enum class SiblingIndexMode { First = 0, Last = 1, Index = 2 };

/// The nine points of a rectangle at which a container waits for elements.
enum class Anchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

/// Loads a screen onto an object, as the scene loads its own.
using Instantiator = std::function<void(Engine::SceneObject& object, const std::string& screen)>;

class ISceneCustomElement {
public:
    virtual ~ISceneCustomElement() = default;
    /// Fills the object made for the element in one container.
    virtual void Instantiate(Engine::SceneObject& object, const Instantiator& instantiator) const = 0;
    virtual Anchor GetAnchor() const = 0;
    virtual int SiblingIndex() const = 0;
    virtual SiblingIndexMode SiblingMode() const = 0;
};

/// An element that is a screen of the resources, or, without one, what its builder makes.
class SceneCustomElement : public ISceneCustomElement {
public:
    void Instantiate(Engine::SceneObject& object, const Instantiator& instantiator) const override;
    Anchor GetAnchor() const override { return anchor; }
    int SiblingIndex() const override { return siblingIndex; }
    SiblingIndexMode SiblingMode() const override { return siblingIndexMode; }

    Anchor anchor = Anchor::UpperLeft;
    std::string templateResourcePath;
    std::function<void(Engine::SceneObject&)> templateObject;
    /// Taken in the mode `Index` only.
    int siblingIndex = std::numeric_limits<int>::max();
    SiblingIndexMode siblingIndexMode = SiblingIndexMode::Last;
};

/// Binds its elements, in their order, for the customisation containers of the scenes below.
struct ScriptableSceneCustomElementBundle {
    std::vector<std::shared_ptr<SceneCustomElement>> elements;

    void Install(Engine::Container& container) const;
};

class ISceneCustomizationContainer {
public:
    virtual ~ISceneCustomizationContainer() = default;
    virtual void AddCustomElement(const ISceneCustomElement& element) = 0;
};

/// Adds every element that the context binds to the scene's containers, once, when the scene starts.
class SceneCustomizationContainer : public Engine::Component, public ISceneCustomizationContainer {
public:
    struct SceneCustomContainer {
        /// Where the elements are added; it must outlive this component.
        Engine::SceneObject* transform = nullptr;
        Anchor anchor = Anchor::MiddleCenter;
    };

    SceneCustomizationContainer(Instantiator instantiator, std::vector<ISceneCustomElement*> sceneCustomElements,
                                std::vector<SceneCustomContainer> containers = {})
        : m_instantiator(std::move(instantiator)),
          m_elements(std::move(sceneCustomElements)),
          m_containers(std::move(containers))
    {}

    /// Throws `ArgumentOutOfRangeException` for a sibling mode that is none of the three.
    void AddCustomElement(const ISceneCustomElement& element) override;

    const std::vector<SceneCustomContainer>& Containers() const { return m_containers; }
    void SetContainers(std::vector<SceneCustomContainer> containers) { m_containers = std::move(containers); }

private:
    void Start() override;

    Instantiator m_instantiator;
    std::vector<ISceneCustomElement*> m_elements;
    std::vector<SceneCustomContainer> m_containers;
};

} // namespace Account::Login::Customization
