/*
 * Merges the platform's pause and focus events into sleep and resume calls to handlers. Both
 * events end in `SetSleeping`, which drops repeats, measures the time asleep and passes the change
 * on through `Tell`. Handlers are held as plain pointers, so they must be removed before they are
 * destroyed.
 */
#include "foundation/platform/application_event_manager.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"
#include "foundation/core/type_names.h"

#include <fmt/format.h>

namespace Glimmerax::ApplicationEvents {

using namespace Engine;

namespace {

/// "d.hh:mm:ss.fffffff", without the days and the fraction where they are zero.
std::string ToText(TimeSpan span)
{
    using namespace std::chrono;
    using Ticks = duration<long long, std::ratio<1, 10'000'000>>;
    // Rounding to whole ticks first keeps the parts exact: 90061.5 seconds become
    // "1.01:01:01.5000000", and 5 seconds "00:00:05".
    const auto total = round<Ticks>(span);
    const auto wholeDays = floor<days>(total);
    const hh_mm_ss time{total - wholeDays};

    std::string text = wholeDays.count() > 0 ? fmt::format("{}.", wholeDays.count()) : "";
    text += fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(), time.seconds().count());
    if (time.subseconds().count() > 0)
        text += fmt::format(".{:07}", time.subseconds().count());
    return text;
}

} // namespace

void ApplicationEventManager::Initialize()
{
    m_pause = Application::PauseChanged().Subscribe([this](bool paused) { SetSleeping(paused); });
    m_focus = Application::FocusChanged().Subscribe([this](bool focused) { SetSleeping(!focused); });
}

void ApplicationEventManager::Dispose()
{
    m_pause.Dispose();
    m_focus.Dispose();
}

// Takes out one entry at most, and does nothing for a handler that is not in the list.
void ApplicationEventManager::Remove(IApplicationResumeHandler& handler)
{
    const auto first = std::ranges::find(m_handlers, &handler);
    if (first != m_handlers.end())
        m_handlers.erase(first);
}

template <class Handler>
void ApplicationEventManager::Tell(const std::function<void(Handler&)>& call) const
{
    // A handler may remove itself or another.
    for (IApplicationEventHandler* candidate : std::vector{m_handlers}) {
        // Looking in the live list before touching the pointer matters, since a handler removed
        // during this round may already be destroyed. One added during the round waits for the
        // next.
        if (std::ranges::find(m_handlers, candidate) == m_handlers.end())
            continue;
        // The handler interfaces derive virtually from the base, so a static_cast could not go
        // down to them.
        if (auto* handler = dynamic_cast<Handler*>(candidate))
            call(*handler);
    }
}

void ApplicationEventManager::SetSleeping(bool sleeping)
{
    // `m_asleepSince` is both the state and the start time. When focus loss follows a pause, the
    // second event ends here and the first start time stays.
    if (sleeping == m_asleepSince.has_value())
        return;
    if (sleeping) {
        Log::Info("===> sleep");
        m_asleepSince = Time::RealtimeSinceStartup();
        Tell<IApplicationSleepHandler>(&IApplicationSleepHandler::OnApplicationSleep);
        return;
    }

    // The state is cleared before any handler hears of it. Asleep at 100.0 and awake at 107.5
    // gives 7.5 seconds.
    const TimeSpan inactivity{Time::RealtimeSinceStartup() - *std::exchange(m_asleepSince, std::nullopt)};
    Log::Info("===> resume " + ToText(inactivity) + " of inactivity");
    Tell<IApplicationResumeHandler>([&](IApplicationResumeHandler& handler) {
        Log::Info("===> resuming IApplicationResumeHandler " + Yarv::Core::ShortNameOf(typeid(handler)));
        handler.OnApplicationResume(inactivity);
    });
}

} // namespace Glimmerax::ApplicationEvents
