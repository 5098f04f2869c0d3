#include "account/signin/deep_link_listener.h"

#include "engine/log.h"
#include "foundation/signin/redirect.h"

#include <algorithm>

namespace Account::Backend::OAuth {

using Glimmerax::SignIn::RedirectWait;
namespace SignInKit = Glimmerax::SignIn;

namespace {

/// The scheme in lower case, as an address parser gives it; empty when the link has none.
std::string SchemeOf(std::string_view url)
{
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme{url.substr(0, colon)};
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::ranges::find(list, value) != list.end();
}

} // namespace

std::string DeepLinkListener::GetParameterValueFromUrl(std::string_view url, std::string_view name)
{
    for (const auto& [key, value] : SignInKit::ParseQuery(SignInKit::QueryOf(url)))
        if (key == name)
            return value;
    return {};
}

RedirectWait::Verdict DeepLinkListener::URLOpened(const std::string& url, RedirectWait::Arrival arrival)
{
    if (GetParameterValueFromUrl(url, "code").empty() && GetParameterValueFromUrl(url, "error").empty())
        return RedirectWait::Verdict::Ignored;
    // The query may hold a code, so only the address before it is logged.
    const std::string address{SignInKit::WithoutQuery(url)};
    if (Contains(m_urlsToIgnore, url)) {
        Engine::Log::Info("DeepLinkListener.URLOpened ignoring url: " + address);
        return RedirectWait::Verdict::Ignored;
    }
    if (const auto scheme = SchemeOf(url); Contains(m_schemesToIgnore, scheme)) {
        Engine::Log::Info("DeepLinkListener.URLOpened ignoring uri.Scheme: " + scheme);
        return RedirectWait::Verdict::Ignored;
    }
    Engine::Log::Info("DeepLinkListener.URLOpened: a redirect came to " + address);
    return m_links->Offer(url, arrival);
}

Engine::Task<> DeepLinkListener::OnLaunchWithDeepLink(std::string url)
{
    URLOpened(url, RedirectWait::Arrival::Replayed);
    return Engine::CompletedTask();
}

Engine::Task<> DeepLinkListener::OnDeepLinkActivated(std::string url)
{
    URLOpened(url, RedirectWait::Arrival::Live);
    return Engine::CompletedTask();
}

void DeepLinkReceiver::Initialize()
{
    m_links.AddListener(m_listener);
    // Nobody waits for it: the listener takes a launch link at once, and a failure is logged.
    m_links.HandleLaunchUrl();
}

} // namespace Account::Backend::OAuth
