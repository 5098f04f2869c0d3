#pragma once

#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "platform/headless/headless_session.h"

#include <gtest/gtest.h>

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

/// Runs the session until that scene is the active one, for so many seconds of game time at most, and then two frames
/// more, so that it has drawn itself; or says which scene is active still.
inline testing::AssertionResult Reaches(Platform::HeadlessSession& session, std::string_view scene, double seconds)
{
    if (!session.RunUntil([&] { return Engine::Scenes().Active().Name() == scene; }, seconds))
        return testing::AssertionFailure() << "still in " << Engine::Scenes().Active().Name() << ", not in " << scene;
    session.StepFrames(2);
    return testing::AssertionSuccess();
}

} // namespace Glimmerax::Testing
