#pragma once

#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/dialog_view.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Glimmerax::Testing {

/// Every open dialog: those of the persistent scene first, then each loaded scene's, each oldest first. With
/// `asking`, only those that wait for an answer: one that has had its answer may still be on its way out.
inline std::vector<Dialogs::DialogView*> OpenDialogs(bool asking = false)
{
    auto dialogs = Engine::Scenes().Persistent().Root().GetComponentsInChildren<Dialogs::DialogView>();
    for (const auto& scene : Engine::Scenes().Loaded())
        std::ranges::copy(scene->Root().GetComponentsInChildren<Dialogs::DialogView>(), std::back_inserter(dialogs));
    if (asking)
        std::erase_if(dialogs, [](const Dialogs::DialogView* dialog) { return !dialog->IsWaitingForUser(); });
    return dialogs;
}

/// The screen of the dialog that opened last, in whichever scene it lies.
inline const Engine::ControlScreen& NewestDialog()
{
    std::vector<Dialogs::DialogView*> dialogs;
    for (const auto& scene : Engine::Scenes().Loaded())
        std::ranges::copy(scene->Root().GetComponentsInChildren<Dialogs::DialogView>(), std::back_inserter(dialogs));
    std::ranges::copy(Engine::Scenes().Persistent().Root().GetComponentsInChildren<Dialogs::DialogView>(),
                      std::back_inserter(dialogs));
    if (dialogs.empty())
        throw Engine::InvalidOperationException{"No dialog is open"};
    return *dialogs.back()->Object().GetComponent<Engine::ControlScreen>();
}

} // namespace Glimmerax::Testing
