/*
 * Builds the options scene and runs it. Labels and volume buttons are scene objects that the menu
 * finds again by name, so the strings used in the definition and in the methods must agree. Flags
 * are not scene objects: Start lays them out in a list, Update tests them and OnGUI draws them.
 * Choosing a language writes all texts anew, while the volumes are written on each update.
 */
#include "game/menus/option_menu.h"

#include "engine/canvas/canvas.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "equations/input/mouse_finger.h"
#include "equations/screen/gui_utility.h"
#include "game/app/profile_context.h"
#include "game/developer/debug_manager.h"
#include "game/levels/level_bundle_manager.h"
#include "game/menus/scene_layout.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

namespace {

constexpr int FlagsPerLine = 6;
constexpr Color UnselectedFlagColor{1, 1, 1, 0.3f};
constexpr Color JustChosenColor{1, 0, 0, 1};
constexpr float VolumeStep = 0.1f;

constexpr float NameX = 240;
constexpr float ValueX = 660;
constexpr float MusicY = 540;
constexpr float SoundY = 645;

// The definition creates one label for each row and WriteTexts gives each its font. The text
// itself is written by name, so a new row also needs a line in WriteTexts.
constexpr struct {
    const char* name;
    Vector2 center;
    /// The rows for developers are kept up to date, but not shown.
    bool shown = true;
} Labels[] = {
    {"LanguageTxt", {NameX, 190}},           {"LanguageVal", {NameX, 260}},
    {"ScreenTxt", {NameX, 320}, false},      {"ScreenVal", {ValueX, 320}, false},
    {"LevelDesignTxt", {NameX, 370}, false}, {"LevelDesignVal", {ValueX, 370}, false},
    {"OptionTutoTxt", {NameX, 420}, false},  {"OptionTutoVal", {ValueX, 420}, false},
    {"MusicTxt", {NameX, MusicY}},           {"SoundTxt", {NameX, SoundY}},
    {"MusicVal", {ValueX, MusicY}},          {"SoundVal", {ValueX, SoundY}},
};

void AddVolumeRow(Scene& scene, const std::string& name, float y)
{
    using namespace SceneLayout;
    constexpr float IconX = 440;
    // Puts the buttons on either side of the value, centred at 660 - 95 = 565 and 660 + 95 = 755.
    constexpr float ButtonOffset = 95;
    // The suffixes are part of the contract with Update: "Music" yields MusicMinus and MusicPlus,
    // which it looks up to test for clicks.
    AdaptByHeight(AddPicture(scene, name + "Icon", "Images/Options/" + name, {IconX, y}));
    AdaptByHeight(AddPicture(scene, name + "Minus", "Images/Buttons/Minus", {ValueX - ButtonOffset, y}));
    AdaptByHeight(AddPicture(scene, name + "Plus", "Images/Buttons/Plus", {ValueX + ButtonOffset, y}));
}

std::string InTenths(float volume)
{
    // Rounds rather than truncates, since steps of 0.1 are not exact in a float: 0.69999 must show
    // as 7, not 6.
    return std::to_string(std::lrint(volume * 10));
}

} // namespace

SceneDefinition OptionMenu::Definition()
{
    return ProfileContext::GameScene(SceneNames::Options, [](Scene& scene) {
        SceneLayout::AddBackdrop(scene, "Background", "Images/Options/Background");
        scene.CreateObject("Menu").AddComponent<OptionMenu>(scene.GetContainer());
        for (const auto& [name, center, shown] : Labels)
            SceneLayout::AddLabel(scene.CreateObject(name), GUIUtility::AdaptToScreen(center))
                .Object()
                .SetActive(shown);
        AddVolumeRow(scene, "Music", MusicY);
        AddVolumeRow(scene, "Sound", SoundY);
    });
}

OptionMenu::OptionMenu(Container& services)
    : Menu(services, "OptionMenu"),
      m_levelBundleManager(services.Resolve<LevelBundleManager>()),
      m_debugManager(services.Resolve<DebugManager>())
{}

GUIText& OptionMenu::Label(std::string_view name) const
{
    // Searches the scene on each call and returns a reference, so the name must be that of a label
    // the definition created.
    return SceneLayout::Find<GUIText>(Object().GetScene(), name);
}

void OptionMenu::Start()
{
    m_gamingStatsManager.NotifySelectedOption("Options");
    FindAndAdaptToScreenRect("Background");
    CreateBackButton(SceneNames::Title);
    LayOutFlags();
    WriteTexts();
}

