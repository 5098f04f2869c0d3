/*
 * Refreshes a label when the language changes, and breaks its text by counting characters, not by
 * measuring their width.
 */
#include "game/texts/text_mesh_localizer.h"

#include "engine/text.h"
#include "equations/screen/gui_element.h"
#include "game/texts/text_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;

void TextMeshLocalizer::Update()
{
    // The shown language starts out empty, so the first call always sets the text; later ones cost
    // just a comparison.
    if (!useTextManager || m_shownLanguage == m_textManager.CurrentLanguage())
        return;
    m_shownLanguage = m_textManager.CurrentLanguage();
    SetText(m_textManager.Get(m_key));
}

void TextMeshLocalizer::SetText(std::string_view text) const
{
    if (auto* label = Object().GetComponent<Core::GUIText>())
        label->text = BreakLine(text, m_maxCharsPerLine);
}

std::string TextMeshLocalizer::BreakLine(std::string_view text, std::size_t maxCharsInLine)
{
    std::string result;
    std::size_t lineLength = 0;
    // With `<=`, a separator at the very end is still followed by an empty word, and so is kept.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string_view word = text.substr(start, end - start);
        const std::size_t length = CharacterCount(word);
        if (start > 0) {
            // With a limit of 5, "ab cd ef" becomes "ab cd" and "ef": 2 + 2 stays below 5, but
            // then 5 + 2 does not. A word too long for any line stays whole.
            const bool endsLine = text[start - 1] == '\n' || lineLength + length >= maxCharsInLine;
            result += endsLine ? '\n' : ' ';
            lineLength = endsLine ? 0 : lineLength + 1;
        }
        result += word;
        lineLength += length;
        start = end + 1;
    }
    return result;
}

} // namespace Glimmerax::Algebra
