/*
 * Ends the game with a ring of creatures, one for each chapter, and unlocks practice. Definition
 * creates the empty elements, Start gives them pictures and sizes, and Animate places them anew on
 * each frame from the bounce that the base class works out.
 */
#include "game/menus/victory/win_all_menu.h"

#include "engine/canvas/canvas.h"
#include "equations/screen/gui_utility.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/app/profile_context.h"
#include "game/progression/progression_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

namespace {

// Chapters count from 1, so the last one's number equals their count.
constexpr int LastChapter = CurrentIslands::IslandCount;
constexpr float RingRadius = 250;
constexpr Vector2 RoomInsideRing{260, 200};

} // namespace

SceneDefinition WinAllMenu::Definition()
{
    return ProfileContext::GameScene(SceneNames::Victory(LastChapter), [](Scene& scene) {
        auto& menu = scene.CreateObject("Menu").AddComponent<WinAllMenu>(scene.GetContainer());
        int number = 0;
        for (Dancer& zalmor : menu.m_zalmors)
            zalmor.element = GUITexture::Create(scene, fmt::format("Zalmor{}", ++number), {}, {}, 1, {0.5f, 0.5f});
        menu.Furnish(scene, LastChapter);
    });
}

void WinAllMenu::Start()
{
    int numChapter = 0;
    for (Dancer& zalmor : m_zalmors) {
        const Creature creature = LoadCreature(++numChapter);
        zalmor.element->texture = creature.picture;
        // Half size for the ring, and still in reference units, because Animate adapts the whole
        // rect to the screen.
        zalmor.size = creature.size / 2;
    }
    Begin("Sons/win_game_clap");
    // Done on arrival, not on moving on, so practice is open even if the player leaves from this
    // screen.
    UnlockPractice();
}

void WinAllMenu::UnlockPractice() const
{
    const Scene& scene = Object().GetScene();
    auto& progressionManager = scene.Resolve<ProgressionManager>();
    // The flag is set before Save, which would otherwise store the old value, and the changes are
    // persisted last.
    progressionManager.GetProgression().practiceUnlocked = true;
    progressionManager.Save();
    scene.Resolve<AccountServices::Storage::DataStorageManager>().PersistChanges();
}

void WinAllMenu::Animate(Bounce bounce)
{
    // The ring makes one full turn while the bounce dies away.
    float angle = (1 - bounce.liveliness) * 2 * Pi;
    for (const Dancer& zalmor : m_zalmors) {
        // Radius and size share one scale, so ring and creatures swell together: at 1.16 the
        // radius is 290.
        const Vector2 center = Vector2{std::cos(angle), std::sin(angle)} * RingRadius * bounce.scale;
        zalmor.element->pixelInset =
            GUIUtility::AdaptToScreenResolutionBasedOnHeight(Rect::Around(center, zalmor.size * bounce.scale));
        // Equal shares of a turn: four creatures would stand 90 degrees apart.
        angle += 2 * Pi / LastChapter;
    }
}

void WinAllMenu::DrawPraise() const
{
    GUIUtility::DrawTextXCentered(m_textManager.Get("Win.Congrats"), 10);
    // Set after the heading is drawn; font and colour stay those that OnGUI chose.
    Canvas::State().textStyle.alignment = TextAlignment::MiddleCenter;
    Canvas::DrawLabel(GUIUtility::AdaptToScreenR(Rect::Around(GUIUtility::RefScreen / 2, RoomInsideRing)),
                      m_textManager.Get("Win.Mastered"));
}

} // namespace Glimmerax::Algebra
