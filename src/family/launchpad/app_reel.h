#pragma once

#include "family/apps/launchpad_app_item.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Family::Launchpad {

/// One app's place on the reel: its island, and a logo that rises, grows and fades in when the place settles in the
/// middle, and sinks, shrinks and fades out when it leaves. Stepped once a frame with the reel's position.
class LaunchpadAppElement {
public:
    /// Seconds for the logo to come in or go.
    static constexpr float DefaultAnimationSeconds = 1;

    LaunchpadAppElement(const LaunchpadAppItem& app, int position, float x,
                        std::function<void(const std::string&)> onLearnMore);

    /// `now` is game time; `reelX` the reel's position and `reelWidth` its content's width, in reel units.
    void Step(double now, float reelX, float reelWidth);

    void RevealLogo(double now);
    void HideLogo(double now);
    void KillAnimationRoutine() { m_animating = false; }
    void OnLearnMoreClicked() const;

    const LaunchpadAppItem& App() const { return m_app; }
    const std::string& BundleId() const { return m_app.CurrentPlatformUri(); }
    /// The reel position that the element stands for, and its x inside the reel.
    int Position() const { return m_position; }
    float X() const { return m_x; }
    float Alpha() const { return m_alpha; }
    bool LogoShowing() const { return m_logoShowing; }
    bool Animating() const { return m_animating; }
    bool LearnMoreInteractable() const { return m_learnMoreInteractable; }
    /// The logo's height above its anchor, -220 hidden to -85 shown, and its scale, a quarter to whole.
    float LogoY() const { return m_logoY; }
    float LogoScale() const { return m_logoScale; }
    /// The learn-more button's own fade, which the drawer also sets.
    float LearnMoreAlpha() const { return m_learnMoreAlpha; }
    void SetAlpha(float alpha) { m_learnMoreAlpha = alpha; }

    /// Told the element's alpha at every frame of a logo animation.
    std::function<void(float)> onAnimate;

private:
    void SetElementAlpha(float alpha);
    void SetLogoYPosition(float t);
    void AnimationStep(double now);

    LaunchpadAppItem m_app;
    int m_position;
    float m_x;
    std::function<void(const std::string&)> m_onLearnMore;
    float m_animationSeconds = DefaultAnimationSeconds;
    bool m_logoShowing = false;
    bool m_animating = false;
    bool m_startedThisFrame = false;
    bool m_learnMoreInteractable = false;
    double m_lastFrame = 0;
    float m_t = 0;
    float m_alpha = 0;
    float m_learnMoreAlpha = 0;
    float m_logoY = 0;
    float m_logoScale = 0;
};

/// The endless carousel of the maker's apps: one in the middle, swiped, dragged or stepped with the arrow keys to the
/// next or the previous, wrapping round for ever. Only the app in the middle and, while the reel is away from rest,
/// its neighbour on the side of the movement exist as elements. Positions are in reel units.
class LaunchpadAppReel {
public:
    static constexpr float MIN_SWIPE_DISTANCE = 10;
    static constexpr float SWIPE_DURATION = 0.3f;
    static constexpr float TRANSITION_DURATION = 0.3f;
    static constexpr float SPACING = 100;

    /// `reelWidth` is the moving content's width, `rectWidth` the reel's own, and `screenWidth` the screen's in pixels.
    LaunchpadAppReel(float reelWidth, float rectWidth, float screenWidth)
        : m_reelWidth(reelWidth), m_rectWidth(rectWidth), m_screenWidth(screenWidth)
    {}

    /// Checks for each app whether it is installed.
    using InstalledCheck = std::function<bool(const std::string& comparison)>;
    /// Needs at least one app.
    void Initalize(std::vector<LaunchpadAppItem> apps, InstalledCheck installed);
    bool Initialized() const { return m_initialized; }

    /// One frame: the requested arrow steps, then the neighbours and the swap, the running snap, the elements.
    void Step(float delta, double now);
    void Left();
    void Right();
    /// Pointer positions in screen pixels; `now` is game time.
    void OnDragStart(float pointerX, double now);
    void OnDrag(float pointerX);
    void OnDragEnd(float pointerX, double now);

    const LaunchpadAppItem& GetClosestApp() const;
    /// Throws `KeyNotFoundException` for an identifier that is none of the apps'.
    bool GetAppState(const std::string& bundleId) const;
    void FetchAppAccess();
    void OnLearnMoreClicked(const std::string& bundleId) const;
    static float OutQuad(float from, float to, float t) { return from - (to - from) * t * (t - 2); }

    /// Told an app's platform identifier when its learn-more button is pressed.
    std::function<void(const std::string&)> OnLearnMore;

    float Width() const { return m_reelWidth + SPACING; }
    float ReelX() const { return m_reelX; }
    int CurrentIndex() const { return m_currentIndex; }
    /// How far the reel is from rest on the current app, in app widths; negative towards the next app.
    float CalcOffset() const;
    int EvaluateClosestIndex() const;
    bool Transitioning() const { return m_transition.has_value(); }
    int TransitionDirection() const { return m_transitionDirection; }
    LaunchpadAppElement* CurrentApp() const { return m_currentApp.get(); }
    LaunchpadAppElement* Neighbour() const { return m_to.get(); }
    /// The alpha of the play and download buttons, which the element in the middle drives.
    float LaunchButtonAlpha() const { return m_launchButtonAlpha; }
    void SetLaunchButtonAlpha(float alpha) { m_launchButtonAlpha = alpha; }
    void SetButtonAlpha(float alpha) const;
    const std::vector<LaunchpadAppItem>& Apps() const { return m_apps; }
    /// Which of the apps stands at that reel position.
    std::size_t AppIndexAt(int position) const;

private:
    struct Transition {
        float x0;
        float t;
        int direction;
    };

    std::unique_ptr<LaunchpadAppElement> SpawnApp(int position);
    const LaunchpadAppItem& AppAt(int position) const;
    void StartTransition(int direction, float delta);
    void TransitionStep(float delta);

    float m_reelWidth;
    float m_rectWidth;
    float m_screenWidth;
    std::vector<LaunchpadAppItem> m_apps;
    InstalledCheck m_installed;
    std::map<std::string, bool> m_appsState;
    int m_currentIndex = 0;
    float m_reelX = 0;
    std::unique_ptr<LaunchpadAppElement> m_currentApp;
    std::unique_ptr<LaunchpadAppElement> m_to;
    std::optional<Transition> m_transition;
    int m_transitionDirection = -1;
    float m_reelStartX = 0;
    float m_vpDragStartX = 0;
    double m_dragStartTime = 0;
    float m_launchButtonAlpha = 0;
    float m_lastDelta = 0;
    bool m_initialized = false;
};

} // namespace Family::Launchpad
