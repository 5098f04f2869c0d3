/*
 * Holds the work of two commands: one writes a log entry and is done at once, the other loads a
 * scene through the application's loader, reporting 0 before the wait and 1 after it.
 */
#include "foundation/scenes/commands.h"

#include "engine/application.h"
#include "engine/tasks/waiting.h"
#include "foundation/scenes/scene_context_loader.h"

namespace Glimmerax::Commands {

using namespace Engine;

Task<> DebugLogCommand::Execute(CancellationToken, Progress)
{
    Log::Write(logType, context ? message + ": " + *context : message);
    return CompletedTask();
}

Task<> LoadSceneCommand::Execute(CancellationToken cancellation, Progress progress)
{
    const auto load = Application::Services().Resolve<SceneContexts::ISceneContextLoader>().LoadSceneAsync(
        scene, mode, SceneContexts::SceneContextRelationship::None);
    if (progress)
        progress(0);
    // The token reaches this wait alone; LoadSceneAsync is not given it.
    co_await WithCancellation(load, cancellation);
    if (progress)
        progress(1);
}

} // namespace Glimmerax::Commands