void OptionMenu::LayOutFlags()
{
    const float ratio = GUIUtility::GetScreenRefRatio();
    // A twelfth of the screen in whole pixels, widened on screens of a lower ratio. A screen 1024
    // wide gives 85, or 110.5 once widened.
    const float width = std::floor(Screen::Size().x / 12) * (ratio < 0.99f ? 1.3f : 1);
    const Vector2 cell{width, width * 3 / 4};
    const Vector2 first = Screen::Size() * Vector2{0.4f, 0.075f};

    for (const LanguageInfo& info : SupportedLanguages()) {
        // The list's size is the index of the flag about to be added, so the seventh flag, index
        // 6, opens the second line.
        const auto [row, column] = std::div(static_cast<int>(m_flags.size()), FlagsPerLine);
        const Vector2 corner = first + cell * Vector2{static_cast<float>(column) * ratio, static_cast<float>(row)};
        // The flag fills four fifths of its cell, a tenth in from the corner. Of this position
        // only y is used afterwards, as x goes back to the cell's edge.
        Rect rect = GUIUtility::ResizeRectToKeepRatio(false, Rect::At(corner + cell / 10, cell * 4 / 5));
        // The margins do not shrink with the flags.
        rect.SetPosition({corner.x, rect.y + first.y * (1 - ratio)});
        m_flags.push_back(
            {info.language, Resources::LoadPicture("Languages/Flag/Flag_" + std::string{info.culture}), rect});
    }
}

void OptionMenu::WriteTexts() const
{
    // Fonts are set along with the texts because Choose also comes through here after a change of
    // language.
    for (const auto& label : Labels)
        SceneLayout::SetFont(Label(label.name), m_fontManager.GetFontTitle(3));

    const bool isLarge = m_appStatusManager.GetScreen() == ScreenKind::Large;
    const auto write = [&](std::string_view label, std::string_view key) {
        Label(label).text = m_textManager.Get(key);
    };
    write("LanguageTxt", "Language");
    write("LanguageVal", "LanguageName");
    write("LevelDesignTxt", "LevelDesign");
    write("ScreenTxt", "Option.Screen");
    write("ScreenVal", isLarge ? "Option.Screen.Large" : "Option.Screen.Small");
    write("OptionTutoTxt", "OptionTuto");
    write("OptionTutoVal", m_appStatusManager.GetShowTutorial() ? "ON" : "OFF");
    write("MusicTxt", "Music");
    write("SoundTxt", "Sound");
    // Shows the bundle's key itself, not a text looked up by it.
    Label("LevelDesignVal").text = m_levelBundleManager.GetCurrentLevelBundleKey();
    WriteVolumes();
}

void OptionMenu::WriteVolumes() const
{
    Label("MusicVal").text = InTenths(m_audioManager.MusicVol());
    Label("SoundVal").text = InTenths(m_audioManager.SoundEffectVol());
}

void OptionMenu::Update()
{
    if (IsUnloading() || HandleBackButton())
        return;
    Color& flash = Label("LanguageVal").style.color;
    // Writes into the label's own colour through the reference. Each frame covers a share of the
    // remaining way equal to its duration, so at 60 frames a second about 36 percent of the red is
    // left after one second. The cap at 1 keeps a long frame from overshooting white.
    flash = Lerp(flash, White, std::min(Time::Delta(), 1.f));

    for (const Flag& flag : m_flags) {
        // Choose does not touch the list of flags, so the loop can go on after it.
        if (MouseFinger::TestButtonDown(flag.rect))
            Choose(flag.language);
    }
    for (const auto& [suffix, step] : {std::pair{"Plus", VolumeStep}, std::pair{"Minus", -VolumeStep}}) {
        if (WasClicked(fmt::format("Music{}", suffix)))
            m_appStatusManager.ChangeMusicVol(step);
        if (WasClicked(fmt::format("Sound{}", suffix)))
            m_appStatusManager.ChangeSoundEffectVol(step);
    }
    // The steps go to the status manager but the numbers come from the audio manager, so the
    // labels are refreshed on each update and show what it reports.
    WriteVolumes();
}

bool OptionMenu::WasClicked(std::string_view button) const
{
    const bool pressed = MouseFinger::TestButtonDown(SceneLayout::Find(Object().GetScene(), button));
    // The click sounds here, so callers only have to apply the step.
    if (pressed)
        m_audioManager.PlayClick();
    return pressed;
}

void OptionMenu::Choose(Language language)
{
    m_audioManager.PlayClick();
    // The language changes first, because WriteTexts looks up every text again. The red set last
    // is what Update then fades back to white.
    m_appStatusManager.ChooseLanguage(language);
    WriteTexts();
    Label("LanguageVal").style.color = JustChosenColor;
}

void OptionMenu::OnGUI()
{
    DrawBackButton();
    for (const Flag& flag : m_flags) {
        // Only the flag of the current language is opaque. The tint is reset after the loop, or
        // the last flag's would carry over to the debug label.
        Canvas::State().tint = flag.language == m_appStatusManager.GetCurrentLanguage() ? White : UnselectedFlagColor;
        Canvas::DrawPicture(flag.rect, flag.picture);
    }
    Canvas::State().tint = White;
    if (m_debugManager.Status() != DebugManager::ShowDebugStatus::Nothing)
        Canvas::DrawLabel({Screen::Size().x - 100, 10, 100, 25}, fmt::format("Debug {}", m_debugManager.StatusName()));
}

} // namespace Glimmerax::Algebra
