#pragma once

#include "engine/container.h"
#include "engine/event.h"
#include "engine/tasks/task.h"

namespace com::brimlo::deeplink {

namespace Engine = Glimmerax::Engine;

/// For a listener that cannot read a link which is meant for it.
using DeepLinkException = Engine::NamedException<"DeepLinkException">;

/// Hears every link, and decides for itself which are meant for it.
class IDeepLinkListener : public Engine::IDisposable {
public:
    virtual Engine::Task<> OnLaunchWithDeepLink(std::string url) = 0;
    virtual Engine::Task<> OnDeepLinkActivated(std::string url) = 0;
};

/// Hands the links with which the program is opened to its listeners. Every living manager gets every link.
class DeepLinkManager : public Engine::IDisposable {
public:
    DeepLinkManager();

    /// Raising this is as good as a link from the platform.
    static Engine::Event<const std::string&>& ManualDeepLinkActivation();

    void AddListener(std::shared_ptr<IDeepLinkListener> listener) { m_listeners.push_back(std::move(listener)); }
    /// Ends when all listeners are done with the link that the program was started with, and fails if one does.
    Engine::Task<> HandleLaunchUrl() const;
    /// Waits for no listener, and lets none stop another.
    void OnDeepLinkActivated(const std::string& url) const;
    /// Disposes the listeners too.
    void Dispose() override;

private:
    std::vector<std::shared_ptr<IDeepLinkListener>> m_listeners;
    Engine::Subscription m_platformLinks;
    Engine::Subscription m_manualLinks;
};

} // namespace com::brimlo::deeplink
