#pragma once

#include "engine/geometry.h"

#include <string_view>

namespace Glimmerax::Algebra::Core {
using Engine::Rect;
using Engine::Vector2;
} // namespace Glimmerax::Algebra::Core

/// The game is laid out on a reference screen of 1024×768 units, y downward, which is stretched over the device's.
/// These functions convert between the two. Device rectangles and points are in pixels from the top left.
namespace Glimmerax::Algebra::Core::GUIUtility {

inline constexpr Vector2 RefScreen{1024, 768};

/// The part of the device screen that shows the reference screen: all of it, at its present size.
Rect VisibleScreenFullScreen();
float AdaptScreenWidthFactor();
float AdaptScreenHeightFactor();
Vector2 GetZoomScreen();
/// The reference aspect over the device's: 0.75 on a 16:9 screen.
float GetScreenRefRatio();

/// Reference point to device point.
Vector2 AdaptToScreen(Vector2 point);
/// Device point to reference point.
Vector2 AdaptScreenToIpad(Vector2 point);
/// Reference rectangle to device rectangle, stretched.
Rect AdaptToScreenR(const Rect& rect);
/// The same keeping its shape: as high as the stretched rectangle, and centred in it.
Rect AdaptToScreenResolutionBasedOnHeight(const Rect& rect);
/// The same keeping its shape: as wide as the stretched rectangle, and centred in it. Cards are drawn so.
Rect AdaptToScreenResolutionBasedOnWidth(const Rect& rect);
/// Scales a reference rectangle by the screen ratio; with `center`, about the screen's vertical centre line.
Rect ResizeRectToKeepRatio(bool center, const Rect& rect);
/// The largest rectangle of that aspect centred in one of the given size at the origin.
Rect CenterToScreenKeepRatio(const Rect& rect, float ratio);
/// Turns a device rectangle measured from the bottom into one measured from the top, half as tall again.
Rect ExpandRectAtBottom(const Rect& rect);

// Labels in the canvas's current style. Each returns the text's size; all values are device pixels.
Vector2 MeasureString(std::string_view text);
Vector2 DrawTextCentered(std::string_view text);
Vector2 DrawTextXCentered(std::string_view text, float y);
Vector2 DrawTextBottomRight(std::string_view text);

} // namespace Glimmerax::Algebra::Core::GUIUtility
