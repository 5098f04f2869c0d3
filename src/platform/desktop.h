#pragma once

#include "engine/runtime.h"
#include "platform/display/qt_display.h"

namespace Glimmerax::Platform {

struct DesktopSettings {
    Engine::RuntimeSettings runtime;
    DisplaySettings display;
    bool fullscreen = false;
    /// The resource path of the window's icon.
    std::string icon;
};

/// Throws `InvalidOperationException` when there is no display to open a window on.
void RequireDisplay();
/// Makes this process's windows those of the desktop. Throws when there is no display.
void ConnectToDesktop();

/// Connects to the desktop, opens the window, starts the engine, calls `start` and runs frames until the program quits,
/// the window is closed or SIGTERM or SIGINT arrives. What `start` throws reaches the caller.
void RunOnDesktop(const DesktopSettings& settings, const std::function<void()>& start);

} // namespace Glimmerax::Platform
