#pragma once

#include "engine/geometry.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::GeometryUtility {

/// Whether the rectangle, grown by the margin, holds the point. Its right and bottom edges are outside.
constexpr bool RectContainsPnt(const Engine::Rect& rect, Engine::Vector2 point, float margin = 0)
{
    return rect.x - margin <= point.x && point.x < rect.x + rect.width + margin && rect.y - margin <= point.y &&
           point.y < rect.y + rect.height + margin;
}

/// The signed distance from a point to a rectangle along the worse axis, negative inside it.
constexpr float SquareDist(Engine::Vector2 point, const Engine::Rect& rect)
{
    return std::max(
        {rect.x - point.x, point.x - (rect.x + rect.width), rect.y - point.y, point.y - (rect.y + rect.height)});
}

/// The rectangle scaled about its centre.
constexpr Engine::Rect ZoomRect(const Engine::Rect& rect, float zoom)
{
    return {rect.x + (rect.width - rect.width * zoom) / 2, rect.y + (rect.height - rect.height * zoom) / 2,
            rect.width * zoom, rect.height * zoom};
}

} // namespace Glimmerax::Algebra::Core::GeometryUtility

namespace Glimmerax::Algebra::Core::MathUtility {

/// The value limited to the range from 0 to 1.
constexpr float AsPercent(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace Glimmerax::Algebra::Core::MathUtility
