/*
 * Drives the game through a fixed route of scenes, once for each supported language, and captures
 * the screen at timed moments. Each step is a coroutine that the next one awaits, apart from the
 * goal level's load, which runs alongside its captures. `StartLanguage` sets `m_folder` before the
 * first capture, and `CaptureAfter` writes there.
 */
#include "game/developer/screen_shot_manager.h"

#include "engine/application.h"
#include "engine/screen.h"
#include "engine/tasks/waiting.h"
#include "game/app/profile_context.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/menus/scene_layout.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

constexpr double WaitDelay = 1.2;
constexpr double WaitDelayTuto = 2;

/// After "Tuto", each name has the chapter's index and the level's id.
constexpr const char* GoalStep = "Tuto000";
constexpr std::array TutorialSteps{"Tuto011", "Tuto020", "Tuto030", "Tuto050",
                                   "Tuto100", "Tuto120", "Tuto140", "Tuto200"};
/// From each picture of the goal presentation to the next.
constexpr std::array GoalDelays{1.0, 2.0, 3.0, 3.5, 7.0};

} // namespace

// The languages run strictly one after another, since they share `m_folder` and the loaded scenes.
// `m_finished` turns true only after the last one.
Task<> ScreenShotManager::TourAllLanguages()
{
    for (const LanguageInfo& info : SupportedLanguages())
        co_await StartLanguage(info.language);
    m_profileContext->Resolve<AppStatusManager>().NextLanguage();
    m_finished = true;
}

Task<> ScreenShotManager::StartLanguage(Language language)
{
    m_profileContext->Resolve<AppStatusManager>().SetCurrentLanguage(language);
    m_folder = Application::PersistentDataPath() / "Screens" / NameOf(language);

    for (const char* scene : {SceneNames::Title, SceneNames::Options, SceneNames::ChapterMenu})
        co_await Visit(scene);
    co_await EnterFirstChapter();

    // The delays count from before the load, so that each picture is taken while its scene of the presentation lasts.
    LoadLevel(GoalStep);
    // Each delay starts after the previous capture, so the pictures come at about 1, 3, 6, 9.5 and
    // 16.5 seconds. They are named "Tuto000_0" to "Tuto000_4".
    for (std::size_t index = 0; index < GoalDelays.size(); ++index)
        co_await CaptureAfter(GoalDelays[index], fmt::format("{}_{}", GoalStep, index));
    for (const char* step : TutorialSteps) {
        // Awaited, unlike the goal's load, so the two seconds start once the level's scene has
        // loaded.
        co_await LoadLevel(step);
        co_await CaptureAfter(WaitDelayTuto, step);
    }

    for (const std::string& scene :
         {SceneNames::Victory(1), SceneNames::Victory(CurrentIslands::IslandCount), std::string{SceneNames::About}})
        co_await Visit(scene);
    co_await Delay(WaitDelay);
}

// The name is taken by value because a coroutine keeps its own copy across suspensions, where a
// reference to a caller's temporary could dangle.
Task<> ScreenShotManager::Load(std::string scene)
{
    using namespace SceneContexts;
    co_await m_profileContext->Resolve<ISceneContextLoader>().LoadSceneAsync(scene, LoadSceneMode::Single,
                                                                             SceneContextRelationship::Child);
}

Task<> ScreenShotManager::Visit(std::string scene)
{
    co_await Load(scene);
    co_await CaptureAfter(WaitDelay, scene);
}

// Needs the chapter menu as the active scene, which is why `StartLanguage` visits that menu last
// before this call.
Task<> ScreenShotManager::EnterFirstChapter()
{
    const std::string levelMenu = SceneNames::LevelMenu(0);
    co_await Delay(WaitDelay);
    SceneLayout::Find<ChapterMenu>(Scenes().Active(), "Menu").StartChapter(0);
    // `StartChapter` gives nothing to await here, so the level menu is awaited by looking for its
    // scene by name.
    co_await WaitUntil([levelMenu] { return static_cast<bool>(Scenes().Find(levelMenu)); });
    co_await CaptureAfter(WaitDelay, levelMenu);
}

// "Tuto120" leaves the digits "120": chapter index 1 and level id "20". Both are set before the
// play scene is loaded.
Task<> ScreenShotManager::LoadLevel(std::string step)
{
    const std::string digits = step.substr(std::string_view{"Tuto"}.size());
    OpenChapter(m_profileContext->GetContainer(), digits.front() - '0');
    m_profileContext->Resolve<ProfileContext>().LevelToLoad = digits.substr(1);
    co_await Load(SceneNames::Play);
}

Task<> ScreenShotManager::CaptureAfter(double seconds, std::string name)
{
    co_await Delay(seconds);
    Screen::Capture(m_folder / (name + ".png"));
    // Lets the frame end first, so the caller cannot begin another scene load in the frame that
    // asked for the picture.
    co_await EndOfFrame();
}

} // namespace Glimmerax::Algebra
