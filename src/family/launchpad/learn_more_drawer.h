#pragma once

#include <functional>
#include <optional>

namespace Family::Launchpad {

/// The learn-more drawer's movement: it slides up over the launchpad's home in 0.3 s while the home's buttons fade in
/// the first 30 % of that, and slides back down from wherever the reader left it. Stepped once a frame.
class LearnMoreDrawer {
public:
    static constexpr float Seconds = 0.3f;
    /// The share of the movement in which the home's buttons fade.
    static constexpr float HomeFadeShare = 0.3f;
    /// How far the drawer's content is scrolled once it is open.
    static constexpr float OpenPosition = 200;
    /// A reader who scrolls back this near the top closes it.
    static constexpr float CloseAtNormalisedPosition = 0.85f;

    /// Both start with a step of the frame's time; `onOpened` runs once the drawer is open.
    void Open(float delta, std::function<void()> onOpened);
    void Close(float delta);
    void KillAnimation() { m_animation.reset(); }
    void Step(float delta);
    /// The reader scrolled; `normalisedPosition` is 1 at the top of the content. Closes it when it is back at the top.
    void OnScrolled(float position, float normalisedPosition, float delta);

    static float InOutQuad(float from, float to, float t);

    bool Animating() const { return m_animation.has_value(); }
    bool MenuActive() const { return m_menuActive; }
    bool HomeInteractable() const { return m_homeInteractable; }
    bool LearnMoreButtonsInteractable() const { return m_learnMoreInteractable; }
    bool VerticalScrolling() const { return m_verticalScrolling; }
    bool AnimationFinished() const { return m_animationFinished; }
    /// The alpha of the home's buttons, the reel's launch buttons and the current app's learn-more button.
    float HomeAlpha() const { return m_homeAlpha; }
    float LearnMoreButtonAlpha() const { return m_learnMoreAlpha; }
    /// How far the content is scrolled, in the units of `OpenPosition`.
    float Position() const { return m_position; }

private:
    struct Animation {
        bool opening;
        float t;
        float start;
        std::function<void()> onDone;
    };

    void AnimationStep(float delta);

    std::optional<Animation> m_animation;
    bool m_menuActive = false;
    bool m_homeInteractable = true;
    bool m_learnMoreInteractable = false;
    bool m_verticalScrolling = false;
    bool m_animationFinished = false;
    float m_homeAlpha = 1;
    float m_learnMoreAlpha = 0;
    float m_position = 0;
};

} // namespace Family::Launchpad
