#pragma once

#include "account/account.h"
#include "engine/container.h"
#include "foundation/signin/redirect_link_listener.h"

namespace Account::Backend::OAuth {

/// Hands the links that open the program, at its start or while it runs, to the sign-in's link listener, except
/// those that a list says never carry a code, such as the diagnostics link.
class DeepLinkListener : public com::brimlo::deeplink::IDeepLinkListener {
public:
    explicit DeepLinkListener(std::shared_ptr<Glimmerax::SignIn::RedirectLinkListener> links)
        : m_links(std::move(links))
    {}

    /// A link with neither a code nor an error, or on a list, is left alone.
    Glimmerax::SignIn::RedirectWait::Verdict URLOpened(const std::string& url,
                                                       Glimmerax::SignIn::RedirectWait::Arrival arrival);
    void IgnoreScheme(std::string scheme) { m_schemesToIgnore.push_back(std::move(scheme)); }
    void IgnoreUrl(std::string url) { m_urlsToIgnore.push_back(std::move(url)); }

    /// The decoded value of the query parameter of exactly that name; empty without one.
    static std::string GetParameterValueFromUrl(std::string_view url, std::string_view name);

    Engine::Task<> OnLaunchWithDeepLink(std::string url) override;
    Engine::Task<> OnDeepLinkActivated(std::string url) override;
    void Dispose() override { m_links->Dispose(); }

private:
    std::shared_ptr<Glimmerax::SignIn::RedirectLinkListener> m_links;
    std::vector<std::string> m_schemesToIgnore;
    std::vector<std::string> m_urlsToIgnore;
};

/// Brings the listener the link that the program was started with, once the context has started, and every link
/// that a second start forwards while it lives.
class DeepLinkReceiver : public Engine::IInitializable, public Engine::IDisposable {
public:
    explicit DeepLinkReceiver(std::shared_ptr<DeepLinkListener> listener) : m_listener(std::move(listener)) {}

    void Initialize() override;
    void Dispose() override { m_links.Dispose(); }

private:
    std::shared_ptr<DeepLinkListener> m_listener;
    com::brimlo::deeplink::DeepLinkManager m_links;
};

} // namespace Account::Backend::OAuth
