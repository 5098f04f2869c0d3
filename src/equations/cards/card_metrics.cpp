#include "equations/cards/card_metrics.h"

namespace Glimmerax::Algebra::Core {
namespace {

constexpr float SmallScreenCardSize = 100;
/// On a phone the finger would hide the card; it is lifted by this share of the screen's height.
constexpr float SmallScreenLift = 70.0f / 640.0f;

CardMetrics currentMetrics;

} // namespace

CardMetrics CardMetrics::For(ScreenKind screen, float screenHeightInPixels)
{
    if (screen == ScreenKind::Large)
        return {};
    return {screen, SmallScreenCardSize, SmallScreenCardSize / NaturalCardSize, screenHeightInPixels * SmallScreenLift};
}

const CardMetrics& CardMetrics::Current()
{
    return currentMetrics;
}

void CardMetrics::SetCurrent(const CardMetrics& metrics)
{
    currentMetrics = metrics;
}

} // namespace Glimmerax::Algebra::Core
