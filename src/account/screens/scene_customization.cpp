/*
 * Decorates scenes in two steps: a bundle binds its elements as `ISceneCustomElement`, and at the
 * scene's start the component makes, for each element it holds, one child under every container of
 * the same anchor, which the element then fills.
 */
#include "account/screens/scene_customization.h"

#include "engine/errors.h"

#include <algorithm>

namespace Account::Login::Customization {

using namespace Engine;

void SceneCustomElement::Instantiate(SceneObject& object, const Instantiator& instantiator) const
{
    // A resource path wins over the builder; with neither, the object stays as it was made.
    if (!templateResourcePath.empty())
        instantiator(object, templateResourcePath);
    else if (templateObject)
        templateObject(object);
}

void ScriptableSceneCustomElementBundle::Install(Container& container) const
{
    for (const auto& element : elements)
        container.BindInstance(element).As<ISceneCustomElement>();
}

void SceneCustomizationContainer::Start()
{
    for (const auto* element : m_elements)
        AddCustomElement(*element);
}

void SceneCustomizationContainer::AddCustomElement(const ISceneCustomElement& element)
{
    // Checked before any child is made, so a bad mode leaves the scene unchanged.
    const auto mode = element.SiblingMode();
    if (mode != SiblingIndexMode::First && mode != SiblingIndexMode::Last && mode != SiblingIndexMode::Index)
        throw ArgumentOutOfRangeException{"siblingIndexMode"};
    for (const auto& container : m_containers) {
        if (container.anchor != element.GetAnchor() || !container.transform)
            continue;
        auto& added = container.transform->CreateChild("SceneCustomElement");
        element.Instantiate(added, m_instantiator);
        if (mode == SiblingIndexMode::First) {
            // Elements A and B, both `First`, end as B, A, since each takes position 0 in turn.
            added.SetSiblingIndex(0);
        } else if (mode == SiblingIndexMode::Index) {
            // Counted among the children of this component's own object, as the scenes' data expects.
            const auto ownChildren = static_cast<int>(Object().Children().size());
            // Clamped before the cast, which would turn a negative index into a huge one: with 3
            // own children, -2 gives 0 and 7 gives 3.
            added.SetSiblingIndex(static_cast<std::size_t>(std::clamp(element.SiblingIndex(), 0, ownChildren)));
        }
    }
}

} // namespace Account::Login::Customization
