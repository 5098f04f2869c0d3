/*
 * Starts the program in a headless session, jumps from the title scene straight into one level,
 * and replays a solution there. The play-through does the gestures and checks the result, and this
 * code repeats that for each screen and then checks the log.
 */
#include "replay/replay.h"

#include "app/program.h"
#include "game/app/profile_context.h"
#include "game/levels/level_bundle_manager.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/menus/scene_layout.h"
#include "game/menus/zalmor_pictures.h"
#include "game/scene_names.h"
#include "levels/course/level_error.h"

namespace Glimmerax::Autoplay {

using namespace Algebra;
using Levels::LevelError;

namespace {

const std::pair<const char*, Platform::DisplaySettings> Screens[] = {
    {"the large 4:3 screen", {{1024, 768}}},
    {"the small 16:9 screen", {{1920, 1080}, 450}},
};

} // namespace

void StartInLevel(Platform::HeadlessSession& session, const Levels::CourseEntry& entry)
{
    App::StartProgram();
    PlayThrough{session}.AwaitScene(SceneNames::Title);
    // A new player's missing save file has been noted by now, and is no fault of the level.
    session.log.clear();

    Engine::Scene& title = Engine::Scenes().Active();
    if (entry.bundle == Levels::PracticeBundle)
        title.Resolve<LevelBundleManager>().SwitchToPractice();
    // Bundle, chapter and level must all be set before the play scene is loaded below.
    OpenChapter(title.GetContainer(), static_cast<int>(entry.chapter));
    ZalmorPictures::SelectChapter(static_cast<int>(entry.chapter));
    title.Resolve<ProfileContext>().LevelToLoad = entry.id;
    SceneLayout::Find<Menu>(title, "Menu").LoadScene(SceneNames::Play);
    PlayThrough{session}.AwaitScene(SceneNames::Play);
}

void ReplayLevel(const std::filesystem::path& assets, const Levels::CourseEntry& entry,
                 const Levels::Solution& solution)
{
    for (const auto& [name, display] : Screens) {
        try {
            // Each screen gets its own session, so the second replay does not continue in the
            // first one's.
            Platform::HeadlessSession session{{.display = display, .runtime = {.assetsFolder = assets}}};
            StartInLevel(session, entry);
            PlayThrough{session}.WinLevel(entry, solution);
            // Checked only after the win, and only the first problem is reported.
            if (const auto problems = session.Problems(); !problems.empty())
                throw LevelError{"the log says: " + problems.front()};
        } catch (const std::exception& error) {
            // Names the screen and ends the loop, so a failure on the first screen leaves the
            // second untried.
            throw LevelError{fmt::format("on {}: {}", name, error.what())};
        }
    }
}

} // namespace Glimmerax::Autoplay
