/*
 * Shows web pages through Java plugins reached over the engine's Android bridge, and hands the
 * address to the device's own OpenUrl where the plugin is not used. The first browser remembers in
 * m_usingFullscreen how the last page was opened and drops its plugin calls unless that was in
 * fullscreen. The second keeps no such state and checks for the bridge before each call.
 */
#include "family/login/family_browsers.h"

#include "engine/log.h"
#include "family/service/url_parts.h"
#include "foundation/platform/android.h"

namespace Family::Browsers {

void AndroidBrowserWithGoogleSignIn::OpenURL(const std::string& url, bool autoClose, bool fullscreen)
{
    // Set before the plugin call, which reads it. After OpenURL with fullscreen false, a later
    // Dismiss does nothing, since the page was not opened by the plugin.
    m_usingFullscreen = fullscreen && Engine::Device().Android() != nullptr;
    if (m_usingFullscreen)
        CallPluginMethod("showWebView", {url, autoClose});
    else
        Engine::Device().OpenUrl(url);
}

void AndroidBrowserWithGoogleSignIn::Dismiss()
{
    CallPluginMethod("closeWebView");
}

void AndroidBrowserWithGoogleSignIn::ClearBrowsingData()
{
    CallPluginMethod("clearBrowsingData");
}

void AndroidBrowserWithGoogleSignIn::NotifyGoogleAuthToken(const std::string& token, const std::string& email)
{
    CallPluginMethod("notifyGoogleAuthToken", {token, email});
}

void AndroidBrowserWithGoogleSignIn::NotifyGoogleAuthError(const std::string& authError)
{
    Engine::Log::Info("AndroidBrowserWithGoogleSignIn NotifyGoogleAuthError:" + authError);
    CallPluginMethod("notifyGoogleAuthError", {authError});
}

void AndroidBrowserWithGoogleSignIn::EscapeKeyPressed()
{
    CallPluginMethod("escapeKeyPressed");
}

void AndroidBrowserWithGoogleSignIn::CallPluginMethod(const std::string& methodName,
                                                      const std::vector<Engine::AndroidValue>& arguments) const
{
    Engine::IAndroidBridge* android = Engine::Device().Android();
    if (!m_usingFullscreen || !android)
        return;
    const auto plugin = android->FindClass(PluginClass);
    // Set on the class before getInstance, and anew for each call, so the plugin works with the
    // activity that is current now.
    plugin->SetField("mainActivity", android->CurrentActivity());
    Engine::Log::Info("CallPluginMethod:" + methodName + "  --pluginClass:" + PluginClass);
    Glimmerax::Android::CallForObject(plugin, "getInstance")->Call(methodName, arguments);
}

// The fullscreen argument is ignored; the bridge alone decides between plugin and device.
void AndroidBrowserChromeCustomTabs::OpenURL(const std::string& url, bool autoClose, bool)
{
    // The address may carry an account's token for the page: the log gets it masked.
    Engine::Log::Info("AndroidBrowserChromeCustomTabs.OpenURL:" + UrlParts::Masked(url));
    if (!Engine::Device().Android()) {
        Engine::Device().OpenUrl(url);
        return;
    }
    CallPluginMethod("showWebView", {url, autoClose}, true);
}

void AndroidBrowserChromeCustomTabs::Dismiss()
{
    if (Engine::Device().Android())
        CallPluginMethod("closeWebView", {}, false);
}

// Callers must have checked that the bridge exists.
void AndroidBrowserChromeCustomTabs::CallPluginMethod(const std::string& methodName,
                                                      std::vector<Engine::AndroidValue> arguments,
                                                      bool withActivity) const
{
    Engine::IAndroidBridge* android = Engine::Device().Android();
    const auto instance = Glimmerax::Android::CallForObject(android->FindClass(PluginClass), "getInstance");
    // The activity goes in front, so showWebView receives activity, address and autoClose, while
    // closeWebView receives nothing.
    if (withActivity)
        arguments.insert(arguments.begin(), android->CurrentActivity());
    instance->Call(methodName, arguments);
}

} // namespace Family::Browsers
