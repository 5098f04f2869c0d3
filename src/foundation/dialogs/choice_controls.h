#pragma once

#include "foundation/dialogs/dialog_provider.h"
#include "foundation/views/view_handlers.h"

namespace Glimmerax::Dialogs {

/// The parts of the screen on which both services ask for a yes or a no.
class ChoiceControls {
public:
    static constexpr std::string_view Screen = "Screens/ChoiceDialog";
    static constexpr Engine::ScreenPart<Engine::Button> OkPart{"ok"};
    static constexpr Engine::ScreenPart<Engine::Button> CancelPart{"cancel"};
    static constexpr Engine::ScreenPart<Engine::Button> ClosePart{"close"};
    static constexpr Engine::ScreenPart<Engine::Button> OverlayPart{"overlay"};
    static constexpr Engine::ScreenPart<Yarv::ViewSystem::Animator> AnimatorPart{"animator"};
    static constexpr Engine::ScreenPart<Engine::Control> ProgressPart{"progress"};
    /// With the labels that every dialog has.
    static Engine::ScreenContract Contract();

    /// The template of a choice dialog whose constructor takes its object and its screen.
    template <class Dialog>
    static DialogTemplate TemplateOf()
    {
        return {std::string{Screen}, [](Engine::SceneObject& object, const Engine::ControlScreen& screen) {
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
