#pragma once

#include "engine/geometry.h"

namespace Glimmerax::Algebra::Core {

enum class ScreenKind { Large, Small };

/// How large cards are on this device. The game's settings choose the metrics; cards, layout and rules read them.
struct CardMetrics {
    /// The side of an unzoomed card's visible square, in reference units.
    static constexpr float NaturalCardSize = 72;

    static CardMetrics For(ScreenKind screen, float screenHeightInPixels);
    /// The metrics in use; those of a large screen until others are set.
    static const CardMetrics& Current();
    static void SetCurrent(const CardMetrics& metrics);

    Engine::Vector2 GetCardZoomVector() const { return {cardZoomFactor, cardZoomFactor}; }

    ScreenKind screen = ScreenKind::Large;
    float cardSize = NaturalCardSize; ///< In reference units.
    float cardZoomFactor = 1;
    float cardFingerDistanceY = 0; ///< How far above the finger a dragged card shows, in device pixels.
};

} // namespace Glimmerax::Algebra::Core
