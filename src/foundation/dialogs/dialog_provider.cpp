#include "foundation/dialogs/dialog_provider.h"

namespace Glimmerax::Dialogs {

using namespace Engine;

SceneObject& DialogTemplate::Instantiate(SceneObject& parent) const
{
    SceneObject& object = parent.CreateChild("Dialog");
    try {
        const auto* container = parent.GetComponent<ControlScreen>();
        addComponents(object, container ? object.AddComponent<ControlScreen>(resourcePath, container->Root())
                                        : object.AddComponent<ControlScreen>(resourcePath));
    } catch (...) {
        object.Destroy();
        throw;
    }
    return object;
}

} // namespace Glimmerax::Dialogs
