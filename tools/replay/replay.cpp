#include "replay/replay.h"

#include "app/program.h"
#include "autoplay/autoplayer.h"
#include "game/app/profile_context.h"
#include "game/levels/level_bundle_manager.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/menus/scene_layout.h"
#include "game/menus/zalmor_pictures.h"
#include "game/play/play_controller.h"
#include "game/texts/text_manager.h"
#include "levels/course/level_error.h"

namespace Glimmerax::Autoplay {

using namespace Algebra;
using Engine::Scenes;
using Levels::Require;
using Platform::HeadlessSession;

namespace {

constexpr double LongestWait = 30;
constexpr int AllStars = 3;

const std::pair<const char*, Platform::DisplaySettings> Screens[] = {
    {"the large 4:3 screen", {{1024, 768}}},
    {"the small 16:9 screen", {{1920, 1080}, 450}},
};

void AwaitScene(HeadlessSession& session, const std::string& name)
{
    Require(session.RunUntil([&] { return Scenes().Active().Name() == name; }, LongestWait), "{} does not open", name);
}

/// Does what the menus do on the way to a level, whether or not it is locked.
PlayController& OpenLevel(HeadlessSession& session, const Levels::CourseEntry& entry)
{
    App::StartProgram();
    AwaitScene(session, "Intro");
    // A new player's missing save file has been noted by now, and is no fault of the level.
    session.log.clear();

    Engine::Scene& title = Scenes().Active();
    if (entry.bundle == Levels::PracticeBundle)
        title.Resolve<LevelBundleManager>().SwitchToPractice();
    OpenChapter(title.GetContainer(), static_cast<int>(entry.chapter));
    ZalmorPictures::SelectChapter(static_cast<int>(entry.chapter));
    title.Resolve<ProfileContext>().LevelToLoad = entry.id;
    SceneLayout::Find<Menu>(title, "Menu").LoadScene("RuziVeze");

    AwaitScene(session, "RuziVeze");
    auto& play = SceneLayout::Find<PlayController>(Scenes().Active(), "PlayController");
    Require(play.GetState() == PlayController::State::Play, "the game does not load it");
    return play;
}

void Play(HeadlessSession& session, const Levels::CourseEntry& entry, const Levels::Solution& solution)
{
    PlayController& play = OpenLevel(session, entry);
    if (entry.level->tutorial == "MthTutoKill0s")
        WatchGoalPresentation(session);

    Autoplayer player{play.Level(), [&] { session.Step(); }};
    for (const Levels::Move& move : solution.moves) {
        try {
            player.Play(move);
        } catch (const std::exception& error) {
            throw Levels::LevelError{fmt::format("cannot {}: {}", ToString(move), error.what())};
        }
    }

    const auto showsScore = [&] { return play.GetState() == PlayController::State::MenuScore; };
    Require(session.RunUntil(showsScore, LongestWait), "the solution does not win");
    const LevelResult& result = play.Result();
    Require(result.starCount == AllStars && result.moveCount == solution.count, "{} stars in {} moves",
            result.starCount, result.moveCount);
    if (const auto problems = session.Problems(); !problems.empty())
        throw Levels::LevelError{"the log says: " + problems.front()};
}

} // namespace

void ReplayLevel(const std::filesystem::path& assets, const Levels::CourseEntry& entry,
                 const Levels::Solution& solution)
{
    for (const auto& [name, display] : Screens) {
        try {
            HeadlessSession session{{.display = display, .runtime = {.assetsFolder = assets}}};
            Play(session, entry, solution);
        } catch (const std::exception& error) {
            throw Levels::LevelError{fmt::format("on {}: {}", name, error.what())};
        }
    }
}

void WatchGoalPresentation(HeadlessSession& session)
{
    const std::string caption = Scenes().Active().Resolve<TextManager>().Get("Win.PlayNext");
    const auto button = [&] {
        return std::ranges::find_if(session.Drawn(), [&](const Engine::DrawItem& item) {
            return item.GetLabel() && item.GetLabel()->text == caption;
        });
    };
    Require(session.RunUntil([&] { return button() != session.Drawn().end(); }, LongestWait),
            "the goal presentation shows no button");
    session.Tap(button()->rect.Center());
}

} // namespace Glimmerax::Autoplay
