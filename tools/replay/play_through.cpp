/*
 * Drives the game through its scenes with taps and drags, and checks that each expected scene or
 * panel arrives. A bundle is played from the title scene into the map, then through a level menu,
 * its levels and a victory scene for each chapter. Waiting goes through one helper that runs the
 * session until a condition holds and throws once the time limit is reached. The methods keep no
 * progress of their own, so each one relies on the game already being in the scene where the
 * previous step left it.
 */
#include "replay/play_through.h"

#include "autoplay/autoplayer.h"
#include "engine/screen.h"
#include "game/menus/levels/level_menu_controller.h"
#include "game/menus/scene_layout.h"
#include "game/play/play_controller.h"
#include "game/scene_names.h"
#include "game/texts/text_manager.h"
#include "levels/commands.h"
#include "levels/course/level_error.h"

namespace Glimmerax::Autoplay {

using namespace Algebra;
using Engine::Scenes;
using Levels::LevelError;
using Levels::Require;

namespace {

// Chapter indices run from 0 to 4, while island pictures and victory scenes are numbered from 1,
// hence the chapter + 1 below.
constexpr std::size_t ChapterCount = 5;
constexpr int AllStars = 3;
constexpr double LongestWait = 30;
/// Long enough for a menu or the score panel to have come to rest.
constexpr double Glance = 1;

} // namespace

void PlayThrough::PlayBundle(const Levels::Course& course, std::string_view bundle,
                             const std::function<void(const Levels::CourseEntry&)>& afterLevel)
{
    EnterBundle(bundle);
    for (std::size_t chapter = 0; chapter < ChapterCount; ++chapter) {
        EnterChapter(chapter);
        for (const Levels::CourseEntry& entry : course.entries) {
            // The course must list a chapter's levels in the order the game plays them, since
            // WinLevel rejects a level whose name does not match.
            if (entry.bundle != bundle || entry.chapter != chapter)
                continue;
            WinLevel(entry, Levels::Prove(entry.level.value()));
            if (afterLevel)
                afterLevel(entry);
            m_session.RunFor(Glance);
            TapPicture("Images/Buttons/Play");
        }
        // After the chapter's last level the same button must lead to the victory scene. A tap
        // there leads back to the map, or after the last chapter to the title.
        AwaitScene(SceneNames::Victory(chapter + 1));
        m_session.RunFor(Glance);
        m_session.Tap(Engine::Screen::Bounds().Center());
    }
    AwaitScene(SceneNames::Title);
}

void PlayThrough::EnterBundle(std::string_view bundle)
{
    AwaitScene(SceneNames::Title);
    TapPicture(bundle == Levels::PracticeBundle ? "Images/Buttons/Practice" : "Images/Buttons/Play");
}

void PlayThrough::EnterChapter(std::size_t chapter, LevelChoice choice)
{
    AwaitScene(SceneNames::ChapterMenu);
    m_session.RunFor(Glance);
    TapPicture(SwipeToIsland(chapter));
    AwaitScene(SceneNames::LevelMenu(chapter));
    m_session.RunFor(Glance);
    const auto& zalmors = SceneLayout::Find<LevelMenuController>(Scenes().Active(), "Menu").Zalmors();
    Require(!zalmors.empty(), "the chapter {} has no levels", chapter + 1);
    auto level = zalmors.begin();
    if (choice == LevelChoice::FurthestOpen) {
        // The search runs from the back, and base() points one past the element found, so
        // std::prev is needed. With open, open, locked, locked it stops at index 1, base() gives
        // index 2 and std::prev gives 1 again. If none is open, the first level stays chosen.
        const auto open = std::find_if(zalmors.rbegin(), zalmors.rend(), [](const LevelMenuController::Zalmor& zalmor) {
            return zalmor.progression.lockState != LockState::Locked;
        });
        if (open != zalmors.rend())
            level = std::prev(open.base());
    }
    m_session.Tap(level->rect.Center());
    AwaitScene(SceneNames::Play);
}

void PlayThrough::WinLevel(const Levels::CourseEntry& entry, const Levels::Solution& solution)
{
    PlayController& play = Play();
    // The entry's name may have a prefix, so only its ending is compared. This keeps a solution
    // from being played on another level.
    Require(play.GetState() == PlayController::State::Play &&
                entry.name.ends_with(play.Level().GetLevelPrototype().fullName),
            "the game is not playing {}", entry.name);
    if (entry.level.value().tutorial == "MthTutoKill0s")
        WatchGoalPresentation();

    // The level goes with its scene, which a tap that was still on its way when the level began can close.
    const Engine::Handle<PlayController> playing{play};
    // The player advances the game through this callback. Throwing as soon as the handle is empty
    // stops it before it goes on with a level that is gone.
    Autoplayer player{play.Level(), [this, playing] {
                          m_session.Step();
                          if (!playing)
                              throw LevelError{"the play scene closed, for " + Scenes().Active().Name()};
                      }};
    for (const Levels::Move& move : solution.moves) {
        try {
            player.Play(move);
        } catch (const std::exception& error) {
            // Errors from the step callback pass through here too, so they also name the move and
            // the level.
            throw LevelError{fmt::format("{} in {}: {}", ToString(move), entry.name, error.what())};
        }
    }

    Await("the score panel of " + entry.name, [&] { return play.GetState() == PlayController::State::MenuScore; });
    const LevelResult& result = play.Result();
    // The count must match exactly: winning in fewer moves than the solution fails as well.
    Require(result.starCount == AllStars && result.moveCount == solution.count, "{} gives {} stars in {} moves",
            entry.name, result.starCount, result.moveCount);
}

void PlayThrough::AwaitScene(const std::string& name)
{
    Await("the scene " + name, [&] { return Scenes().Active().Name() == name; });
    m_session.StepFrames(2);
}

PlayController& PlayThrough::Play()
{
    return SceneLayout::Find<PlayController>(Scenes().Active(), "PlayController");
}

void PlayThrough::Await(const std::string& what, const std::function<bool()>& condition)
{
    Require(m_session.RunUntil(condition, LongestWait), "{} does not come", what);
}

void PlayThrough::TapPicture(const std::string& path)
{
    const Engine::DrawItem* item = m_session.FindPicture(path);
    if (!item)
        throw LevelError{path + " is not on the screen"};
    m_session.Tap(item->rect.Center());
}

std::string PlayThrough::SwipeToIsland(std::size_t chapter)
{
    constexpr int MostSwipes = 50;
    const Engine::Rect screen = Engine::Screen::Bounds();
    std::string path = fmt::format("Images/Map/Island{}", chapter + 1);
    // The island is looked up again after each drag because its place has changed. A missing
    // picture ends the loop, and the caller's TapPicture then reports it.
    for (int swipe = 0; swipe < MostSwipes; ++swipe) {
        const Engine::DrawItem* island = m_session.FindPicture(path);
        if (!island || screen.Contains(island->rect.Center()))
            break;
        // The stroke pulls the island towards the centre. On a screen 1024 wide, an island at x =
        // 1500 gives 512 - 1500, which is negative, so the stroke is -256.
        const Engine::Vector2 stroke{std::copysign(screen.width / 4, screen.Center().x - island->rect.Center().x), 0};
        m_session.Drag(screen.Center(), screen.Center() + stroke, Engine::Time::FramesPerSecond / 2);
    }
    return path;
}

void PlayThrough::WatchGoalPresentation()
{
    const std::string caption = Scenes().Active().Resolve<TextManager>().Get("Win.PlayNext");
    // Searches the current drawing on each call, so no iterator is kept from one frame to the
    // next.
    const auto button = [&] {
        return std::ranges::find_if(m_session.Drawn(), [&](const Engine::DrawItem& item) {
            return item.GetLabel() && item.GetLabel()->text == caption;
        });
    };
    Await("the goal presentation's button", [&] { return button() != m_session.Drawn().end(); });
    m_session.Tap(button()->rect.Center());
}

} // namespace Glimmerax::Autoplay
