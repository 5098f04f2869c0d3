#include "family/app/scene_transitioner.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"
#include "foundation/transitions/scene_transitioner.h"
#include "foundation/transitions/screen_transitioners.h"
#include "foundation/views/canvas_group_view_animator.h"

namespace Family::SceneTransitioner {

using namespace Engine;
using Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension::RequestAlert;

namespace {

// The cover's own fade starts a frame late, and must be over when the transition stops waiting for it.
constexpr float FadeLead = 0.05f;

Glimmerax::Transitions::MonoTransitioner& MakeCover(SceneObject& object)
{
    const Control veil = object.AddComponent<ControlScreen>(Screen).Find("veil");
    object.AddComponent<Glimmerax::Views::Spinners::CanvasGroupViewAnimator>(veil, veil).duration =
        OutroSeconds - FadeLead;
    auto& view = object.AddComponent<Yarv::ViewSystem::View>();
    view.Initialize(false);
    auto& transitioner = object.AddComponent<Glimmerax::Transitions::ViewTransitioner>(view);
    transitioner.introDuration = IntroSeconds;
    transitioner.outroDuration = OutroSeconds;
    return transitioner;
}

void TellOfFailure()
{
    auto* manager = BrimloFamilyManager::Instance;
    if (!manager || !manager->UserDialogManager)
        return;
    const auto text = [manager](const char* key) { return manager->LocalizeText(key).value_or(key); };
    RequestAlert(*manager->UserDialogManager, text("generic_error_unexpected_title"),
                 text("generic_error_unexpected_message"), text("ok"));
}

Task<> Transition(TaskScope&, Work work, float pause, bool useGenericAnimation, TaskSource<> worked)
{
    Glimmerax::Transitions::SceneTransitioner cover{{.transitionerTemplate = MakeCover}};
    if (useGenericAnimation)
        co_await cover.Intro();
    const auto outcome = co_await Settle(work({}));
    if (outcome.error && !outcome.Canceled()) {
        Log::Error("A family transition failed: " + Describe(outcome.error));
        cover.Dispose();
        worked.SetException(outcome.error);
        TellOfFailure();
        co_return;
    }
    worked.SetResult();
    if (pause > 0)
        co_await Delay(pause);
    if (useGenericAnimation)
        co_await cover.Outro();
    cover.Dispose();
}

} // namespace

Task<> Run(Work work, float pause, bool useGenericAnimation)
{
    const TaskSource<> worked;
    Transition(Application::Tasks(), std::move(work), pause, useGenericAnimation, worked);
    return worked.GetTask();
}

void Start(Work work, float pause, bool useGenericAnimation)
{
    // The failure was logged and told; a waiter in the application's scope marks it seen. A callback on the task
    // that held the task itself would keep both alive for good when the program ends mid-transition.
    [](TaskScope&, Task<> worked) -> Task<> {
        co_await Settle(worked);
    }(Application::Tasks(), Run(std::move(work), pause, useGenericAnimation));
}

} // namespace Family::SceneTransitioner
