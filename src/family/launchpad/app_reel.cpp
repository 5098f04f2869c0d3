/*
 * Runs an endless reel of apps from one number, m_reelX: position p rests where m_reelX is -p
 * times Width(). Drags and transitions move that number, and Step derives the rest from it: which
 * neighbour must exist, when it becomes the current app, and how near the middle an element is.
 * Positions grow without bound either way and are wrapped only to pick an app. Elements animate
 * their own logos and report their alpha back for the launch button. Initalize must run before
 * apps are looked up or the reel is stepped.
 */
#include "family/launchpad/app_reel.h"

#include "engine/errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Family::Launchpad {

namespace {

/// The closeness to the middle above which a logo comes in, and below which it goes: the gap keeps it from flickering.
constexpr float RevealCloseness = 0.99f;
constexpr float HideCloseness = 0.94f;
/// The logo's height and scale when hidden, and what it gains when shown.
constexpr float HiddenLogoY = -220;
constexpr float LogoRise = 135;
constexpr float HiddenLogoScale = 0.25f;

int Modulo(int position, int count)
{
    // The remainder takes the sign of the position, so with five apps -1 stays -1 and must be
    // lifted to 4. The count must be positive.
    const int remainder = position % count;
    return remainder < 0 ? remainder + count : remainder;
}

} // namespace

LaunchpadAppElement::LaunchpadAppElement(const LaunchpadAppItem& app, int position, float x,
                                         std::function<void(const std::string&)> onLearnMore)
    : m_app(app), m_position(position), m_x(x), m_onLearnMore(std::move(onLearnMore))
{
    SetElementAlpha(0);
    SetLogoYPosition(0);
}

void LaunchpadAppElement::SetElementAlpha(float alpha)
{
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
    m_learnMoreAlpha = m_alpha;
}

void LaunchpadAppElement::SetLogoYPosition(float t)
{
    const float shown = std::clamp(t, 0.0f, 1.0f);
    m_logoY = LogoRise * shown + HiddenLogoY;
    m_logoScale = HiddenLogoScale + (1 - HiddenLogoScale) * shown;
}

void LaunchpadAppElement::Step(double now, float reelX, float reelWidth)
{
    m_startedThisFrame = false;
    // Closeness is 1 in the middle and 0 from one reel width away. With a width of 1000 the logo
    // comes in within 10 units and goes beyond 60.
    const float closeness = 1 - std::min(1.0f, std::abs(reelX + m_x) / reelWidth);
    if (m_logoShowing && closeness < HideCloseness)
        HideLogo(now);
    else if (!m_logoShowing && closeness > RevealCloseness)
        RevealLogo(now);
    if (m_animating && !m_startedThisFrame)
        AnimationStep(now);
}

void LaunchpadAppElement::RevealLogo(double now)
{
    KillAnimationRoutine();
    m_logoShowing = true;
    m_learnMoreInteractable = true;
    m_lastFrame = now;
    // Starts from the present alpha, so a logo caught at 0.4 while fading out rises from there
    // without a jump. m_lastFrame is reset first, or the idle time since the last animation would
    // count as one huge step.
    m_t = m_alpha;
    m_animating = true;
    m_startedThisFrame = true;
    AnimationStep(now);
}

void LaunchpadAppElement::HideLogo(double now)
{
    KillAnimationRoutine();
    m_logoShowing = false;
    // The button stops taking presses at once, while it is still fading out.
    m_learnMoreInteractable = false;
    m_lastFrame = now;
    m_t = m_alpha;
    m_animating = true;
    m_startedThisFrame = true;
    AnimationStep(now);
}

void LaunchpadAppElement::AnimationStep(double now)
{
    const auto step = static_cast<float>(now - m_lastFrame) / m_animationSeconds;
    // m_t may run a little past 0 or 1; the setters clamp it, and the end test below relies on its
    // reaching the limit.
    m_t += m_logoShowing ? step : -step;
    m_lastFrame = now;
    SetElementAlpha(m_t);
    if (onAnimate)
        onAnimate(m_alpha);
    SetLogoYPosition(m_t);
    if (m_logoShowing ? m_t >= 1 : m_t <= 0)
        m_animating = false;
}

