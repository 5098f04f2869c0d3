/*
 * Builds the grid once in Start, with every rectangle already in screen pixels, and then only
 * reads it: Update tests taps against the rectangles that OnGUI draws in. Each entry holds its own
 * copy of the level's progression, so the grid shows the state the levels had when the scene
 * started. A tap on a level that is not locked stores its id in the profile context and leaves for
 * the play scene.
 */
#include "game/menus/levels/level_menu_controller.h"

#include "engine/canvas/canvas.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "equations/input/mouse_finger.h"
#include "equations/screen/gui_utility.h"
#include "game/app/profile_context.h"
#include "game/levels/level_bank.h"
#include "game/menus/scene_layout.h"
#include "game/menus/zalmor_pictures.h"
#include "game/progression/progression_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

namespace {

constexpr int Columns = 7;
constexpr double EntriesPerSecond = 40;
constexpr float TitleAboveBottom = 80;

// From the corner of a cell, in reference units
constexpr float PictureSide = 80;
// Reaches from 10 units before the cell's corner to 90 after it. Columns are 110 apart, which
// leaves a gap of 10. At the tightest row step, 90, neighbouring rows share a strip of 10, where
// the search in Update picks the upper entry.
constexpr Rect TapArea{-10, -10, 100, 100};
constexpr Rect StarStrip{18, 70, 54, 19};
constexpr Vector2 PadlockShift{18, 18};

/// The more levels a chapter has, the higher the grid starts and the closer its rows are.
Vector2 CellCorner(int index, int levelCount)
{
    constexpr int Left = 130;
    constexpr int ColumnStep = 110;
    // The limits differ at their edges: 30 levels still get the widest rows, while 50 already get
    // the tightest.
    const auto [top, rowStep] = levelCount >= 50  ? std::pair{40, 90}
                                : levelCount > 30 ? std::pair{90, 100}
                                                  : std::pair{100, 110};
    // For index 9 of 35 levels, row is 1 and column 2: x = 130 + 2 * 110 = 350 and y = 90 + 1 *
    // 100 = 190.
    const auto [row, column] = std::div(index, Columns);
    return {static_cast<float>(Left + column * ColumnStep), static_cast<float>(top + row * rowStep)};
}

/// Where the picture lies in a cell, as large as fits.
Rect Fit(const Picture* picture)
{
    // A picture that could not be loaded counts as square, so the entry still gets a rectangle.
    const Vector2 shape = picture ? picture->Size() : Vector2{1, 1};
    return GUIUtility::CenterToScreenKeepRatio({0, 0, PictureSide, PictureSide}, shape.x / shape.y);
}

Rect OnScreen(Vector2 corner, const Rect& part)
{
    // The part is moved to its cell in reference units before scaling, so all parts of an entry
    // keep their places relative to each other.
    return GUIUtility::AdaptToScreenResolutionBasedOnHeight(Rect::At(corner + part.Position(), part.Size()));
}

/// A pale young creature alone would not tell a child where to tap.
const Picture* TileOf(LockState state)
{
    if (state == LockState::Locked)
        return Resources::LoadPicture("Images/Buttons/LevelLocked");
    return Resources::LoadPicture(state == LockState::Won ? "Images/Buttons/LevelWon" : "Images/Buttons/LevelOpened");
}

Color ColorOf(LockState state)
{
    // Locked and open levels share the half alpha and differ by black or white; only a won one is
    // opaque.
    return (state == LockState::Locked ? Black : White).WithAlpha(state == LockState::Won ? 1 : 0.5f);
}

} // namespace

SceneDefinition LevelMenuController::Definition(int chapter)
{
    return ProfileContext::GameScene(SceneNames::LevelMenu(chapter), [chapter](Scene& scene) {
        // Chapters count from 0 but their backdrops from 1: chapter 0 shows Images/fond/Fond1b.
        SceneLayout::AddBackdrop(scene, "Fond", fmt::format("Images/fond/Fond{}b", chapter + 1));
        scene.CreateObject("Menu").AddComponent<LevelMenuController>(scene.GetContainer(), chapter);
    });
}

LevelMenuController::LevelMenuController(Container& services, int chapter)
    : Menu(services, "LevelMenuController"),
      m_levelBank(services.Resolve<LevelBank>()),
      m_progressionManager(services.Resolve<ProgressionManager>()),
      m_profileContext(services.Resolve<ProfileContext>()),
      m_chapter(chapter)
{}

