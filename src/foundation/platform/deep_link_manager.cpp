/*
 * Passes links from two events, the platform's and the manual one, to the listeners in the order
 * they were added. The link that started the program takes a separate path: the owner calls
 * `HandleLaunchUrl` once the listeners are in place.
 */
#include "foundation/platform/deep_link_manager.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"

namespace com::brimlo::deeplink {

using namespace Engine;

DeepLinkManager::DeepLinkManager()
{
    const auto activate = [this](const std::string& url) { OnDeepLinkActivated(url); };
    m_platformLinks = Application::DeepLinkActivated().Subscribe(activate);
    m_manualLinks = ManualDeepLinkActivation().Subscribe(activate);
}

Event<const std::string&>& DeepLinkManager::ManualDeepLinkActivation()
{
    static Event<const std::string&> event;
    return event;
}

// A listener may add another or dispose the manager, so these walk over copies.
Task<> DeepLinkManager::HandleLaunchUrl() const
{
    if (Application::LaunchUrl().empty())
        co_return;
    // This copy lives across the wait below and shares ownership, so a listener stays alive until
    // its task ends, even if the manager lets go of it.
    const auto listeners = m_listeners;
    std::vector<Task<>> handling;
    handling.reserve(listeners.size());
    for (const auto& listener : listeners)
        handling.push_back(listener->OnLaunchWithDeepLink(Application::LaunchUrl()));
    co_await WhenAll(std::move(handling));
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) const
{
    for (const auto& listener : std::vector{m_listeners})
        Log::Guarded([&] { listener->OnDeepLinkActivated(url); });
}

// Links are cut off first, so none reaches a disposed listener. The list is emptied before the
// walk, so a second call disposes no listener again.
void DeepLinkManager::Dispose()
{
    m_platformLinks.Dispose();
    m_manualLinks.Dispose();
    for (const auto& listener : std::exchange(m_listeners, {}))
        listener->Dispose();
}

} // namespace com::brimlo::deeplink
