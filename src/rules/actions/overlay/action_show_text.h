#pragma once

#include "rules/actions/overlay/action_overlay.h"
#include "rules/game_services.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Writes a text on the board, by default letter by letter and with a scribbling sound.
class ActionShowText : public ActionOverlay {
public:
    ActionShowText(Vector2 position, FontType font, int size, std::string text, float howLong,
                   Color color = CurrentColor);
    /// Moving.
    ActionShowText(Vector2 from, Vector2 to, FontType font, int size, std::string text, float howLong);
    /// Fading.
    ActionShowText(Vector2 position, FontType font, int size, float startAlpha, float endAlpha, std::string text,
                   float howLong);

    void StartAction() override;

    float m_TexteAlpha = 0;   ///< The tilt about the top left corner, in degrees.
    bool m_UseTextMgr = true; ///< The text is a key to look up.
    bool m_LetterByLetter = true;
    float m_NbLetterPerSec = 30;
    bool m_DisplayLeftToRight = true;

protected:
    void Draw(Vector2 position) override;

private:
    std::string_view WrittenPartOf(std::string_view text) const;

    FontType m_font;
    int m_size;
    std::string m_text;
};

} // namespace Glimmerax::Algebra::Core::Rules