void LaunchpadAppElement::OnLearnMoreClicked() const
{
    if (m_onLearnMore)
        m_onLearnMore(BundleId());
}

void LaunchpadAppReel::Initalize(std::vector<LaunchpadAppItem> apps, InstalledCheck installed)
{
    // An empty list would make the wrapping of positions divide by zero.
    if (apps.empty())
        throw Engine::ArgumentException{"The launchpad's reel needs at least one app"};
    m_apps = std::move(apps);
    m_installed = std::move(installed);
    FetchAppAccess();
    m_currentIndex = std::max(0, LaunchpadApps::IndexOfRunningApp(m_apps));
    m_currentApp = SpawnApp(m_currentIndex);
    m_initialized = true;
}

void LaunchpadAppReel::FetchAppAccess()
{
    m_appsState.clear();
    // Without an install check the apps count as not installed. The key is the platform identifier
    // that GetAppState looks up, not the string used for the check.
    for (const auto& app : m_apps)
        m_appsState[app.CurrentPlatformUri()] = m_installed && m_installed(app.AppInstalledComparisonString());
}

std::size_t LaunchpadAppReel::AppIndexAt(int position) const
{
    return static_cast<std::size_t>(Modulo(position, static_cast<int>(m_apps.size())));
}

const LaunchpadAppItem& LaunchpadAppReel::AppAt(int position) const
{
    return m_apps[AppIndexAt(position)];
}

std::unique_ptr<LaunchpadAppElement> LaunchpadAppReel::SpawnApp(int position)
{
    // The element is placed by its unwrapped position: with five apps, position 5 shows the first
    // app, five widths along. Its callbacks hold this reel's address, so the reel must not move
    // while its elements live.
    auto element =
        std::make_unique<LaunchpadAppElement>(AppAt(position), position, Width() * static_cast<float>(position),
                                              [this](const std::string& bundleId) { OnLearnMoreClicked(bundleId); });
    element->onAnimate = [this](float alpha) { SetLaunchButtonAlpha(alpha); };
    return element;
}

float LaunchpadAppReel::CalcOffset() const
{
    const float offset = (m_reelX + Width() * static_cast<float>(m_currentIndex)) / Width();
    return std::abs(offset) <= 2 * std::numeric_limits<float>::denorm_min() ? 0.0f : offset;
}

int LaunchpadAppReel::EvaluateClosestIndex() const
{
    return static_cast<int>(std::nearbyint(-m_reelX / Width()));
}

const LaunchpadAppItem& LaunchpadAppReel::GetClosestApp() const
{
    return AppAt(EvaluateClosestIndex());
}

bool LaunchpadAppReel::GetAppState(const std::string& bundleId) const
{
    const auto found = m_appsState.find(bundleId);
    if (found == m_appsState.end())
        throw Engine::KeyNotFoundException{"No app of the reel is " + bundleId};
    return found->second;
}

void LaunchpadAppReel::SetButtonAlpha(float alpha) const
{
    if (m_currentApp)
        m_currentApp->SetAlpha(alpha);
}

void LaunchpadAppReel::OnLearnMoreClicked(const std::string& bundleId) const
{
    if (OnLearnMore)
        OnLearnMore(bundleId);
}

void LaunchpadAppReel::Step(float delta, double now)
{
    // Kept even before initialization, because an arrow step or a release between frames uses it
    // for a transition's first step.
    m_lastDelta = delta;
    if (!m_initialized)
        return;
    const float offset = CalcOffset();
    const int side = offset >= 0 ? 1 : -1;
    // The reel has crossed its rest point, so the neighbour on the old side is dropped and the one
    // on the new side can be made.
    if (m_to && m_transitionDirection != side)
        m_to.reset();
    if (offset < 0 && !m_to) {
        m_to = SpawnApp(m_currentIndex + 1);
        m_transitionDirection = -1;
    } else if (offset > 0 && !m_to) {
        m_to = SpawnApp(m_currentIndex - 1);
        m_transitionDirection = 1;
    }
    // A full width away, the neighbour takes over. At index 2 an offset of -1 makes the index 3,
    // and the next offset is 0. The move leaves m_to empty, ready for a new neighbour.
    if (std::abs(offset) >= 1 && m_to) {
        m_currentIndex -= side;
        m_currentApp = std::move(m_to);
    }
    if (m_transition)
        TransitionStep(delta);
    for (auto* element : {m_currentApp.get(), m_to.get()})
        if (element)
            element->Step(now, m_reelX, m_reelWidth);
}

