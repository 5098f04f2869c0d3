#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/family.h"

#include <functional>
#include <optional>

namespace Family {

class BrimloFamilyManager;

/// Runs an action once the network is reachable; until then it shows the no-connection popup with a retry button.
/// One chain of popups runs at a time, and a new one replaces it.
class InternetGate : public Engine::TaskScope {
public:
    explicit InternetGate(BrimloFamilyManager& manager) : m_manager(manager) {}
    ~InternetGate() { Dispose(); }

    /// At once when the network is reachable.
    void EnsureInternetReachable(std::function<void()> onInternetReachable, bool cancelable);
    /// A cancellable popup can be closed, and the action then never runs; the other retries whatever is answered.
    void ShowNoConnectionPopup(std::function<void()> onReconnected, bool cancelable);
    /// Ends the chain, and closes its popup.
    void Dispose() { m_stop.Cancel(); }

private:
    Engine::Task<> Chain(std::function<void()> onReconnected, bool cancelable, Engine::CancellationToken stop);

    BrimloFamilyManager& m_manager;
    Engine::CancellationTokenSource m_stop;
};

} // namespace Family
