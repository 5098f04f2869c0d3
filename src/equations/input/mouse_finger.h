#pragma once

#include "engine/geometry.h"

namespace Glimmerax::Algebra::Core {
class GUIElement;
}

/// Whether the player presses a button in this frame. Rectangles are device pixels from the top left.
/// On an iPhone any finger counts; elsewhere the primary pointer does.
namespace Glimmerax::Algebra::Core::MouseFinger {

bool TestButtonDown(const GUIElement& element);
bool TestButtonUp(const GUIElement& element);
bool TestButtonDown(const Engine::Rect& rect);
/// Where the press began does not matter.
bool TestButtonUp(const Engine::Rect& rect);
/// The pointer is held inside.
bool TestButton(const Engine::Rect& rect);

} // namespace Glimmerax::Algebra::Core::MouseFinger
