#pragma once

#include "engine/resources.h"

namespace Glimmerax::Algebra {

/// A round button in the play scene's top right corner. It answers only while it shows.
class PlayButton {
public:
    /// `side` is in reference units; `place` counts from the corner leftwards, from 0.
    PlayButton(std::string_view picturePath, float side, int place);

    /// Whether a press ends on it in this frame.
    bool IsClicked() const;
    void Draw() const;
    const Engine::Rect& ScreenRect() const { return m_rect; }

    bool isShown = true;

private:
    const Engine::Picture* m_picture;
    Engine::Rect m_rect;
};

} // namespace Glimmerax::Algebra
