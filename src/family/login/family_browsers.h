#pragma once

#include "engine/device.h"
#include "family/family.h"
#include "foundation/platform/browser.h"

namespace Family::Browsers {

/// A browser whose page can sign in with an identity provider through the program, which hands back the provider's
/// answer. It has no desktop form.
class IBrowserWithGoogleSignIn {
public:
    virtual ~IBrowserWithGoogleSignIn() = default;
    virtual void NotifyGoogleAuthToken(const std::string& token, const std::string& email) = 0;
    virtual void NotifyGoogleAuthError(const std::string& authError) = 0;
};

/// A web page shown in a dialog of its own.
class IBrowserDialog {
public:
    virtual ~IBrowserDialog() = default;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Dismiss() = 0;
    virtual void ClearBrowsingData() = 0;
};

/// The family host's browser on Android: full screen in the web view of its plugin, which can relay an identity
/// provider's sign-in, or else the system's browser. Without Android every page goes to the desktop's browser.
class AndroidBrowserWithGoogleSignIn : public Brimlo::Browser::IBrowser, public IBrowserWithGoogleSignIn {
public:
    static constexpr const char* PluginClass = "com.brimlo.brimlofamily.browser.AndroidBrowserWithGoogleSignIn";

    void OpenURL(const std::string& url, bool autoClose, bool fullscreen) override;
    /// These do nothing unless the last page went to the web view.
    void Dismiss() override;
    void ClearBrowsingData() override;
    void NotifyGoogleAuthToken(const std::string& token, const std::string& email) override;
    void NotifyGoogleAuthError(const std::string& authError) override;
    /// The back key, for the web view.
    void EscapeKeyPressed();

    bool UsingFullscreen() const { return m_usingFullscreen; }

private:
    void CallPluginMethod(const std::string& methodName, const std::vector<Engine::AndroidValue>& arguments = {}) const;

    bool m_usingFullscreen = false;
};

/// Pages in a custom tab of the system's browser on Android.
class AndroidBrowserChromeCustomTabs : public Brimlo::Browser::IBrowser {
public:
    static constexpr const char* PluginClass = "com.brimlo.brimlofamily.browser.AndroidChromeCustomTabs";

    void OpenURL(const std::string& url, bool autoClose, bool fullscreen) override;
    void Dismiss() override;
    void ClearBrowsingData() override {}

private:
    void CallPluginMethod(const std::string& methodName, std::vector<Engine::AndroidValue> arguments,
                          bool withActivity) const;
};

/// The iOS forms, which this program has no plugin for: every operation does nothing.
class IOSBrowserWithGoogleSignIn : public Brimlo::Browser::IBrowser, public IBrowserWithGoogleSignIn {
public:
    void OpenURL(const std::string&, bool, bool) override {}
    void Dismiss() override {}
    void ClearBrowsingData() override {}
    void NotifyGoogleAuthToken(const std::string&, const std::string&) override {}
    void NotifyGoogleAuthError(const std::string&) override {}
};

class IOSBrowserDialog : public IBrowserDialog {
public:
    void OpenURL(const std::string&) override {}
    void Dismiss() override {}
    void ClearBrowsingData() override {}
};

} // namespace Family::Browsers
