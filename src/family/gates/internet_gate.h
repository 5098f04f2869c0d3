#pragma once

#include "engine/event.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/family.h"

#include <functional>
#include <optional>

namespace Family {

class BrimloFamilyManager;

/// Runs an action once the network is reachable; until then it shows the no-connection popup with a retry button.
/// One chain of popups runs at a time, and a new one replaces it. A program that quits closes the popup, and asks
/// nothing more: the scenes are going, and a popup placed in one of them would never be torn down.
class InternetGate : public Engine::TaskScope {
public:
    explicit InternetGate(BrimloFamilyManager& manager);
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
    bool m_quitting = false;
    Engine::Subscription m_quit;
};

} // namespace Family
