#pragma once

#include "engine/application.h"

#include <optional>

/// Facts about the running program.
namespace Glimmerax::Analytics::AppInfoUtility {

#ifdef NDEBUG
inline constexpr bool IsDebugBuild = false;
#else
inline constexpr bool IsDebugBuild = true;
#endif

/// These are empty where the build has a null.
std::string GetBundleId();
std::string GetVersion();
std::string GetFullVersion();

/// Its name and version.
std::string GetOperatingSystem();
/// "linux", "windows", "mac", "android" or "ios".
std::string GetPlatformName(Engine::RuntimePlatform platform = Engine::Application::Platform());

/// Whether the launch link holds the name and "=", anywhere and in any case.
bool IsLaunchParameterPresent(const std::string& parameterName);
/// What follows that in the link, undecoded; else, on Android, the launch intent's extra of that name.
std::optional<std::string> ExtractLaunchParameter(const std::string& parameterName);

} // namespace Glimmerax::Analytics::AppInfoUtility