void LevelMenuController::Start()
{
    FindAndAdaptToScreenRect("Fond");
    ZalmorPictures::SelectChapter(m_chapter);
    // OnGUI counts from this moment how many entries have appeared.
    m_startTime = Time::Now();
    PrepareZalmors();
}

void LevelMenuController::PrepareZalmors()
{
    Progression::Chapter& record = m_progressionManager.CurrentBundle().GetOrCreateChapter(m_chapter);
    for (int group = 0; group < m_levelBank.GetNbLevel(); ++group) {
        // One picture serves all levels of a group, and is numbered from 1.
        const Picture* picture = ZalmorPictures::Load(ZalmorPictures::Size::Half, m_chapter, group + 1);
        // An empty id ends the group, so a group without levels adds no entry.
        for (int sub = 0; const auto id = m_levelBank.GetSubLevelId(group, sub); ++sub) {
            // The size before the insertion is the new entry's index, and it runs on across
            // groups: after a group of 3, the next group starts at index 3.
            const Vector2 corner = CellCorner(static_cast<int>(m_zalmors.size()), m_levelBank.NbLevels());
            m_zalmors.push_back({.levelId = *id,
                                 .progression = record.GetOrCreateLevel(*id),
                                 .picture = picture,
                                 .rect = OnScreen(corner, TapArea),
                                 .zalmorRect = OnScreen(corner, Fit(picture)),
                                 .starRect = OnScreen(corner, StarStrip),
                                 .lockRect = OnScreen(corner + PadlockShift, Fit(m_padlock))});
        }
    }
}

void LevelMenuController::Update()
{
    // The order matters: a menu that is leaving ignores even the back button, and a press that
    // goes back is not also tested against the grid.
    if (IsUnloading() || HandleBackButton())
        return;
    const auto tapped =
        std::ranges::find_if(m_zalmors, [](const Zalmor& entry) { return MouseFinger::TestButtonUp(entry.rect); });
    if (tapped == m_zalmors.end())
        return;
    if (tapped->progression.lockState == LockState::Locked) {
        m_audioManager.PlayRefusal();
        return;
    }
    // Set before the scene change begins, as the play scene is loaded without any argument that
    // names the level.
    m_profileContext.LevelToLoad = tapped->levelId;
    LoadScene(SceneNames::Play);
    m_audioManager.PlayClick();
}

void LevelMenuController::OnGUI()
{
    DrawBackButton();
    Canvas::State().textStyle = m_fontManager.GetFontTitle(2);
    // A chapter whose file could not be read has nothing to pick, and says so.
    GUIUtility::DrawTextXCentered(m_textManager.Get(m_zalmors.empty() ? "MenuLevel.Unreadable" : "MenuLevel.Title"),
                                  Screen::Size().y - TitleAboveBottom * GUIUtility::AdaptScreenHeightFactor());

    Canvas::State().textStyle = m_fontManager.GetFontTuto(2);
    // At least one entry shows from the first frame. After half a second there are 20, and the
    // bound in the loop stops the count at the size of the list, which may be 0.
    const auto appeared = static_cast<std::size_t>(std::max((Time::Now() - m_startTime) * EntriesPerSecond, 1.));
    for (std::size_t index = 0; index < std::min(appeared, m_zalmors.size()); ++index)
        DrawEntry(m_zalmors[index], index + 1);
}

void LevelMenuController::DrawEntry(const Zalmor& entry, std::size_t number) const
{
    const LockState state = entry.progression.lockState;
    Canvas::DrawPicture(entry.rect, TileOf(state));
    // The tint is state shared by all drawing. It is set after the tile and put back to white
    // before the stars, the padlock and the number, so that it colours the creature alone.
    Canvas::State().tint = ColorOf(state);
    Canvas::DrawPicture(entry.zalmorRect, entry.picture);
    Canvas::State().tint = White;

    if (state == LockState::Won)
        Canvas::DrawPicture(entry.starRect, Resources::LoadPicture(
                                                fmt::format("Images/Fx/Etoiles/{}Etoiles", entry.progression.stars)));
    if (state == LockState::Locked)
        Canvas::DrawPicture(entry.lockRect, m_padlock);
    Canvas::DrawLabel(entry.zalmorRect, std::to_string(number));
}

} // namespace Glimmerax::Algebra
