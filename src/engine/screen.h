#pragma once

#include "engine/geometry.h"

#include <filesystem>

/// The screen that the current scene is laid out for, in pixels. When the window is resized the picture is scaled to
/// fit, and this size changes only with the next scene.
namespace Glimmerax::Engine::Screen {

int Width();
int Height();
Vector2 Size();
Rect Bounds();
/// The part of the screen that no notch or rounded corner hides.
Rect SafeArea();
/// Pixels to the inch; 0 when the device does not say.
float Dpi();

/// Writes what the player sees at the end of this frame to a PNG file.
void Capture(std::filesystem::path file);

} // namespace Glimmerax::Engine::Screen
