/*
 * Puts each link through checks in a fixed order (address, parameters, earlier use, waiting
 * sign-in) and hands what is left to the `RedirectWait` set by `Serve`. Both platform callbacks go
 * through `Offer` and differ only in the arrival they report. The set of used links is kept across
 * `Serve` and `Dispose`.
 */
#include "foundation/signin/redirect_link_listener.h"

#include "engine/io/codecs.h"
#include "engine/log.h"

namespace Glimmerax::SignIn {

using namespace Engine;

void RedirectLinkListener::Serve(RedirectWait wait, std::string redirectUri)
{
    m_wait = std::move(wait);
    m_redirectUri = std::move(redirectUri);
}

Task<> RedirectLinkListener::OnLaunchWithDeepLink(std::string url)
{
    Offer(url, RedirectWait::Arrival::Replayed);
    return CompletedTask();
}

Task<> RedirectLinkListener::OnDeepLinkActivated(std::string url)
{
    Offer(url, RedirectWait::Arrival::Live);
    return CompletedTask();
}

void RedirectLinkListener::Dispose()
{
    m_wait.reset();
}

RedirectWait::Verdict RedirectLinkListener::Offer(const std::string& url, RedirectWait::Arrival arrival)
{
    if (!m_redirectUri.empty() && WithoutQuery(url) != WithoutQuery(m_redirectUri))
        return RedirectWait::Verdict::Ignored;
    const auto redirect = ReadRedirectQuery(QueryOf(url));
    if (!redirect)
        return RedirectWait::Verdict::Ignored;
    // The link is recorded before the wait is checked, so one that comes while no sign-in waits is
    // used up too; links turned away above are not recorded.
    if (!m_seen.insert(Codecs().Sha256(url)).second) {
        Log::Info("A sign-in redirect link that was used already was ignored");
        return RedirectWait::Verdict::Ignored;
    }
    if (!m_wait || m_wait->IsDone()) {
        Log::Info("A sign-in redirect link came while no sign-in waited");
        return RedirectWait::Verdict::Ignored;
    }
    // A copy, since whoever waits may let go of this listener as soon as the wait ends.
    const RedirectWait wait = *m_wait;
    return wait.Offer(*redirect, arrival);
}

} // namespace Glimmerax::SignIn
