#pragma once

#include "engine/device.h"
#include "foundation/engine_names.h"

namespace Brimlo::Browser {

class IBrowser {
public:
    virtual ~IBrowser() = default;
    /// With `autoClose`, a view inside the program closes by itself when the flow ends.
    virtual void OpenURL(const std::string& url, bool autoClose, bool fullscreen) = 0;
    virtual void Dismiss() = 0;
    virtual void ClearBrowsingData() = 0;
};

/// Opens pages in the system's browser, which it can neither close nor clear, or full screen in the web view of an
/// Android plugin. Where there is no Android, every page goes to the system's browser.
class AndroidBrowser : public IBrowser {
public:
    void OpenURL(const std::string& url, bool autoClose, bool fullscreen) override;
    void Dismiss() override { CallPluginMethod("closeWebView"); }
    void ClearBrowsingData() override { CallPluginMethod("clearBrowsingData"); }

private:
    /// Does nothing unless the last page went to the web view.
    void CallPluginMethod(const std::string& methodName, const std::vector<Engine::AndroidValue>& arguments = {}) const;

    bool m_usingFullscreen = false;
};

namespace BrowserUtils {

/// The browser through which the whole program opens web pages.
IBrowser& PlatformBrowser();
/// Null brings a new `AndroidBrowser` back.
void SetPlatformBrowser(std::shared_ptr<IBrowser> browser);

} // namespace BrowserUtils
} // namespace Brimlo::Browser
