#include "app/standalone.h"

#include "app/scene_names.h"
#include "engine/application.h"
#include "engine/tasks/waiting.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/app/profile_context.h"
#include "game/app/storage_utility.h"
#include "game/levels/level_bank.h"
#include "game/menus/current_islands.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/menus/saves_notice.h"
#include "game/menus/zalmor_pictures.h"
#include "game/progression/progression_manager.h"
#include "hosts/standalone/standalone_host.h"

namespace Glimmerax::App {

using namespace Engine;
using namespace Algebra;
using Brimlo::Profiles::Profile;

namespace {

/// The chapter whose level menu the scene is, if it is one.
std::optional<int> LevelMenuChapter(const std::string& scene)
{
    for (int chapter = 0; chapter < CurrentIslands::IslandCount; ++chapter) {
        if (scene == Algebra::SceneNames::LevelMenu(chapter))
            return chapter;
    }
    return std::nullopt;
}

/// Does what the menus would have done on the way to a level menu or the play scene.
void SkipMenus(Container& profileContext, int chapter)
{
    profileContext.Resolve<ProgressionManager>().CurrentBundle().GetOrCreateChapter(0);
    OpenChapter(profileContext, chapter);
    profileContext.Resolve<CurrentIslands>().SetCurrentIsland(
        profileContext.Resolve<ProgressionManager>().GetProgression().currentBundle, chapter);
    ZalmorPictures::SelectChapter(chapter);
    profileContext.Resolve<ProfileContext>().LevelToLoad = profileContext.Resolve<LevelBank>().GetSubLevelId(0, 0);
}

/// A player's save that cannot be read is left as it is, and a grown-up is told where it lies.
Task<> ShowWhereAnUnreadableSaveLies(TaskScope&, Task<> entering, std::string player)
{
    const auto entered = co_await Settle(std::move(entering));
    if (ErrorAs<AccountServices::Storage::UnreadableSaveException>(entered.error)) {
        SavesNotice::Show(SavesNotice::Problem::CannotRead, StorageUtility::GetProfileSavePath(player).parent_path());
        co_return;
    }
    entered.RethrowIfFailed();
}

} // namespace

void StartStandalone(const std::string& scene)
{
    const std::string landing = scene.empty() ? Algebra::SceneNames::Title : scene;
    Hosts::StandaloneEntry entry{
        .landing = landing,
        // The tour passes through the last victory, which must not unlock anything for the real player.
        .player = landing == SceneNames::ScreenshotTour ? "screenshots" : Profile::DefaultId};
    const std::optional<int> levelMenu = LevelMenuChapter(landing);
    if (levelMenu || landing == Algebra::SceneNames::Play) {
        entry.prepare = [chapter = levelMenu.value_or(0)](Container& profileContext) {
            SkipMenus(profileContext, chapter);
        };
    }
    std::string player = entry.player;
    ShowWhereAnUnreadableSaveLies(Application::Tasks(), Hosts::EnterStandalone(std::move(entry)), std::move(player));
}

} // namespace Glimmerax::App
