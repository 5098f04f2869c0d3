#pragma once

#include "equations/screen/gui_element.h"

namespace Glimmerax::Algebra {

class FontManager;

/// Writes captions on, or under, the picture buttons of a scene.
class ButtonCaptions {
public:
    enum class TextAlignment { Centered, Below, BelowRight };

    explicit ButtonCaptions(const FontManager& fontManager) : m_fontManager(fontManager) {}

    /// Draws the game text of that key.
    void DrawButtonText(const Core::GUITexture& button, std::string_view key,
                        TextAlignment alignment = TextAlignment::Centered, float angle = 0) const;
    /// The rectangle is in pixels from the top left. Only a centred caption is turned by the angle, in degrees.
    void DrawButtonText(const Engine::Rect& button, std::string_view text,
                        TextAlignment alignment = TextAlignment::Centered, float angle = 0) const;

private:
    const FontManager& m_fontManager;
};

} // namespace Glimmerax::Algebra
