/*
 * Switches the screen between portrait and landscape, one switch after another, and sorts screens
 * into phones and tablets. The public switches each build a settings value and hand it to
 * SetScreenOrientationSettings, which chains it behind the switch before it through m_last. Turn
 * then sets the allowed rotations, picks a definite target, requests it and waits until the
 * screen's width shows that the turn has happened. The device classification at the end keeps no
 * state and works from size and density alone.
 */
#include "family/orientation/screen_orientation_utility.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"

#include <fmt/format.h>

#include <cmath>

namespace Family {

using namespace Engine;
using enum ScreenOrientation;

namespace {

// Holds no state and passes each call to the engine's static Screen, so one instance can serve all
// users.
class EngineOrientedScreen : public IOrientedScreen {
public:
    Vector2 Size() const override { return Screen::Size(); }
    float Dpi() const override { return Screen::Dpi(); }
    ScreenOrientation Current() const override { return Screen::CurrentOrientation(); }
    ScreenOrientation Requested() const override { return Screen::RequestedOrientation(); }
    void Request(ScreenOrientation orientation) override { Screen::RequestOrientation(orientation); }
    Screen::AllowedRotations Rotations() const override { return Screen::Rotations(); }
    void SetRotations(Screen::AllowedRotations rotations) override { Screen::SetRotations(rotations); }
};

/// How close the screen's width must come to the side that the turn asks for.
constexpr float WidthTolerance = 0.001f;

} // namespace

// The local static is built at the first call and lives until the program ends, so a utility may
// keep the reference.
IOrientedScreen& EngineScreen()
{
    static EngineOrientedScreen screen;
    return screen;
}

// The screen is kept by reference and must outlive this object and its switches.
ScreenOrientationUtility::ScreenOrientationUtility(OrientationSettings product, IOrientedScreen& screen)
    : m_product(product), m_screen(screen)
{}

Task<> ScreenOrientationUtility::ForcePortrait()
{
    return SetScreenOrientationSettings(
        {.autorotateToPortrait = true, .autorotateToPortraitUpsideDown = true, .orientation = Portrait});
}

Task<> ScreenOrientationUtility::ForceLandscape()
{
    return SetScreenOrientationSettings(
        {.autorotateToLandscapeLeft = true, .autorotateToLandscapeRight = true, .orientation = LandscapeLeft});
}

// Keeps the orientation requested at the time of the call, even if an earlier switch is still
// under way and changes it later.
Task<> ScreenOrientationUtility::AllowAny()
{
    return SetScreenOrientationSettings({.autorotateToLandscapeLeft = true,
                                         .autorotateToLandscapeRight = true,
                                         .autorotateToPortrait = true,
                                         .autorotateToPortraitUpsideDown = true,
                                         .orientation = m_screen.Requested()});
}

Task<> ScreenOrientationUtility::RestoreProductOrientation()
{
    return SetScreenOrientationSettings(
        {.autorotateToLandscapeLeft = m_product.autorotateToLandscapeLeftAllowed,
         .autorotateToLandscapeRight = m_product.autorotateToLandscapeRightAllowed,
         .autorotateToPortrait = m_product.autorotateToPortraitAllowed,
         .autorotateToPortraitUpsideDown = m_product.autorotateToPortraitUpsideDownAllowed,
         .orientation = m_product.screenOrientation});
}

// The new switch takes over the previous task, and m_last then holds the new one for the next call
// to wait on. With ForcePortrait under way, ForceLandscape waits for it to end and then turns, so
// two turns never wait for opposite widths at once.
Task<> ScreenOrientationUtility::SetScreenOrientationSettings(ScreenOrientationSettings settings)
{
    auto previous = std::exchange(m_last, std::nullopt);
    m_last = Switch(std::move(previous), settings);
    return *m_last;
}

// Both parameters are taken by value because the coroutine uses them after its caller has
// returned.
Task<> ScreenOrientationUtility::Switch(std::optional<Task<>> previous, ScreenOrientationSettings settings)
{
    // The earlier switch has told its own caller how it ended.
    if (previous)
        co_await Settle(*previous);
    co_await Turn(settings);
}

Task<> ScreenOrientationUtility::Turn(ScreenOrientationSettings settings)
{
    // Set even when no turn follows, since a screen already in the right family may still need
    // other allowed rotations.
    m_screen.SetRotations({.landscapeLeft = settings.autorotateToLandscapeLeft,
                           .landscapeRight = settings.autorotateToLandscapeRight,
                           .portrait = settings.autorotateToPortrait,
                           .portraitUpsideDown = settings.autorotateToPortraitUpsideDown});
    const auto target = FirstAvailableNonAmbiguousOrientation(settings);
    // Only portrait against landscape counts: a screen at LandscapeRight stays there when the
    // target is LandscapeLeft, and nothing is requested.
    if (ScreenOrientationMatch(m_screen.Current(), target))
        co_return;
    const auto size = m_screen.Size();
    // On a 1080 by 1920 screen a portrait target waits for width 1080 and a landscape target for
    // 1920, whichever way the screen stands now.
    const float targetWidth = IsPortraitOrientation(target) ? std::min(size.x, size.y) : std::max(size.x, size.y);
    m_screen.Request(target);
    const CancellationTokenSource givenUp;
    const auto turned = co_await Settle(WithTimeout(
        WaitUntil([this, targetWidth] { return std::abs(targetWidth - m_screen.Size().x) < WidthTolerance; },
                  givenUp.Token()),
        TurnTimeLimit));
    // After the time limit this stops the width check, which uses this object, from running on;
    // after a finished turn there is nothing left to stop.
    givenUp.Cancel();
    if (!turned.error)
        co_return;
    // Only the timeout is absorbed, so the task can end normally with the screen not turned. A
    // cancellation or another error reaches the caller.
    try {
        std::rethrow_exception(turned.error);
    } catch (const TimeoutException&) {
        Log::Warning(fmt::format("The screen did not turn to {} within {} s; the next switch goes ahead",
                                 static_cast<int>(target), TurnTimeLimit));
    }
}

// Takes the requested orientation, not the current one, so AutoRotation is stored as such. A
// second call replaces the first snapshot.
void ScreenOrientationUtility::StoreOrientation()
{
    const auto rotations = m_screen.Rotations();
    m_stored = ScreenOrientationSettings{.autorotateToLandscapeLeft = rotations.landscapeLeft,
                                         .autorotateToLandscapeRight = rotations.landscapeRight,
                                         .autorotateToPortrait = rotations.portrait,
                                         .autorotateToPortraitUpsideDown = rotations.portraitUpsideDown,
                                         .orientation = m_screen.Requested()};
}

// Turns the settings into one definite orientation and never returns AutoRotation, which has no
// width to wait for. LandscapeLeft with only the right rotation allowed gives LandscapeRight;
// AutoRotation with only the portrait rotations allowed gives Portrait.
ScreenOrientation
ScreenOrientationUtility::FirstAvailableNonAmbiguousOrientation(const ScreenOrientationSettings& settings)
{
    const auto none = [] { return ArgumentException{"No screen rotation available."}; };
    switch (settings.orientation) {
    case LandscapeLeft:
        if (settings.autorotateToLandscapeLeft)
            return LandscapeLeft;
        if (settings.autorotateToLandscapeRight)
            return LandscapeRight;
        throw none();
    case AutoRotation:
        if (settings.autorotateToLandscapeLeft)
            return LandscapeLeft;
        if (settings.autorotateToLandscapeRight)
            return LandscapeRight;
        if (settings.autorotateToPortrait)
            return Portrait;
        if (settings.autorotateToPortraitUpsideDown)
            return PortraitUpsideDown;
        throw none();
    // Returned as it is, without a look at the allowed rotations.
    default: return settings.orientation;
    }
}

bool ScreenOrientationUtility::IsPortraitOrientation(ScreenOrientation orientation)
{
    return orientation == Portrait || orientation == PortraitUpsideDown;
}

bool ScreenOrientationUtility::IsLandscapeOrientation(ScreenOrientation orientation)
{
    return orientation == LandscapeLeft || orientation == LandscapeRight;
}

// AutoRotation belongs to neither family, so it matches nothing, not even itself.
bool ScreenOrientationUtility::ScreenOrientationMatch(ScreenOrientation a, ScreenOrientation b)
{
    return (IsPortraitOrientation(a) && IsPortraitOrientation(b)) ||
           (IsLandscapeOrientation(a) && IsLandscapeOrientation(b));
}

// A density of zero or less counts as unknown and is replaced by 160. So 480 by 640 pixels at
// density 0 make 3 by 4 inches, a diagonal of 5.
float ScreenOrientationUtility::DeviceDiagonalSizeInInches(Vector2 size, float dotsPerInch)
{
    constexpr float UntoldDensity = 160;
    const float dpi = dotsPerInch > 0 ? dotsPerInch : UntoldDensity;
    return std::hypot(size.x / dpi, size.y / dpi);
}

DeviceType ScreenOrientationUtility::GetDeviceType(Vector2 size, float dotsPerInch)
{
    constexpr float SmallestTabletDiagonal = 6.5f;
    constexpr int LongestTabletRatio = 2;
    const float shortSide = std::min(size.x, size.y);
    const float longSide = std::max(size.x, size.y);
    // An empty screen has no ratio: this avoids the division by zero below.
    if (shortSide <= 0)
        return DeviceType::Phone;
    // The cast cuts off the fraction, so any ratio from 2 up makes a phone, however large the
    // screen. 1200 by 1600 at 200 dpi has a diagonal of 10 inches and a ratio of 1.33, cut to 1,
    // and is a tablet; 1200 by 2400 is a phone. A diagonal of exactly 6.5 is a phone too.
    const int ratio = static_cast<int>(longSide / shortSide);
    return DeviceDiagonalSizeInInches(size, dotsPerInch) > SmallestTabletDiagonal && ratio < LongestTabletRatio
               ? DeviceType::Tablet
               : DeviceType::Phone;
}

// The casts are needed because brace initialisation refuses to narrow an int to a float.
DeviceType ClassifyScreen(int width, int height, float dotsPerInch)
{
    return ScreenOrientationUtility::GetDeviceType({static_cast<float>(width), static_cast<float>(height)},
                                                   dotsPerInch);
}

} // namespace Family
