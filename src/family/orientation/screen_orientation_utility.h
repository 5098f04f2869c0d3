#pragma once

#include "engine/screen.h"
#include "engine/tasks/task.h"
#include "family/settings/device_type.h"
#include "family/settings/product_settings.h"

#include <optional>

namespace Family {

/// The screen as the orientation switches see it: the engine's own turning screen, or a stand-in.
class IOrientedScreen {
public:
    virtual ~IOrientedScreen() = default;
    virtual Engine::Vector2 Size() const = 0;
    /// Pixels to the inch; 0 when the device does not say.
    virtual float Dpi() const = 0;
    virtual ScreenOrientation Current() const = 0;
    virtual ScreenOrientation Requested() const = 0;
    virtual void Request(ScreenOrientation orientation) = 0;
    virtual Engine::Screen::AllowedRotations Rotations() const = 0;
    virtual void SetRotations(Engine::Screen::AllowedRotations rotations) = 0;
};

/// The engine's screen.
IOrientedScreen& EngineScreen();

/// The one place that turns the family host's screen. Switches run one after the other in the order they were asked
/// for; each ends once the screen really has the asked sides, or after a time limit, so that a screen that never
/// turns holds up no later switch. It also tells a phone from a tablet, which chooses the layouts of its screens.
class ScreenOrientationUtility : public Engine::TaskScope {
public:
    struct ScreenOrientationSettings {
        bool autorotateToLandscapeLeft = false;
        bool autorotateToLandscapeRight = false;
        bool autorotateToPortrait = false;
        bool autorotateToPortraitUpsideDown = false;
        ScreenOrientation orientation = ScreenOrientation::Unknown;

        bool operator==(const ScreenOrientationSettings&) const = default;
    };

    /// In seconds of game time: a real screen turns within a few frames.
    static constexpr double TurnTimeLimit = 2;

    explicit ScreenOrientationUtility(OrientationSettings product, IOrientedScreen& screen = EngineScreen());
    ~ScreenOrientationUtility() { EndTasks(); }

    Engine::Task<> ForcePortrait();
    Engine::Task<> ForceLandscape();
    /// Widens the turns to all four and keeps the orientation that the screen is set to.
    Engine::Task<> AllowAny();
    Engine::Task<> RestoreProductOrientation();
    /// Fails with `ArgumentException` "No screen rotation available." when the settings leave nothing to turn to.
    Engine::Task<> SetScreenOrientationSettings(ScreenOrientationSettings settings);

    /// Keeps the screen's turns and orientation as they are now.
    void StoreOrientation();
    const std::optional<ScreenOrientationSettings>& StoredOrientation() const { return m_stored; }

    static ScreenOrientation FirstAvailableNonAmbiguousOrientation(const ScreenOrientationSettings& settings);
    /// Both portrait or both landscape; an unknown or automatic value matches nothing.
    static bool ScreenOrientationMatch(ScreenOrientation a, ScreenOrientation b);
    static bool IsPortraitOrientation(ScreenOrientation orientation);
    static bool IsLandscapeOrientation(ScreenOrientation orientation);
    /// A screen that tells no density counts as one of 160 dots per inch.
    static float DeviceDiagonalSizeInInches(Engine::Vector2 size, float dotsPerInch);
    /// A tablet's diagonal exceeds 6.5 inches and its long side is less than twice its short one.
    static DeviceType GetDeviceType(Engine::Vector2 size, float dotsPerInch);

    float DeviceDiagonalSizeInInches() const { return DeviceDiagonalSizeInInches(m_screen.Size(), m_screen.Dpi()); }
    DeviceType GetDeviceType() const { return GetDeviceType(m_screen.Size(), m_screen.Dpi()); }
    bool IsTablet() const { return GetDeviceType() == DeviceType::Tablet; }
    bool IsPhone() const { return GetDeviceType() == DeviceType::Phone; }

private:
    Engine::Task<> Switch(std::optional<Engine::Task<>> previous, ScreenOrientationSettings settings);
    Engine::Task<> Turn(ScreenOrientationSettings settings);

    OrientationSettings m_product;
    IOrientedScreen& m_screen;
    /// The last switch asked for, which the next one waits for.
    std::optional<Engine::Task<>> m_last;
    std::optional<ScreenOrientationSettings> m_stored;
};

} // namespace Family
