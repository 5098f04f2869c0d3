#pragma once

#include "engine/container.h"
#include "engine/event.h"

#include <filesystem>
#include <string>

namespace Glimmerax::Engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

const char* NameOf(RuntimePlatform platform);

/// The running program as a whole.
namespace Application {

RuntimePlatform Platform();
bool IsMobile();
const std::string& Identifier();
const std::string& Version();
/// The folder for everything that the program writes.
const std::filesystem::path& PersistentDataPath();
/// The folder of the read-only resources.
const std::filesystem::path& DataPath();
/// The link that the program was started with; empty when there is none.
const std::string& LaunchUrl();

/// The outermost context of services.
Container& Services();
/// The scope for work that must outlive whoever starts it, such as work that unloads its own scene.
TaskScope& Tasks();

/// Ends the program after the current frame.
void Quit();

/// True when the window is minimised, false when it is back. No frames run in between.
Event<bool>& PauseChanged();
Event<bool>& FocusChanged();
/// Raised once, while all scenes and services are still there.
Event<>& Quitting();
/// A link that reaches the program while it runs.
Event<const std::string&>& DeepLinkActivated();

} // namespace Application
} // namespace Glimmerax::Engine
