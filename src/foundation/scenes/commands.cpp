#include "foundation/scenes/commands.h"

#include "engine/tasks/waiting.h"

namespace Glimmerax::Commands {

using namespace Engine;

Task<> DebugLogCommand::Execute(CancellationToken, Progress)
{
    Log::MessageReceived().Raise({logType, context ? message + ": " + *context : message});
    return CompletedTask();
}

Task<> LoadSceneCommand::Execute(CancellationToken cancellation, Progress progress)
{
    const auto load = Scenes().Load({.name = scene, .mode = mode});
    if (progress)
        progress(0);
    co_await WithCancellation(load, cancellation);
    if (progress)
        progress(1);
}

} // namespace Glimmerax::Commands
