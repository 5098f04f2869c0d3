/*
 * Runs the map on which the player scrolls between islands and taps one to open its chapter. A
 * single number, m_scroll, goes from 0 at the first island to 1 at the last. Update turns dragging
 * into a speed, FixedUpdate applies it and moves the islands, and LayOut derives all positions
 * from the result. A short press counts as a tap and leads through TapIsland and StartChapter to
 * the level menu. Progress decides which islands are open and which picture stands on them, and
 * the current island is remembered for each bundle.
 */
#include "game/menus/levels/chapter_menu.h"

#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "engine/time.h"
#include "equations/screen/gui_utility.h"
#include "game/app/profile_context.h"
#include "game/levels/chapter_bank.h"
#include "game/levels/level_bank.h"
#include "game/menus/scene_layout.h"
#include "game/menus/zalmor_pictures.h"
#include "game/progression/progression_manager.h"

#include <cmath>

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

namespace {

constexpr int IslandCount = CurrentIslands::IslandCount;
// A float, so that dividing an island's number by it gives a fraction: island 2 of 0 to 4 lies at
// scroll 0.5.
constexpr float LastIsland = IslandCount - 1;

constexpr float Overshoot = 0.05f;
constexpr float SpeedKept = 0.999f;
constexpr float SpringBack = 0.001f;
// Negative because dragging to the left moves the view to the right. A drag of 100 pixels
// leftwards in half a second gives -100 * -0.00001 / 0.5 = 0.002 of the map per fixed step.
constexpr float SpeedPerPixelASecond = -0.00001f;

constexpr double MaxTapSeconds = 0.4;
constexpr float MaxTapPixels = 100;
constexpr double ZalmorInterval = 0.1;
constexpr float StarScale = 0.6f;
constexpr float StarGap = 10;

constexpr Color PadlockColor{0.2f, 0.2f, 0.2f, 0.5f};
constexpr Color ChosenColor{0.5f, 0, 0, 1};

// Measures and draws in the canvas's current text style, which the caller must have set. The size
// is returned for placing whatever comes next to the text.
Vector2 DrawText(Vector2 position, std::string_view text)
{
    const Vector2 size = Canvas::MeasureText(text);
    Canvas::DrawLabel(Rect::At(position, size), text);
    return size;
}

} // namespace

void OpenChapter(Container& services, int chapter)
{
    auto& chapterManager = services.Resolve<ChapterManager>();
    // The chapter must be started first, because the prototype read next is the current chapter's.
    chapterManager.StartChapter(chapter);
    const ChapterPrototype& prototype = chapterManager.CurrentChapter();
    try {
        services.Resolve<LevelBank>().LoadChapter(prototype);
    } catch (const std::exception& error) {
        // A failed load is logged and goes no further, so the caller carries on, with the chapter
        // already started.
        Log::Error(fmt::format("The chapter {} cannot be loaded: {}", prototype.file, error.what()));
    }
}

SceneDefinition ChapterMenu::Definition()
{
    return ProfileContext::GameScene(SceneNames::ChapterMenu, [](Scene& scene) {
        auto& menu = scene.CreateObject("Menu").AddComponent<ChapterMenu>(scene.GetContainer());
        const Vector2 middle = GUIUtility::RefScreen / 2;
        menu.m_panorama = SceneLayout::AddPicture(scene, "Fondall", "Images/Map/Panorama", middle, 0);
        int number = 0;
        for (Island& island : menu.m_islands) {
            // Object and picture names count from 1, while chapters and the island array count
            // from 0.
            const std::string suffix = std::to_string(++number);
            island.ground = SceneLayout::AddPicture(scene, "ile" + suffix, "Images/Map/Island" + suffix, middle);
        }
    });
}

// Avatars and settings are optional. Without avatars the pointer is null and none is drawn;
// without settings the defaults apply.
ChapterMenu::ChapterMenu(Container& services)
    : Menu(services, "ChapterMenu"),
      m_services(services),
      m_chapterBank(services.Resolve<ChapterBank>()),
      m_progressionManager(services.Resolve<ProgressionManager>()),
      m_currentIslands(services.Resolve<CurrentIslands>()),
      m_profile(services.Resolve<Brimlo::Profiles::IProfile>()),
      m_avatars(services.TryResolve<IProfileAvatars>()),
      m_settings(services.Has<Settings>() ? services.Resolve<Settings>() : Settings{})
{}

