/*
 * Shows the creature of one finished chapter and returns to the chapter menu. The scene is built
 * with an empty picture element, which Start fills and measures before Animate resizes it on each
 * frame. MoveOn either loads the next scene directly or waits for the host's rating request first.
 */
#include "game/menus/victory/win1_menu.h"

#include "engine/log.h"
#include "engine/screen.h"
#include "equations/screen/gui_utility.h"
#include "game/app/profile_context.h"
#include "game/host/app_context_service_layer.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

SceneDefinition Win1Menu::Definition(int numChapter)
{
    return ProfileContext::GameScene(SceneNames::Victory(numChapter), [numChapter](Scene& scene) {
        auto& menu = scene.CreateObject("Menu").AddComponent<Win1Menu>(scene.GetContainer(), numChapter);
        menu.m_zalmor = GUITexture::Create(scene, "Zalmor", {}, {}, 1, {0.5f, 0.5f});
        menu.Furnish(scene, numChapter);
    });
}

void Win1Menu::Start()
{
    const Creature creature = LoadCreature(m_numChapter);
    m_zalmor->texture = creature.picture;
    // Brought to pixels once here, so Animate sets the inset without adapting it again.
    m_finalSize = creature.size * GUIUtility::AdaptScreenHeightFactor();
    Begin("Sons/win_chapter_alt");
}

void Win1Menu::Animate(Bounce bounce)
{
    m_zalmor->pixelInset = Rect::Around({}, m_finalSize * bounce.scale);
}

void Win1Menu::MoveOn()
{
    if (m_numChapter == 1 && m_host.CanShowRateAppDialog())
        AskForRatingAndMoveOn();
    else
        LoadScene(SceneNames::ChapterMenu);
}

Task<> Win1Menu::AskForRatingAndMoveOn()
{
    // A failed request is logged and swallowed, so the chapter menu loads either way. During the
    // wait, the base class's m_movingOn keeps another press from starting a second request.
    try {
        co_await m_host.RequestRateApp();
        Log::Info("requesting review result:()");
    } catch (const std::exception& error) {
        Log::Error("exception requesting review:" + Describe(error));
    }
    LoadScene(SceneNames::ChapterMenu);
}

void Win1Menu::DrawPraise() const
{
    // The last two lines of the screen are left to the prompt, which is long in some languages.
    constexpr float LinesFromBottom = 3;
    // The height returned here serves as the line height below: with lines of 40 on a screen 768
    // high, the second text starts at 648.
    const Vector2 line = GUIUtility::DrawTextXCentered(
        m_textManager.Get("ChapterWin.ChapterXFinished", {std::to_string(m_numChapter)}), 10);
    GUIUtility::DrawTextXCentered(m_textManager.Get("ChapterWin.Congrats"),
                                  Screen::Size().y - LinesFromBottom * line.y);
}

} // namespace Glimmerax::Algebra
