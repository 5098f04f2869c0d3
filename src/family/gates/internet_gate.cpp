#include "family/gates/internet_gate.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "family/app/family_manager.h"

namespace Family {

using namespace Engine;
using namespace Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension;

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
    m_stop = {};
    const auto chain = Chain(std::move(onReconnected), cancelable, m_stop.Token());
    // A chain that another one replaced ends cancelled, which is no failure.
    chain.OnDone([chain] { chain.Error(); });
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
