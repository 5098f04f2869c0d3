#include "game/host/host_commands.h"

#include "engine/application.h"
#include "foundation/scenes/scene_context_loader.h"
#include "game/menus/title/intro_menu.h"
#include "game/migration/legacy_preferences.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace SceneContexts;

namespace {

Task<> LoadGame(TaskScope&, std::string profileContext, std::string landing, StartGameCommand::Parameters parameters)
{
    const auto profileLoader = co_await Application::Services().Resolve<ISceneContextLoader>().LoadSceneAsync(
        profileContext, parameters.mode, SceneContextRelationship::None,
        {.extraBindings = std::move(parameters.extraBindings),
         .extraBindingsLate = std::move(parameters.extraBindingsLate)});
    // A host's loader may take in a newer saved state and reload the game in place of this load.
    if (!profileLoader)
        co_return;
    // A landing on the profile context itself stays there, with no screen.
    if (landing == profileContext)
        co_return;
    // While the profile context settled, another scene may have taken it away, as a logout does: then the game has
    // been left before it was entered, and there is nowhere to land.
    const auto loader =
        co_await profileLoader->LoadSceneAsync(landing, LoadSceneMode::Single, SceneContextRelationship::Child);
    if (!loader)
        co_return;
    // A landing scene may have moved on by itself already.
    if (const Handle<Scene> scene = loader->Context())
        Scenes().SetActive(*scene);
}

} // namespace

Task<> StartGameCommand::Execute(CancellationToken /*cancellation*/, Commands::Progress /*progress*/)
{
    return LoadGame(Application::Tasks(), profileContext, landing, parameters);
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
