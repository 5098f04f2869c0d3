#include "foundation/dialogs/choice_controls.h"

#include "foundation/views/spinner.h"
#include "foundation/views/view_handlers.h"

namespace Glimmerax::Dialogs {

using namespace Engine;
using namespace Yarv::ViewSystem;

ChoiceControls::ChoiceControls(SceneObject& object, const ControlScreen& screen)
    : okButton(screen.Find<Button>("ok")),
      cancelButton(screen.Find<Button>("cancel")),
      closeButton(screen.Find<Button>("close")),
      overlayButton(screen.Find<Button>("overlay")),
      progress(object.CreateChild("Panel").CreateChild("Progress"))
{
    object.AddComponent<ViewAnimator>(screen.Find<Animator>("animator"));
    const Control dots = screen.Find("progress");
    progress->SetActive(false);
    progress->AddComponent<ShownWhileActive>(dots);
    progress->AddComponent<Views::Spinners::Spinner>(dots);
}

void ChoiceControls::OnClick(const Button& button, std::function<void()> handler)
{
    m_listeners.push_back(button.OnClick(std::move(handler)));
}

} // namespace Glimmerax::Dialogs
