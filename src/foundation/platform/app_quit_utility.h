#pragma once

#include "engine/application.h"

namespace Glimmerax::AppQuitUtility {

/// Ends the program after the current frame.
inline void Quit()
{
    Engine::Application::Quit();
}

} // namespace Glimmerax::AppQuitUtility
