/*
 * Chooses face, size and colours for the game's texts and draws labels that fit a rectangle.
 * `GetFont` does the choosing, and the other methods start from its style: one recolours it for
 * the board, one tries smaller steps until the text fits. Sizes follow the current zoom, so a
 * style should be asked for again when the screen changes.
 */
#include "game/texts/font_manager.h"

#include "engine/canvas/canvas.h"
#include "equations/screen/gui_utility.h"
#include "game/texts/text_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

// On the reference screen. The line breaks of the translations are made for the tutorial sizes.
constexpr std::array<float, 5> TutorialSizes{16, 20, 24, 28, 34};
// Must have as many steps as `TutorialSizes`, since `GetFont` picks either array through one
// reference.
constexpr std::array<float, 5> TitleSizes{17, 21, 26, 34, 46};
constexpr Color Rim{0.09f, 0.1f, 0.24f, 1};
constexpr Color Ink{0.15f, 0.19f, 0.36f, 1};
constexpr Color Paper{0.98f, 0.96f, 0.88f, 1};

} // namespace

std::string FontManager::Get(std::string_view key) const
{
    return m_textManager.Get(key);
}

TextStyle FontManager::GetFont(Type type, int size) const
{
    const bool isTitle = type == Type::Title;
    const auto& sizes = isTitle ? TitleSizes : TutorialSizes;
    // Sizes out of range take the nearest step: −1 becomes 0 and 9 becomes 4.
    const auto step = static_cast<std::size_t>(std::clamp(size, 0, static_cast<int>(sizes.size()) - 1));
    // The smaller zoom counts, so that letters outgrow neither direction: step 2 of a tutorial
    // text at zoom (1.5, 2) is 24 × 1.5 = 36.
    const Vector2 zoom = Core::GUIUtility::GetZoomScreen();
    const bool isLatin = TextManager::IsLatinLanguage(m_textManager.CurrentLanguage());
    return {.font = isTitle && isLatin ? Font::Title : Font::Body,
            .size = sizes[step] * std::min(zoom.x, zoom.y),
            .outline = Rim};
}

TextStyle FontManager::GetBoardFont(Type type, int size) const
{
    TextStyle style = GetFont(type, size);
    if (boardIsPaper) {
        style.color = Ink;
        style.outline = Paper;
    }
    return style;
}

TextStyle FontManager::GetFontToFit(Type type, int size, std::string_view text, Vector2 room) const
{
    // Step 0 is returned unmeasured, so a long text may still be larger than the room.
    for (; size > 0; --size) {
        const Vector2 needed = Canvas::MeasureText(text, GetFont(type, size));
        if (needed.x < room.x && needed.y < room.y)
            break;
    }
    return GetFont(type, size);
}

void FontManager::GUILabelCenteredInRect(const Rect& rect, std::string_view text, Type type, int size) const
{
    // The canvas keeps the style as fitted; the alignment is set on the copy alone.
    TextStyle style = Canvas::State().textStyle = GetFontToFit(type, size, text, rect.Size());
    style.alignment = TextAlignment::MiddleCenter;
    Canvas::DrawLabel(Rect::Around(rect.Center(), Canvas::MeasureText(text, style)), text, style);
}

} // namespace Glimmerax::Algebra
