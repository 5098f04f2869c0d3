#pragma once

#include "engine/container.h"
#include "engine/event.h"

#include <chrono>

namespace Glimmerax::ApplicationEvents {

using TimeSpan = std::chrono::duration<double>;

class IApplicationEventHandler {
public:
    virtual ~IApplicationEventHandler() = default;
};

class IApplicationSleepHandler : public virtual IApplicationEventHandler {
public:
    virtual void OnApplicationSleep() = 0;
};

class IApplicationResumeHandler : public virtual IApplicationEventHandler {
public:
    virtual void OnApplicationResume(TimeSpan inactivity) = 0;
};

class IApplicationEventManager {
public:
    virtual ~IApplicationEventManager() = default;
    /// A handler that is added twice is called twice, and must be removed twice.
    virtual void Add(IApplicationResumeHandler& handler) = 0;
    virtual void Remove(IApplicationResumeHandler& handler) = 0;
};

/// Turns pause and focus into one state: the program sleeps from the first of pause and focus loss until the first of
/// their opposites.
class ApplicationEventManager : public IApplicationEventManager,
                                public Engine::IInitializable,
                                public Engine::IDisposable {
public:
    explicit ApplicationEventManager(std::vector<IApplicationEventHandler*> handlers = {})
        : m_handlers(std::move(handlers))
    {}

    void Initialize() override;
    void Dispose() override;
    void Add(IApplicationResumeHandler& handler) override { m_handlers.push_back(&handler); }
    void Remove(IApplicationResumeHandler& handler) override;

private:
    void SetSleeping(bool sleeping);
    template <class Handler>
    void Tell(const std::function<void(Handler&)>& call) const;

    std::vector<IApplicationEventHandler*> m_handlers;
    std::optional<double> m_asleepSince;
    Engine::Subscription m_pause;
    Engine::Subscription m_focus;
};

} // namespace Glimmerax::ApplicationEvents
