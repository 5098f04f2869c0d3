#pragma once

#include "engine/geometry.h"

#include <filesystem>

/// The screen that the current scene is laid out for, in pixels. When the window is resized the picture is scaled to
/// fit, and this size changes only with the next scene. The screen can turn: its sides are then swapped at the start
/// of the next frame, and the window shows it between bars, so that no turn waits for a window manager.
namespace Glimmerax::Engine::Screen {

/// The values are those that stored product settings use.
enum class Orientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    /// Also stands for any landscape when asked for.
    LandscapeLeft = 3,
    LandscapeRight = 4,
    /// Follows the way the window is held, among the allowed turns.
    AutoRotation = 5
};

/// The orientations into which an automatically turning screen may go.
struct AllowedRotations {
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool portrait = true;
    bool portraitUpsideDown = true;

    bool operator==(const AllowedRotations&) const = default;
};

int Width();
int Height();
Vector2 Size();
Rect Bounds();
/// The part of the screen that no notch or rounded corner hides.
Rect SafeArea();
/// Pixels to the inch; 0 when the device does not say.
float Dpi();

/// What the screen shows now: the orientation asked for once the screen has turned, or under automatic rotation the
/// way its sides lie.
Orientation CurrentOrientation();
/// The last orientation asked for; `AutoRotation` until anyone asks.
Orientation RequestedOrientation();
/// The screen turns at the start of the next frame when the request does not match its sides.
void RequestOrientation(Orientation orientation);
AllowedRotations Rotations();
void SetRotations(AllowedRotations rotations);

/// Writes what the player sees at the end of this frame to a PNG file.
void Capture(std::filesystem::path file);

} // namespace Glimmerax::Engine::Screen
