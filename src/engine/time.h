#pragma once

#include <chrono>

namespace Glimmerax::Engine {

/// A moment in UTC.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

/// The source of all time in the program.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since some fixed moment; never goes back.
    virtual double Monotonic() const = 0;
    virtual Instant UtcNow() const = 0;
    /// What the device's local time is ahead of UTC.
    virtual std::chrono::seconds LocalOffset() const = 0;
};

/// Times are seconds since the program started. Game time stands still while the program is paused, and for a
/// component while its scene is held (`SceneManager::Hold`).
namespace Time {

inline constexpr float FixedStep = 0.02f;
inline constexpr int FramesPerSecond = 60;

/// Frame time: constant within one frame.
double Now();
/// Fixed-step time: advanced by `FixedStep` before each fixed step.
double FixedNow();
/// The length of the last frame or, inside a fixed step, of that step.
float Delta();
/// Unlike game time, this goes on during a pause.
double RealtimeSinceStartup();
long FrameCount();

Instant UtcNow();
std::chrono::seconds LocalOffset();

} // namespace Time
} // namespace Glimmerax::Engine
