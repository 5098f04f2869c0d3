/*
 * Draws the score panel: three lines with a tick or a cross, the stars that fly in, and the play
 * button. All of it follows from the time since Open: OnGUI does nothing during the first beat,
 * then draws the lines and puts each star where the elapsed time wants it. The stars and the
 * button are scene objects that would stay on show, so Close has to switch them off, while the
 * lines are drawn anew at each call.
 */
#include "game/play/win_menu.h"

#include "engine/canvas/canvas.h"
#include "engine/screen.h"
#include "equations/screen/geometry_utility.h"
#include "equations/screen/gui_utility.h"
#include "game/menus/button_captions.h"
#include "game/play/level_result.h"
#include "game/texts/font_manager.h"
#include "rules/game_services.h"

namespace Glimmerax::Algebra {

using namespace Core;
using namespace Core::Rules;
using namespace Engine;

namespace {

/// The beat of the panel: the lines show after one, and a star sets off and lands with each.
constexpr float Tempo = 0.2f;
/// Where a star sets off, from its place; in pixels, y upward.
constexpr Vector2 StarOrigin{200, -600};

// On the reference screen
constexpr std::array<Vector2, 3> StarCentres{{{140, 140}, {260, 120}, {380, 140}}};
constexpr Vector2 StarSize{112, 112};
constexpr Vector2 ButtonCentre{512, 680};
constexpr Vector2 ButtonSize{232, 160};
constexpr float LinesLeft = 50;
constexpr float TextsRight = 430;
constexpr float LineHeight = 64;
constexpr float LinePitch = 100;
// Measured from a line's top: the rule lies 16 below the 64 high line and 20 above the next one,
// which starts at 100.
constexpr float RuleOffset = 80;

constexpr std::array LineKeys{"LevelComplete", "UselessMoves", "UselessCards"};

GUITexture& CreateElement(Scene& scene, std::string name, std::string_view picture, Vector2 centre, Vector2 size)
{
    // The centres count downwards from the top, but a pixel inset counts upwards, hence the flip.
    const Rect inset = Rect::Around({centre.x, GUIUtility::RefScreen.y - centre.y}, size);
    return GUITexture::Create(scene, std::move(name), picture, GUIUtility::AdaptToScreenResolutionBasedOnHeight(inset),
                              2);
}

/// The largest title font in which all three lines fit, or the smallest.
TextStyle FontToFit(const FontManager& fonts, float width)
{
    // One caption that is too wide shrinks all three, so that they share a size. The search stops
    // at 0 even if a caption still does not fit.
    int size = 3;
    const auto isTooWide = [&](const char* key) {
        return Canvas::MeasureText(fonts.Get(key), fonts.GetFontTitle(size)).x > width;
    };
    while (size > 0 && std::ranges::any_of(LineKeys, isTooWide))
        --size;
    TextStyle style = fonts.GetBoardFont(FontType::Title, size);
    style.alignment = TextAlignment::MiddleLeft;
    return style;
}

} // namespace

WinMenu::WinMenu(Scene& scene, const FontManager& fontManager, const LevelResult& levelResult)
    : m_fontManager(fontManager),
      m_levelResult(levelResult),
      m_playButton(CreateElement(scene, "ButPlay", "Images/Buttons/Play", ButtonCentre, ButtonSize))
{
    for (std::size_t index = 0; index < m_stars.size(); ++index) {
        GUITexture& star =
            CreateElement(scene, fmt::format("Etoile{}", index + 1), "Images/Win/Star", StarCentres[index], StarSize);
        // The inset is kept as the landing place, because FlyInStars overwrites the picture's own.
        m_stars[index] = {star, star.pixelInset};
    }
    Close();
}

void WinMenu::Open()
{
    // Hides the stars of an earlier panel, so that each flies in and sounds again.
    Close();
    m_timeOpen.Start();
}

void WinMenu::Close()
{
    m_playButton->SetEnabled(false);
    for (const Star& star : m_stars)
        star.picture->SetEnabled(false);
}

bool WinMenu::HasFinished() const
{
    // Says that the lines may show, not that the stars have landed: the third lands at about 0.8
    // s, but PlayController accepts a tap after 0.2 s.
    return m_timeOpen.Elapsed() > Tempo;
}

void WinMenu::OnGUI()
{
    if (!HasFinished())
        return;
    DrawLines();
    FlyInStars();

    m_playButton->SetEnabled(true);
    ButtonCaptions{m_fontManager}.DrawButtonText(*m_playButton, "Win.PlayNext");
}

void WinMenu::DrawLines()
{
    const Vector2 zoom = GUIUtility::GetZoomScreen();
    const float left = std::max(Screen::SafeArea().x, LinesLeft * zoom.x);
    const float right = TextsRight * zoom.x;
    const float height = LineHeight * zoom.y;
    const TextStyle font = FontToFit(m_fontManager, right - left);
    const Picture* rule = Resources::LoadPicture("Images/Fx/pointill");
    // In the order of LineKeys, since both are read with the same index.
    const std::array achieved{true, m_levelResult.HadNoUselessMoves(), m_levelResult.WasFullySimplified()};

    float y = std::floor(Screen::Size().y / 3) - 30;
    for (std::size_t line = 0; line < LineKeys.size(); ++line, y += LinePitch * zoom.y) {
        Canvas::DrawLabel({left, y, right - left, height}, m_fontManager.Get(LineKeys[line]), font);
        Canvas::DrawPicture({right, y, height, height},
                            Resources::LoadPicture(achieved[line] ? "Images/Fx/Tick64" : "Images/Fx/Cross64"));
        if (rule && line + 1 < LineKeys.size()) {
            const Vector2 size = rule->Size() * zoom;
            // The width shrinks by as much as the safe area pushes the left edge in, so the right
            // end stays put. At zoom 1, a 400 wide rule that starts at 80 instead of 50 becomes
            // 370 wide and still ends at 450.
            Canvas::DrawPicture({left, y + RuleOffset * zoom.y, LinesLeft * zoom.x + size.x - left, size.y}, rule);
        }
    }
}

void WinMenu::FlyInStars()
{
    for (int number = 1; number <= m_levelResult.starCount; ++number) {
        // At 0.5 s this is 1.5 for the first star, which has landed, 0.5 for the second, which is
        // halfway at an offset of (100, -300), and negative for the third, which has yet to set
        // off.
        const float progress = m_timeOpen.Elapsed() / Tempo - static_cast<float>(number);
        if (progress <= 0)
            return;
        const Star& star = m_stars.at(static_cast<std::size_t>(number - 1));
        // Being enabled doubles as the mark that the star's sound has been played.
        if (!star.picture->Enabled()) {
            star.picture->SetEnabled(true);
            GameServices::Sounds().PlayClip2D(
                number == 3 ? "Sons/SndEff_A_3rd_star_sound" : "Sons/SndEff_A_SnapDetected_star_sound", 1);
        }
        star.picture->pixelInset.SetPosition(star.place.Position() +
                                             StarOrigin * (1 - MathUtility::AsPercent(progress)));
    }
}

} // namespace Glimmerax::Algebra
