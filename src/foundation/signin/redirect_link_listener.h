#pragma once

#include "foundation/platform/deep_link_manager.h"
#include "foundation/signin/redirect_wait.h"

#include <set>

namespace Glimmerax::SignIn {

/// Takes the redirects that come back as links: on a phone, or to a desktop that the link started. Each link is used
/// once, so the link that the program was started with, which the platform may offer again and again, reaches one
/// sign-in at most, and only when it carries that sign-in's state.
class RedirectLinkListener : public com::brimlo::deeplink::IDeepLinkListener {
public:
    /// Links that begin with the redirect address, up to their query, go to the wait until it ends; an empty address
    /// takes every link. A later wait takes the place of an earlier one.
    void Serve(RedirectWait wait, std::string redirectUri);

    Engine::Task<> OnLaunchWithDeepLink(std::string url) override;
    Engine::Task<> OnDeepLinkActivated(std::string url) override;
    void Dispose() override;

    /// Gives the link to the waiting sign-in, if any, and says what became of it.
    RedirectWait::Verdict Offer(const std::string& url, RedirectWait::Arrival arrival);

private:
    std::optional<RedirectWait> m_wait;
    std::string m_redirectUri;
    /// The SHA-256 of each link seen, which keeps no code in memory.
    std::set<std::string> m_seen;
};

} // namespace Glimmerax::SignIn
