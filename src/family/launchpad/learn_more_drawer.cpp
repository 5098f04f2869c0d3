/*
 * Moves the learn-more drawer along one animated value t, which runs from 0 to 1 to open and back
 * to 0 to close. Open and Close start an animation, Step advances it, and AnimationStep derives
 * the position and both alphas from t and switches the state flags at the ends.
 */
#include "family/launchpad/learn_more_drawer.h"

#include <algorithm>

namespace Family::Launchpad {

float LearnMoreDrawer::InOutQuad(float from, float to, float t)
{
    const float u = 2 * t;
    if (u < 1)
        return from + (to - from) / 2 * u * u;
    // From 0 to 200, t = 0.25 gives 25, 0.5 gives 100 and 0.75 gives 175.
    return from - (to - from) / 2 * ((u - 1) * (u - 3) - 1);
}

void LearnMoreDrawer::Open(float delta, std::function<void()> onOpened)
{
    KillAnimation();
    m_menuActive = true;
    m_homeInteractable = false;
    m_animation = Animation{.opening = true, .t = 0, .start = OpenPosition, .onDone = std::move(onOpened)};
    AnimationStep(delta);
}

void LearnMoreDrawer::Close(float delta)
{
    KillAnimation();
    m_verticalScrolling = false;
    m_learnMoreInteractable = false;
    // Starting from the current position at t = 1 avoids a jump.
    m_animation = Animation{.opening = false, .t = 1, .start = m_position, .onDone = nullptr};
    AnimationStep(delta);
}

void LearnMoreDrawer::Step(float delta)
{
    if (m_animation)
        AnimationStep(delta);
}

void LearnMoreDrawer::AnimationStep(float delta)
{
    auto& animation = *m_animation;
    animation.t = animation.opening ? std::min(1.0f, animation.t + delta / Seconds)
                                    : std::max(0.0f, animation.t - delta / Seconds);
    // At t = 0.1 the home's alpha is about 0.67, and from 0.3 on it is 0.
    m_homeAlpha = 1 - std::min(1.0f, animation.t / HomeFadeShare);
    m_learnMoreAlpha = animation.t;
    m_position = InOutQuad(0, animation.start, animation.t);
    if (animation.opening && animation.t >= 1) {
        // The callback is moved out before reset destroys it, and runs last, so it finds the
        // drawer open.
        auto onDone = std::move(animation.onDone);
        m_animation.reset();
        m_learnMoreInteractable = true;
        m_verticalScrolling = true;
        m_animationFinished = true;
        if (onDone)
            onDone();
    } else if (!animation.opening && animation.t <= 0) {
        m_animation.reset();
        m_homeInteractable = true;
        m_learnMoreInteractable = false;
        m_animationFinished = false;
        m_menuActive = false;
    }
}

void LearnMoreDrawer::OnScrolled(float position, float normalisedPosition, float delta)
{
    if (!m_animationFinished || m_animation)
        return;
    m_position = position;
    if (normalisedPosition >= CloseAtNormalisedPosition)
        Close(delta);
}

} // namespace Family::Launchpad
