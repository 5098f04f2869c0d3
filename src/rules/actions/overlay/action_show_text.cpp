/*
 * Draws a label that can move, fade, tilt and appear letter by letter. The base class keeps the
 * time and sets the tint; each Draw looks up the text afresh, works out how much of it is due from
 * the elapsed time, and writes that part into a box that depends on the reading direction.
 */
#include "rules/actions/overlay/action_show_text.h"

#include "engine/canvas/canvas.h"
#include "engine/text.h"
#include "equations/screen/gui_utility.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

constexpr Vector2 LeftToRightBox{500, 300};
constexpr Vector2 RightToLeftBox{350, 300};

} // namespace

ActionShowText::ActionShowText(Vector2 position, FontType font, int size, std::string text, float howLong, Color color)
    : ActionOverlay(position, position, howLong, color), m_font(font), m_size(size), m_text(std::move(text))
{}

ActionShowText::ActionShowText(Vector2 from, Vector2 to, FontType font, int size, std::string text, float howLong)
    : ActionOverlay(from, to, howLong), m_font(font), m_size(size), m_text(std::move(text))
{}

ActionShowText::ActionShowText(Vector2 position, FontType font, int size, float startAlpha, float endAlpha,
                               std::string text, float howLong)
    : ActionShowText(position, font, size, std::move(text), howLong)
{
    SetFade(startAlpha, endAlpha);
}

void ActionShowText::StartAction()
{
    // The base starts the stopwatch from which the letters are counted.
    ActionOverlay::StartAction();
    if (m_LetterByLetter)
        GameServices::Sounds().PlayClip2D("Sons/tutorial_scribble", 1);
}

void ActionShowText::Draw(Vector2 position)
{
    // This copy has to live until the label is drawn, because WrittenPartOf returns a view and not
    // a string of its own.
    const std::string text = m_UseTextMgr ? GameServices::Texts().Get(m_text) : m_text;
    Engine::TextStyle style = GameServices::Texts().GetBoardFont(m_font, m_size);
    if (!m_DisplayLeftToRight)
        style.alignment = Engine::TextAlignment::MiddleRight;

    const Rect box =
        GUIUtility::AdaptToScreenR(Rect::At(position, m_DisplayLeftToRight ? LeftToRightBox : RightToLeftBox));
    // The pivot is taken from the box after its conversion, so that the label turns about the
    // corner it is drawn at.
    Engine::Canvas::RotateAround(m_TexteAlpha, box.Position());
    Engine::Canvas::DrawLabel(box, WrittenPartOf(text), style);
}

std::string_view ActionShowText::WrittenPartOf(std::string_view text) const
{
    // At 30 letters a second, half a second gives 15. Negative values are raised to 0 first, since
    // a float of -1 or less has no defined conversion to an unsigned type.
    const auto count = static_cast<std::size_t>(std::max(m_NbLetterPerSec * Elapsed(), 0.0F));
    if (!m_LetterByLetter || count >= Engine::CharacterCount(text))
        return text;
    // Text aligned to the right appears from its end, one character ahead of the count. That stays
    // within the text, as the count is below its length here.
    return m_DisplayLeftToRight ? Engine::FirstCharacters(text, count) : Engine::LastCharacters(text, count + 1);
}

} // namespace Glimmerax::Algebra::Core::Rules
