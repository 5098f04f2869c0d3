/*
 * Answers questions about the build, the device and the link or intent that started the program.
 * The version and bundle getters read `BuildEnv`, where a null becomes an empty string but a key
 * that was not set still throws. A launch parameter is looked up in the link first, and in the
 * Android intent only if the link lacks it.
 */
#include "foundation/platform/app_info_utility.h"

#include "engine/log.h"
#include "engine/text.h"
#include "foundation/platform/android.h"
#include "foundation/platform/build_env.h"

namespace Glimmerax::Analytics::AppInfoUtility {

using namespace Engine;

namespace {

// The position is found in a lower-cased copy but used on the original link, so `ToLower` must not
// change the length.
std::size_t FindInLaunchUrl(const std::string& parameterName)
{
    return ToLower(Application::LaunchUrl()).find(ToLower(parameterName) + '=');
}

std::optional<std::string> ReadIntentExtra(IAndroidBridge& android, const std::string& name)
{
    const auto intent = Android::CallForObject(android.CurrentActivity(), "getIntent");
    if (!Android::Expect<bool>(intent->Call("hasExtra", {name}))) {
        Log::Info("ExtractLaunchParameter no " + name);
        return std::nullopt;
    }
    // `getString` gives null for an extra that is not a string, so this result is tested instead
    // of passed to `Expect`, which would throw.
    const AndroidValue extra = Android::CallForObject(intent, "getExtras")->Call("getString", {name});
    const auto* value = std::get_if<std::string>(&extra);
    Log::Info("ExtractLaunchParameter try getting extra " + name + " value:" + (value ? *value : ""));
    return value ? std::optional{*value} : std::nullopt;
}

} // namespace

std::string GetBundleId()
{
    return BuildEnv::Instance().GetPref("BUILD_BUNDLE_ID").value_or("");
}

std::string GetVersion()
{
    return BuildEnv::Instance().GetBuildVersion().value_or("");
}

std::string GetFullVersion()
{
    return BuildEnv::Instance().GetFullVersionNumber().value_or("");
}

std::string GetOperatingSystem()
{
    // Trimming removes the joining space when either part is empty.
    const DeviceInfo device = Device().Info();
    return std::string{Trim(device.operatingSystem + ' ' + device.operatingSystemVersion)};
}

std::string GetPlatformName(RuntimePlatform platform)
{
    switch (platform) {
    case RuntimePlatform::OSXPlayer: return "mac";
    case RuntimePlatform::WindowsPlayer: return "windows";
    case RuntimePlatform::IPhonePlayer: return "ios";
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::LinuxPlayer: return "linux";
    }
    throw NotSupportedException{std::to_string(static_cast<int>(platform)) +
                                " is not a platform supported by the AppUpdateService"};
}

bool IsLaunchParameterPresent(const std::string& parameterName)
{
    return FindInLaunchUrl(parameterName) != std::string::npos;
}

std::optional<std::string> ExtractLaunchParameter(const std::string& parameterName)
{
    if (IsLaunchParameterPresent(parameterName)) {
        const auto rest = Application::LaunchUrl().substr(FindInLaunchUrl(parameterName) + parameterName.size() + 1);
        return rest.substr(0, rest.find_first_of("=?&"));
    }
    IAndroidBridge* android = Device().Android();
    return android ? ReadIntentExtra(*android, parameterName) : std::nullopt;
}

} // namespace Glimmerax::Analytics::AppInfoUtility