void LaunchpadAppReel::Left()
{
    if (!m_transition)
        StartTransition(-1, m_lastDelta);
}

void LaunchpadAppReel::Right()
{
    if (!m_transition)
        StartTransition(1, m_lastDelta);
}

void LaunchpadAppReel::StartTransition(int direction, float delta)
{
    // Here direction 1 leads to the next app, the opposite sign to m_transitionDirection. Time
    // starts at the share already covered, so an offset of 0.4 leaves about 0.18 of the 0.3
    // seconds.
    m_transition = Transition{
        .x0 = -Width() * static_cast<float>(m_currentIndex), .t = std::abs(CalcOffset()), .direction = direction};
    TransitionStep(delta);
}

void LaunchpadAppReel::TransitionStep(float delta)
{
    auto& transition = *m_transition;
    const auto direction = static_cast<float>(transition.direction);
    if (transition.t < 1) {
        transition.t += delta / TRANSITION_DURATION;
        m_reelX = transition.x0 + OutQuad(0, 1, transition.t) * Width() * -direction;
        return;
    }
    // The last call sets the end point outright, so easing leaves no remainder. The index follows
    // in a later Step, once the offset reaches a full width.
    m_reelX = transition.x0 - direction * Width();
    m_transition.reset();
}

void LaunchpadAppReel::OnDragStart(float pointerX, double now)
{
    m_reelStartX = m_reelX;
    m_dragStartTime = now;
    m_vpDragStartX = pointerX / m_screenWidth;
}

void LaunchpadAppReel::OnDrag(float pointerX)
{
    // Measured from the drag's start rather than added up, so errors don't gather. On a screen of
    // 2000 pixels and a reel of 1000 units, 200 pixels move it by 100 units.
    m_reelX = (pointerX / m_screenWidth - m_vpDragStartX) * m_rectWidth + m_reelStartX;
}

void LaunchpadAppReel::OnDragEnd(float pointerX, double now)
{
    const float moved = (pointerX / m_screenWidth - m_vpDragStartX) * m_rectWidth;
    if (now - m_dragStartTime < SWIPE_DURATION && std::abs(moved) > MIN_SWIPE_DISTANCE) {
        if (m_transitionDirection < 0)
            Right();
        else
            Left();
        return;
    }
    const float offset = CalcOffset();
    if (offset == 0 || std::isnan(offset) || m_transition)
        return;
    const int side = offset >= 0 ? 1 : -1;
    if (std::abs(offset) < 0.5f) {
        // A release that comes before the frame that made the neighbour makes it here.
        if (!m_to || m_transitionDirection != side) {
            m_to = SpawnApp(m_currentIndex - side);
            m_transitionDirection = side;
        }
        // Going back is run as a forward transition from the neighbour. At index 2 with offset
        // -0.3, the neighbour at 3 becomes current, the offset turns into 0.7, and the transition
        // covers the rest of the way back to 2. Direction, elements and index must change together
        // before StartTransition reads them, or Step would drop the app being returned to.
        m_transitionDirection = -side;
        std::swap(m_currentApp, m_to);
        m_currentIndex -= side;
        StartTransition(side, m_lastDelta);
    } else {
        // From half a width on, the reel goes on to the neighbour: an offset of -0.6 gives
        // direction 1, the next app.
        StartTransition(-side, m_lastDelta);
    }
}

} // namespace Family::Launchpad
