/*
 * Defines two game scenes that each set up a tool for translators. The tool goes on an object of
 * the persistent scene, so it outlasts the scene that created it.
 */
#include "app/development/translator_scenes.h"

#include "app/scene_names.h"
#include "foundation/scenes/scene_context_extensions.h"
#include "foundation/scenes/scene_context_mono_loader.h"
#include "game/app/profile_context.h"
#include "game/developer/editor_language_switcher.h"
#include "game/developer/screen_shot_manager.h"

namespace Glimmerax::App {

using namespace Engine;
using namespace Algebra;
using namespace SceneContexts;

SceneDefinition ScreenshotTourDefinition()
{
    return ProfileContext::GameScene(SceneNames::ScreenshotTour, [](Scene& scene) {
        // The manager works with the scene's parent context, so the scene needs to have one.
        Scenes()
            .Persistent()
            .CreateObject("ScreenShotManager")
            .AddComponent<ScreenShotManager>(*SceneContextExtensions::GetParentContext(scene));
    });
}

SceneDefinition LanguageSwitcherDefinition()
{
    return ProfileContext::GameScene(SceneNames::LanguageSwitcher, [](Scene& scene) {
        Scenes()
            .Persistent()
            .CreateObject("LanguageSwitcher")
            .AddComponent<EditorLanguageSwitcher>(scene.Resolve<AppStatusManager>())
            .SetEnabled(true);
        // The loader belongs to this scene and opens the title screen on its start; by then the
        // switcher is in place. Algebra:: is spelled out because plain SceneNames means the one in
        // this namespace.
        scene.CreateObject("Loader").AddComponent<SceneContextMonoLoader>(
            scene.GetContainer(),
            SceneContextMonoLoader::Settings{.loadOnEvent = SceneContextMonoLoader::LoadEvent::Start,
                                             .sceneToLoad = {Algebra::SceneNames::Title},
                                             .relationship = SceneContextRelationship::Sibling});
    });
}

} // namespace Glimmerax::App
