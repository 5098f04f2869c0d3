#include "app/standalone.h"

#include "app/development/translator_scenes.h"
#include "engine/application.h"
#include "game/app/profile_context.h"
#include "game/levels/level_bank.h"
#include "game/menus/current_islands.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/menus/zalmor_pictures.h"
#include "game/progression/progression_manager.h"
#include "hosts/standalone/standalone_host.h"

namespace Glimmerax::App {

using namespace Engine;
using namespace Algebra;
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

} // namespace

void StartStandalone(const std::string& scene)
{
    const std::string landing = scene.empty() ? "Intro" : scene;
    Hosts::StandaloneEntry entry{
        .landing = landing,
        // The tour passes through the last victory, which must not unlock anything for the real player.
        .player = landing == ScreenshotTourScene ? "screenshots" : Profile::DefaultId};
    if (landing == "RuziVeze" || landing.starts_with("ScMenuLevel"))
        entry.prepare = [landing](Container& profileContext) { SkipMenus(profileContext, landing); };
    Hosts::EnterStandalone(std::move(entry));
}

} // namespace Glimmerax::App
