#pragma once

#include "engine/canvas/draw_list.h"
#include "rules/actions/overlay/action_overlay.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Shows a picture on the board. `zoom` scales its own size; a null picture shows nothing.
class ActionShowTexture : public ActionOverlay {
public:
    ActionShowTexture(Vector2 position, Vector2 zoom, const Picture* picture, float howLong,
                      Color color = CurrentColor);
    /// Stretched into a rectangle.
    ActionShowTexture(const Rect& where, const Picture* picture, float howLong, Color color = CurrentColor);
    /// Moving.
    ActionShowTexture(Vector2 from, Vector2 to, Vector2 zoom, const Picture* picture, float howLong);
    /// Fading.
    ActionShowTexture(Vector2 position, Vector2 zoom, float startAlpha, float endAlpha, const Picture* picture,
                      float howLong);

protected:
    void Draw(Vector2 position) override;
    Rect ScreenRectAt(Vector2 position) const;

    const Picture* m_Tex;

private:
    Vector2 m_size;
};

/// A picture that is sharp only within an ellipse, and shows a blurred counterpart around it.
class ActionShowTextureFuzzy : public ActionShowTexture {
public:
    ActionShowTextureFuzzy(const Rect& where, const Picture* picture, const Picture* fuzzy, float howLong,
                           Color color = CurrentColor);

    /// Without one the whole picture is sharp.
    void SetTextureFuzzy(const Picture* fuzzy) { m_fuzzy = fuzzy; }
    /// In fractions of the picture, from its bottom left corner.
    void SetClearSpot(float centerX, float centerY, float radiusX, float radiusY);

protected:
    void Draw(Vector2 position) override;

private:
    const Picture* m_fuzzy;
    Engine::ClearSpot m_clearSpot{{0.3F, 0.7F}, {0.25F, 0.35F}};
};

/// Marks a point as the place to tap, with a tick.
class ActionShowTap : public ActionShowTexture {
public:
    enum class TapType { SingleTap, DoubleTap };

    ActionShowTap(Vector2 position, TapType type, float howLong);

    void StartAction() override;
};

} // namespace Glimmerax::Algebra::Core::Rules
