#include "hosts/account/account_service_layer.h"

#include "engine/log.h"

namespace Hosts {

using namespace Engine;

void GlimmeraxAccountServiceLayer::GoToParentArea()
{
    const auto session = m_profileSessionManager.GetCurrent();
    if (!session) {
        Log::Warning("No profile plays: there is no session to leave");
        return;
    }
    // The quit command unloads this very scene; the session manager's scope carries the quit to its end.
    [[maybe_unused]] const auto quitting = m_profileSessionManager.Quit(session->Profile());
}

Task<> GlimmeraxAccountServiceLayer::RequestRateApp()
{
    throw NotImplementedException{"The account host has no rate-app dialog"};
}

Subscription GlimmeraxAccountServiceLayer::SetupLanguage(LanguageHandler action)
{
    action(std::nullopt);
    return {};
}

} // namespace Hosts