const std::string& ChapterMenu::BundleName() const
{
    return m_progressionManager.GetProgression().currentBundle;
}

void ChapterMenu::Awake()
{
    CreateBackButton(SceneNames::Title);
    SceneLayout::AdaptByHeight(*m_panorama);
    for (int i = 0; i < IslandCount; ++i) {
        Island& island = m_islands[i];
        SceneLayout::AdaptByHeight(*island.ground);
        // Spreads the starting angles over 0, 108, 216, 324 and 432 degrees, the last being the
        // same as 72, so that no two islands bob in step.
        island.theta = static_cast<float>(i) * 3 * Pi / IslandCount;
        island.radiusSpeed = Random::Range(-0.1f, 0.1f);
    }
    m_nextZalmorTime = Time::Now() + ZalmorInterval;
}

void ChapterMenu::Start()
{
    // The first record made is the open one, and a quick tap on another island must not be it.
    m_progressionManager.CurrentBundle().GetOrCreateChapter(0);
    // Jumps straight to the remembered island, without scrolling there.
    m_scroll = static_cast<float>(m_currentIslands.GetCurrentIsland(BundleName())) / LastIsland;
    LayOut();
}

void ChapterMenu::FixedUpdate()
{
    if (IsUnloading())
        return;
    Scroll();
    if (Time::FixedNow() >= m_nextZalmorTime) {
        m_nextZalmorTime = Time::FixedNow() + ZalmorInterval;
        // One picture is added per interval, so the five appear one after another and are not all
        // loaded in the same step.
        ShowNextZalmor();
    }
    for (Island& island : m_islands) {
        constexpr float StepsPerTurn = 1000;
        island.theta += 2 * Pi / StepsPerTurn;
        // A random push, less a fifth of the present speed. The damping keeps the speed within
        // 0.15 either way, since there the largest push of 0.03 is just cancelled.
        island.radiusSpeed += Random::Range(-0.03f, 0.03f) - island.radiusSpeed / 5;
        island.radius += island.radiusSpeed;
    }
    LayOut();
}

// Moves the view by one step, with a little friction. Past the left end the speed is replaced, so
// the view turns back at once: from -0.05 it needs about 50 steps to reach 0. Past the right end
// the speed is lowered step by step, so the view slows down first and then returns.
void ChapterMenu::Scroll()
{
    m_scroll = std::clamp(m_scroll + m_scrollSpeed, -Overshoot, 1 + Overshoot);
    m_scrollSpeed *= SpeedKept;
    if (m_scroll < 0)
        m_scrollSpeed = SpringBack;
    if (m_scroll > 1)
        m_scrollSpeed -= SpringBack;
}

void ChapterMenu::ShowNextZalmor()
{
    // Takes the first island without a picture, so they fill from the left. OnGUI counts on this
    // when it looks at the front island alone.
    const auto island = std::ranges::find_if(m_islands, [](const Island& each) { return !each.zalmor; });
    if (island == m_islands.end())
        return;
    const int chapter = static_cast<int>(island - m_islands.begin());
    auto& zalmor = GUITexture::Create(Object().GetScene(), fmt::format("Zalmor{}", chapter + 1), "Images/fond/kadna",
                                      {}, island->ground->Object().depth + 1);
    island->zalmor = zalmor;
    // An open chapter gets the picture for the player's progress. A locked one keeps the picture
    // it was created with, darkened.
    if (ChapterIsOpen(chapter))
        zalmor.texture =
            ZalmorPictures::Load(ZalmorPictures::Size::Half, chapter, FindLastUnlockedLevelIdxForChapter(chapter));
    else
        zalmor.color = PadlockColor;
}

