#pragma once

#include "foundation/dialogs/dialog_provider.h"

namespace Glimmerax::Dialogs {

/// The parts of the screen on which both services ask for a yes or a no.
class ChoiceControls {
public:
    /// The template of a choice dialog whose constructor takes its object and its screen.
    template <class Dialog>
    static DialogTemplate TemplateOf()
    {
        return {"Screens/ChoiceDialog", [](Engine::SceneObject& object, const Engine::ControlScreen& screen) {
                    object.AddComponent<Dialog>(object, screen).Initialize(false);
                }};
    }

    /// Gives the object what plays the screen's showing and hiding, and its progress indicator.
    ChoiceControls(Engine::SceneObject& object, const Engine::ControlScreen& screen);

    void OnClick(const Engine::Button& button, std::function<void()> handler);
    void ClearListeners() { m_listeners.clear(); }

    const Engine::Button okButton;
    const Engine::Button cancelButton;
    const Engine::Button closeButton;
    /// The backdrop behind the panel.
    const Engine::Button overlayButton;
    /// Inactive at first.
    Engine::Handle<Engine::SceneObject> progress;

private:
    std::vector<Engine::Subscription> m_listeners;
};

} // namespace Glimmerax::Dialogs
