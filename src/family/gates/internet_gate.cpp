/*
 * Holds an action back until the network is reachable, asking for a retry in a popup meanwhile.
 * With the network up the action runs at once; otherwise a coroutine shows the popup in a loop and
 * checks the network after an answer. Starting a chain cancels the one before it through the
 * shared stop source, and after a quit no new chain starts.
 */
#include "family/gates/internet_gate.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "family/app/family_manager.h"

namespace Family {

using namespace Engine;
using namespace Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension;

InternetGate::InternetGate(BrimloFamilyManager& manager) : m_manager(manager)
{
    if (auto* runtime = Runtime::TryCurrent())
        m_quit = runtime->quitting.Subscribe([this] {
            // Set before the cancel, so that a request made while the popup closes already finds
            // the program quitting.
            m_quitting = true;
            Dispose();
        });
}

void InternetGate::EnsureInternetReachable(std::function<void()> onInternetReachable, bool cancelable)
{
    if (m_manager.IsInternetReachable()) {
        if (onInternetReachable)
            onInternetReachable();
        return;
    }
    ShowNoConnectionPopup(std::move(onInternetReachable), cancelable);
}

void InternetGate::ShowNoConnectionPopup(std::function<void()> onReconnected, bool cancelable)
{
    Dispose();
    if (m_quitting)
        return;
    // The source above is cancelled by now, so the new chain needs a fresh one for its token.
    m_stop = {};
    // A chain that another one replaced ends cancelled, which is no failure. Nothing but the gate may hold it: one that
    // held itself until it ended would outlive a program that ends while its popup waits.
    [[maybe_unused]] const auto chain = Chain(std::move(onReconnected), cancelable, m_stop.Token());
}

Task<> InternetGate::Chain(std::function<void()> onReconnected, bool cancelable, CancellationToken stop)
{
    if (!m_manager.UserDialogManager)
        throw InvalidOperationException{"The family host has no dialogs"};
    auto& dialogs = *m_manager.UserDialogManager;
    const auto message = m_manager.LocalizeText("not_connected_to_internet").value_or("not_connected_to_internet");
    const auto retry = m_manager.LocalizeText("retry").value_or("retry");
    for (;;) {
        Log::Info("ShowNoConnectionPopup");
        const bool answer = co_await (cancelable ? RequestCancellableAlert(dialogs, message, retry, stop)
                                                 : RequestAlert(dialogs, message, retry, stop));
        // Declining a cancellable popup ends the chain here and drops the action. Without cancel
        // the answer is ignored, and the check below decides.
        if (cancelable && !answer)
            co_return;
        Log::Info("RetryConnecting");
        if (m_manager.IsInternetReachable())
            break;
    }
    if (onReconnected)
        onReconnected();
}

} // namespace Family
