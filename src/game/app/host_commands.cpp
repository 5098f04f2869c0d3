/*
 * Carries out three commands: starting the game at a given scene, enabling the intro menu's GUI
 * again after a modal, and wiping the legacy preferences. Starting loads the profile context first
 * and then the landing scene as its child.
 */
#include "game/app/host_commands.h"

#include "engine/application.h"
#include "foundation/scenes/scene_context_loader.h"
#include "game/menus/title/intro_menu.h"
#include "game/migration/legacy_preferences.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace SceneContexts;

namespace {

// Takes its arguments by value: the coroutine can still be running after `Execute` has returned,
// and must not refer to the command's fields.
Task<> LoadGame(TaskScope&, SceneLoadRequest profileContext, std::string landing)
{
    const Handle<Scene> context = co_await Scenes().Load(std::move(profileContext));
    // The loader is resolved from the new context, not from the application, which is what places
    // the landing scene below the profile.
    const auto loader = co_await context->Resolve<ISceneContextLoader>().LoadSceneAsync(
        landing, LoadSceneMode::Single, SceneContextRelationship::Child);
    Scenes().SetActive(*loader->Context());
}

} // namespace

Task<> StartGameCommand::Execute(CancellationToken /*cancellation*/, Commands::Progress /*progress*/)
{
    return LoadGame(Application::Tasks(),
                    {.name = profileContext, .mode = parameters.mode, .extraBindings = parameters.extraBindings},
                    landing);
}

Task<> AfterCloseUIModalCommand::Execute(CancellationToken /*cancellation*/, Commands::Progress /*progress*/)
{
    IntroMenu::DisableGUI = false;
    co_return;
}

Task<> ClearGameDataCommand::Execute(CancellationToken /*cancellation*/, Commands::Progress /*progress*/)
{
    LegacyPreferences preferences;
    preferences.DeleteAll();
    preferences.Save();
    co_return;
}

} // namespace Glimmerax::Algebra