void ChapterMenu::LayOut()
{
    const Vector2 screen = Screen::Size();
    const Vector2 middle{std::floor(screen.x / 2), std::floor(screen.y / 2)};

    Rect& panorama = m_panorama->pixelInset;
    const float margin = panorama.width / 40;
    // Leaves a margin hidden on both sides at either end. With a panorama of 2000 and a screen of
    // 1000 the margin is 50, and x runs from -50 to -950, where the right edge lies at 1050.
    panorama.x = -margin - m_scroll * (panorama.width - screen.x - 2 * margin);

    // Islands are half a screen apart.
    Vector2 place = middle - Vector2{m_scroll * LastIsland * screen.x / 2, 0};
    for (const Island& island : m_islands) {
        Rect& ground = island.ground->pixelInset;
        const Vector2 bob = Vector2{std::cos(island.theta), std::sin(island.theta)} * island.radius;
        const Vector2 corner = place + bob - ground.Size() / 2;
        ground.SetPosition({std::floor(corner.x), std::floor(corner.y)});
        if (island.zalmor && island.zalmor->texture)
            island.zalmor->pixelInset =
                Rect::Around(ground.Center(), island.zalmor->texture->Size() * GUIUtility::AdaptScreenHeightFactor());
        place.x += middle.x;
    }
}

void ChapterMenu::Update()
{
    if (IsUnloading() || HandleBackButton())
        return;
    const float x = Input::PointerPosition().x;
    if (Input::PointerPressed())
        m_press = Press{x, Time::Now()};
    // The speed is the average since the press, not the latest movement. Requiring time to have
    // passed avoids a division by zero in the frame of the press.
    if (Input::PointerHeld() && m_press && Time::Now() > m_press->time)
        m_scrollSpeed = (x - m_press->x) * SpeedPerPixelASecond / static_cast<float>(Time::Now() - m_press->time);
    if (Input::PointerReleased())
        OnRelease();
}

void ChapterMenu::OnRelease()
{
    // Done on every release, tap or not. The nearest island is stored: scroll 0.6 gives 2.4 and so
    // island 2, and an overshoot to 1.05 gives 4.2 and so island 4.
    m_currentIslands.SetCurrentIsland(BundleName(), static_cast<int>(std::nearbyint(m_scroll * LastIsland)));

    const Vector2 pointer = Input::PointerPosition();
    // A tap lasts under 0.4 seconds and moves under 100 pixels sideways; vertical movement is not
    // looked at. There may be no press at all, if the pointer went down before the menu was
    // watching.
    if (!m_press || Time::Now() - m_press->time >= MaxTapSeconds || std::abs(pointer.x - m_press->x) >= MaxTapPixels)
        return;
    // Islands may overlap under the pointer. Checking for unloading ends the loop once a tap has
    // set a scene change going, so that a second chapter is not opened too.
    for (int chapter = 0; chapter < IslandCount && !IsUnloading(); ++chapter) {
        if (m_islands[chapter].ground->HitTest(pointer))
            TapIsland(chapter);
    }
}

void ChapterMenu::TapIsland(int chapter)
{
    if (!ChapterIsOpen(chapter)) {
        m_audioManager.PlayRefusal();
        return;
    }
    // An island can be tapped before its picture has appeared.
    if (const auto& zalmor = m_islands[chapter].zalmor)
        zalmor->color = ChosenColor;
    StartChapter(chapter);
    m_audioManager.PlayClick();
}

void ChapterMenu::StartChapter(int which)
{
    // There can be more islands than chapters in the bank. Tapping one without a chapter just
    // loads the map again.
    if (which >= m_chapterBank.GetNbChapter()) {
        LoadScene(SceneNames::ChapterMenu);
        return;
    }
    m_currentIslands.SetCurrentIsland(BundleName(), which);
    // Read back because the setter clamps to the range of islands, and the chapter and the level
    // menu must agree with what was stored.
    const int island = m_currentIslands.GetCurrentIsland(BundleName());
    OpenChapter(m_services, island);
    LoadScene(SceneNames::LevelMenu(island));
}

bool ChapterMenu::ChapterIsOpen(int chapter) const
{
    Progression::Bundle& bundle = m_progressionManager.CurrentBundle();
    // The unlock check has to come before the lock state is read, or a chapter that has just been
    // earned would still count as locked. Although the method is const, it can add a record to the
    // progression.
    bundle.VerifyChapterUnlock(chapter);
    return bundle.GetOrCreateChapter(chapter).lockState != LockState::Locked;
}

