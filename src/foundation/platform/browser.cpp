/*
 * Chooses for each page between the system's browser and the plugin's web view, and holds the one
 * browser that the program shares.
 */
#include "foundation/platform/browser.h"

#include "foundation/platform/android.h"

namespace Brimlo::Browser {

namespace {
std::shared_ptr<IBrowser> platformBrowser;
}

void AndroidBrowser::OpenURL(const std::string& url, bool autoClose, bool fullscreen)
{
    // Must be set before the call below, which checks it. It also makes later calls to dismiss or
    // clear do nothing after a page that went to the system's browser.
    m_usingFullscreen = fullscreen && Engine::Device().Android() != nullptr;
    if (m_usingFullscreen)
        CallPluginMethod("showWebView", {url, autoClose});
    else
        Engine::Device().OpenUrl(url);
}

void AndroidBrowser::CallPluginMethod(const std::string& methodName,
                                      const std::vector<Engine::AndroidValue>& arguments) const
{
    Engine::IAndroidBridge* android = Engine::Device().Android();
    if (!m_usingFullscreen || !android)
        return;
    const auto plugin = android->FindClass("yarv.backend.browser.AndroidEmbeddedBrowser");
    // The plugin gets the current activity anew before each call.
    plugin->SetField("mainActivity", android->CurrentActivity());
    Glimmerax::Android::CallForObject(plugin, "getInstance")->Call(methodName, arguments);
}

IBrowser& BrowserUtils::PlatformBrowser()
{
    if (!platformBrowser)
        platformBrowser = std::make_shared<AndroidBrowser>();
    return *platformBrowser;
}

// A reference from `PlatformBrowser` does not keep its browser alive, so fetch it again after this
// call.
void BrowserUtils::SetPlatformBrowser(std::shared_ptr<IBrowser> browser)
{
    platformBrowser = std::move(browser);
}

} // namespace Brimlo::Browser
