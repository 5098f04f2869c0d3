#pragma once

#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Glimmerax::Testing {

/// The screen with controls of the scene object of that name, in whichever loaded scene it lies.
inline const Engine::ControlScreen& ScreenOf(std::string_view object)
{
    const auto found = Engine::Scenes().FindObject(object);
    if (!found)
        throw std::runtime_error{"No screen " + std::string{object} + " is loaded"};
    return *found->GetComponent<Engine::ControlScreen>();
}

/// Whether a screen of that name is loaded and shows.
inline bool Shows(std::string_view object)
{
    const auto found = Engine::Scenes().FindObject(object);
    return found && found->GetComponent<Engine::ControlScreen>()->Root().Visible();
}

} // namespace Glimmerax::Testing