int ChapterMenu::FindLastUnlockedLevelIdxForChapter(int chapter) const
{
    // The nickname is put in lower case before the search, so the reserved names must be written
    // in lower case to match. Such a player sees the grown stage in every open chapter.
    if (std::ranges::count(m_settings.reservedNicknames, ToLower(m_profile.Nickname())) > 0)
        return ZalmorPictures::GrownStage;
    const Progression::Chapter* record = m_progressionManager.CurrentBundle().FindChapter(chapter);
    const Progression::Level* level = record ? record->FindLastUnlockedLevel() : nullptr;
    // The name comes from a save file, and may be anything.
    if (!level || level->name.find_first_of("0123456789") != 0)
        return 1;
    // The stage is one above the level's number, capped at the last stage there is a picture for.
    return std::min(LevelBank::GetLevel(level->name) + 1, ZalmorPictures::GrownStage);
}

void ChapterMenu::OnGUI()
{
    DrawBackButton();
    // Nothing but the back button is drawn until the first picture has appeared and the star is
    // available.
    if (!m_islands.front().zalmor || !m_star)
        return;
    Canvas::State().textStyle = m_fontManager.GetFontTitle(2);
    // The limit also protects the label, which indexes the bank's chapters by this number.
    for (int chapter = 0; chapter < std::min(IslandCount, m_chapterBank.GetNbChapter()); ++chapter) {
        if (m_islands[chapter].zalmor)
            DrawChapterLabel(chapter);
    }
    DrawTotal();
}

void ChapterMenu::DrawChapterLabel(int chapter) const
{
    const Progression::Chapter& record = m_progressionManager.CurrentBundle().GetOrCreateChapter(chapter);
    if (record.lockState == LockState::Locked)
        return;
    const Rect& ground = m_islands[chapter].ground->pixelInset;
    // Each label follows its own island sideways but takes its height from the first one, so that
    // all labels stay in one row.
    const Vector2 corner{ground.x + ground.width / 3, m_islands.front().ground->pixelInset.Bottom()};
    const Vector2 titleSize = DrawText(corner, m_textManager.Get("MenuChap.ChapterX", {std::to_string(chapter + 1)}));

    const Rect star =
        Rect::At(corner + Vector2{0, titleSize.y}, m_star->Size() * StarScale * GUIUtility::AdaptScreenHeightFactor());
    Canvas::DrawPicture(star, m_star);
    DrawText({star.Right() + StarGap, star.Center().y - titleSize.y / 2},
             fmt::format("{}/{}", record.Stars(), m_chapterBank.chapters[chapter].maxStars));
}

void ChapterMenu::DrawTotal() const
{
    const auto [widthFactor, heightFactor] = GUIUtility::GetZoomScreen();
    const std::string total = std::to_string(m_progressionManager.CurrentBundle().Stars());
    const Vector2 textSize = Canvas::MeasureText(total);
    // The point where the number ends. It grows to the left while the star stays put: on a screen
    // 1200 wide it ends at 1000, and a total 80 wide starts at 920.
    const Vector2 textEnd{Screen::Size().x * 5 / 6, Screen::Size().y - 70 * heightFactor};
    DrawText(textEnd - Vector2{textSize.x, 0}, total);

    const Vector2 starSize = m_star->Size() * StarScale * heightFactor;
    // Half the difference in height centres the star on the number, whichever of them is taller.
    const Rect star = Rect::At(textEnd + Vector2{StarGap * heightFactor, (textSize.y - starSize.y) / 2}, starSize);
    Canvas::DrawPicture(star, m_star);

    if (const Picture* avatar = m_avatars ? m_avatars->GetAvatar(m_profile) : nullptr) {
        // Whole units of the picture, as the menu has always measured it.
        const Vector2 size =
            Vector2{std::floor(avatar->Size().x * 2 / 3), std::floor(avatar->Size().y * 2 / 3)} * widthFactor;
        // The avatar touches the star's right side and is centred on the star's top edge, not on
        // its middle.
        Canvas::DrawPicture(Rect::At({star.Right(), star.y - size.y / 2}, size), avatar);
    }
}

} // namespace Glimmerax::Algebra
