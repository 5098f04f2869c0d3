#pragma once

#include "foundation/platform/browser.h"

namespace Glimmerax::SignIn {

struct SystemBrowserSettings {
    /// A program and its first arguments, to which the address is added as the last one; run without a shell. Empty
    /// for the desktop's default browser.
    std::vector<std::string> command;
};

/// The user's own browser, where a sign-in page shows the address bar and any saved logins. The program can neither
/// close it nor clear it.
class SystemBrowser : public Brimlo::Browser::IBrowser {
public:
    explicit SystemBrowser(SystemBrowserSettings settings = {}) : m_settings(std::move(settings)) {}

    /// Opens http and https addresses only. Throws `SignInException` `BrowserUnavailable` when the browser command
    /// cannot be started, and `ArgumentException` for any other address.
    void OpenURL(const std::string& url, bool autoClose, bool fullscreen) override;
    void Dismiss() override {}
    void ClearBrowsingData() override {}

private:
    SystemBrowserSettings m_settings;
};

} // namespace Glimmerax::SignIn
