#include "hosts/family/family_service_layer.h"

#include "engine/errors.h"

namespace Hosts {

using namespace Engine;

void BrimloFamilyServiceLayer::GoToParentArea()
{
    throw NotSupportedException{"The family host's parents' area is not part of this program"};
}

Task<> BrimloFamilyServiceLayer::RequestRateApp()
{
    throw NotSupportedException{"The family host's rate-app dialog is not part of this program"};
}

Subscription BrimloFamilyServiceLayer::SetupLanguage(LanguageHandler action)
{
    action(std::nullopt);
    return {};
}

} // namespace Hosts
