#include "app/standalone.h"

#include "app/development/translator_scenes.h"
#include "engine/application.h"
#include "game/app/profile_context.h"
#include "game/levels/level_bank.h"
#include "game/menus/current_islands.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/menus/zalmor_pictures.h"
#include "game/progression/progression_manager.h"

namespace Glimmerax::App {

using namespace Engine;
using namespace Algebra;
using namespace SceneContexts;
using Brimlo::Profiles::Profile;

namespace {

/// Does what the menus would have done on the way to a level menu or the play scene.
void SkipMenus(Container& profileContext, const std::string& scene)
{
    const int chapter = scene.starts_with("ScMenuLevel") ? scene.back() - '1' : 0;
    profileContext.Resolve<ProgressionManager>().CurrentBundle().GetOrCreateChapter(0);
    OpenChapter(profileContext, chapter);
    profileContext.Resolve<CurrentIslands>().SetCurrentIsland(
        profileContext.Resolve<ProgressionManager>().GetProgression().currentBundle, chapter);
    ZalmorPictures::SelectChapter(chapter);
    profileContext.Resolve<ProfileContext>().LevelToLoad = profileContext.Resolve<LevelBank>().GetSubLevelId(0, 0);
}

Task<> EnterGame(TaskScope&, std::string scene)
{
    // The tour passes through the last victory, which must not unlock anything for the real player.
    const std::string player = scene == ScreenshotTourScene ? "screenshots" : Profile::DefaultId;
    const SceneLoadOptions asPlayer{.extraBindings = [player](Container& container) {
        container.BindInstance(std::make_shared<Profile>(player, player)).As<Brimlo::Profiles::IProfile>();
    }};
    const auto profileLoader = co_await Application::Services().Resolve<ISceneContextLoader>().LoadSceneAsync(
        ProfileContext::SceneName, LoadSceneMode::Single, SceneContextRelationship::None, asPlayer);

    if (scene == "RuziVeze" || scene.starts_with("ScMenuLevel"))
        SkipMenus(profileLoader->Context()->GetContainer(), scene);
    if (scene != ProfileContext::SceneName)
        co_await profileLoader->LoadSceneAsync(scene, LoadSceneMode::Single, SceneContextRelationship::Child);
}

} // namespace

void StartStandalone(const std::string& scene)
{
    EnterGame(Application::Tasks(), scene.empty() ? "Intro" : scene);
}

} // namespace Glimmerax::App
