/*
 * Turns carousel scrolling and passing time into poses, drift and twinkling. The structs know
 * nothing of the screen: a caller steps them and copies the results out. An island's pose is
 * computed afresh from its distance, while clouds and stars carry their state from one step to the
 * next.
 */
#include "family/hub/hub_decoration.h"

#include "engine/random.h"

#include <algorithm>
#include <cmath>

namespace Family::Hub {

namespace Random = Glimmerax::Engine::Random;

RadialCarouselItem::Pose RadialCarouselItem::Step(float x, float referenceWidth, float canvasWidth) const
{
    // A canvas as wide as the reference gives 1.3 degrees per world unit, one twice as wide 1.3 +
    // 0.5 = 1.8. The canvas width must not be zero.
    const float spacing = itemXPosToAngleRatio + (1 - referenceWidth / canvasWidth);
    const float distance = std::abs(x);
    return {.rotation = -x * spacing,
            .logoScale = std::max(0.0f, 1 - distance / logoScaleOverDistanceRatio),
            .playButtonScale = std::max(0.0f, 1 - distance / playButtonScaleOverDistanceRatio),
            .logoDrop = logoYMovement * std::min(logoYMovement, distance / logoScaleOverDistanceRatio)};
}

void LinearCloud::Step(float deltaTime, float carouselVelocityX)
{
    x += deltaTime * (carouselVelocityX * scrollVelocityRatio - idleMovementSpeed);
    if (x <= -offscreenX)
        x = offscreenX;
    // Fast scrolling can outweigh the idle drift and push the cloud the other way; it then waits
    // at this edge instead of wrapping.
    x = std::min(x, offscreenX);
}

void RadialCloud::Step(float deltaTime, float carouselVelocityX)
{
    // Folds the upper half turn into negative degrees, so that 350 counts as -10 in the arc test
    // below.
    const float a = angle > 180 ? angle - 360 : angle;
    const float t = a + (angularSpeed - carouselVelocityX * scrollVelocityRatio) * deltaTime;
    angle = t + (a - t) * std::clamp(lerpSpeed * deltaTime, 0.0f, 1.0f);
    if (angle > offscreenAngle)
        angle = -offscreenAngle;
    else if (angle < -offscreenAngle)
        angle = offscreenAngle;
}

void SmallStar::InitialRandomization()
{
    if (Random::Range(0.0f, 1.0f) > 0.5f)
        scaleX = Random::Range(0.75f, 1.25f);
    else
        scaleY = Random::Range(0.75f, 1.25f);
    const float size = Random::Range(0.5f, 2.0f);
    // Multiplies the scales already there, so a second call would compound the size.
    scaleX *= size;
    scaleY *= size;
    rotation = static_cast<float>(Random::Between(0, 359));
    alpha = Random::Range(0.5f, 0.75f);
    RandomizeTwinkling();
}

void SmallStar::RandomizeTwinkling()
{
    const float v = Random::Range(0.0f, 1.0f);
    targetAlpha = v > 0.65f ? 1.0f : v < 0.35f ? 0.0f : Random::Range(0.25f, 0.75f);
    incrementSpeed = Random::Range(0.1f, 0.3f);
    untilNextTwinkle = static_cast<float>(Random::Between(1, 4));
}

void SmallStar::Step(float deltaTime)
{
    const float most = incrementSpeed * deltaTime;
    // Moves by at most one step and never past the target: from 0.6 towards 1 at speed 0.2, a
    // frame of 0.05 seconds gives 0.61.
    alpha += std::clamp(targetAlpha - alpha, -most, most);
    untilNextTwinkle -= deltaTime;
    if (untilNextTwinkle <= 0)
        RandomizeTwinkling();
}

} // namespace Family::Hub
