#pragma once

#include <algorithm>
#include <functional>

namespace Glimmerax::Views {

/// Maps the fraction of the time that has passed to the fraction of the way that has been gone.
using AnimationCurve = std::function<float(float)>;

inline float Linear(float time)
{
    return time;
}

inline float EaseInOut(float time)
{
    return time * time * (3 - 2 * time);
}

/// How far along the way an animation is, from 0 to 1.
inline float Evaluate(const AnimationCurve& curve, float elapsed, float duration)
{
    const float time = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1;
    return std::clamp(curve(time), 0.0f, 1.0f);
}

} // namespace Glimmerax::Views
