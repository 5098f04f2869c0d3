/*
 * Answers the game when no host is there: what needs a host throws, and the language is left
 * unchosen.
 */
#include "hosts/standalone/default_service_layer.h"

namespace Hosts {

using namespace Engine;

void DefaultServiceLayer::GoToParentArea()
{
    throw NotImplementedException{"There is no parent area without a host"};
}

Task<> DefaultServiceLayer::RequestRateApp()
{
    // This is no coroutine, so the exception leaves the call itself, before there is a task to
    // await.
    throw NotImplementedException{"There is no rate-app dialog without a host"};
}

Subscription DefaultServiceLayer::SetupLanguage(LanguageHandler action)
{
    action(std::nullopt);
    return {};
}

} // namespace Hosts
