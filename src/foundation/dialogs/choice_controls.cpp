#include "foundation/dialogs/choice_controls.h"

#include "foundation/views/spinner.h"

namespace Glimmerax::Dialogs {

using namespace Engine;
using namespace Yarv::ViewSystem;

ScreenContract ChoiceControls::Contract()
{
    return {Screen, {TitlePart, MessagePart, OkPart, CancelPart, ClosePart, OverlayPart, AnimatorPart, ProgressPart}};
}

ChoiceControls::ChoiceControls(SceneObject& object, const ControlScreen& screen)
    : okButton(screen.Find(OkPart)),
      cancelButton(screen.Find(CancelPart)),
      closeButton(screen.Find(ClosePart)),
      overlayButton(screen.Find(OverlayPart)),
      progress(object.CreateChild("Panel").CreateChild("Progress"))
{
    object.AddComponent<ViewAnimator>(screen.Find(AnimatorPart));
    const Control dots = screen.Find(ProgressPart);
    progress->SetActive(false);
    progress->AddComponent<ShownWhileActive>(dots);
    progress->AddComponent<Views::Spinners::Spinner>(dots);
}

void ChoiceControls::OnClick(const Button& button, std::function<void()> handler)
{
    m_listeners.push_back(button.OnClick(std::move(handler)));
}

} // namespace Glimmerax::Dialogs
