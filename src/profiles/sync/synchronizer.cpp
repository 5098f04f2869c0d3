/*
 * Holds the parts shared by all synchronisers: readable state names, a watch that polls for state
 * changes, and coloured log lines. StateStream hands the virtual State() to WatchState, so the
 * same polling serves single and composite synchronisers. Both DebugMessage forms build their text
 * here and write it through LogInColor.
 */
#include "profiles/sync/synchronizer.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"

#include <fmt/format.h>

namespace Brimlo::Synchronization {

using Engine::CancellationToken;
using Engine::Task;

namespace {

void LogInColor(Engine::Color color, const std::string& line)
{
    // Clamping keeps each channel within two hex digits. For example, 0.5 becomes 127.5, is
    // rounded to 128 and is written as 80.
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255); };
    Engine::Log::Info(fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", byte(color.r), byte(color.g),
                                  byte(color.b), byte(color.a), line));
}

} // namespace

std::string ToString(SynchronizationState state)
{
    switch (state) {
    case SynchronizationState::Faulted: return "Faulted";
    case SynchronizationState::None: return "None";
    case SynchronizationState::NonSynchronized: return "NonSynchronized";
    case SynchronizationState::Synchronized: return "Synchronized";
    }
    // Reached only by a number outside the enum, such as one made by a cast; it is shown as that
    // number.
    return std::to_string(static_cast<int>(state));
}

std::string SynchronizationException::GetMessage(SynchronizationState state)
{
    return "A problem occurred while synchronizing state " + ToString(state);
}

Task<> WatchState(Engine::TaskScope& /*scope*/, std::function<SynchronizationState()> current, StateReader reader,
                  CancellationToken cancellation)
{
    // The first state is only the baseline and is not reported. A change that is undone before the
    // next look goes unseen: Synchronized, NonSynchronized and Synchronized again within one frame
    // gives no call.
    for (auto seen = current();;) {
        co_await Engine::NextFrame(cancellation);
        if (const auto state = current(); state != seen)
            reader(seen = state);
    }
}

Task<> ISynchronizer<>::StateStream(StateReader reader, CancellationToken cancellation)
{
    return WatchState(*this, [this] { return State(); }, std::move(reader), std::move(cancellation));
}

namespace SynchronizerExtensions {

Task<SynchronizationState> Synchronize(ISynchronizer<>& synchronizer, CancellationToken cancellation)
{
    // The state is read at the moment of the call, so a faulted synchroniser is asked to start
    // from Faulted, which SynchronizerBase counts as a recovery attempt.
    return synchronizer.Synchronize(synchronizer.State(), std::move(cancellation));
}

void DebugMessage(const ISynchronizer<>& synchronizer, std::string_view method, std::string_view message,
                  Engine::Color color)
{
    LogInColor(color, fmt::format("{}.{}: {}", synchronizer.ToString(), method, message));
}

void DebugMessage(const ISynchronizer<>& synchronizer, int requestToken, std::string_view method,
                  std::string_view message, Engine::Color color)
{
    LogInColor(color, fmt::format("[{}] {}.{}: {}", requestToken, synchronizer.ToString(), method, message));
}

} // namespace SynchronizerExtensions
} // namespace Brimlo::Synchronization
