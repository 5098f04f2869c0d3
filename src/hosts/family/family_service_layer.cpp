#include "hosts/family/family_service_layer.h"

#include "engine/errors.h"
#include "engine/scenes/scene_manager.h"
#include "family/app/family_manager.h"
#include "foundation/scenes/scene_context_loader.h"
#include "game/scene_names.h"

namespace Hosts {

using namespace Engine;

void BrimloFamilyServiceLayer::GoToParentArea()
{
    auto* manager = Family::BrimloFamilyManager::Instance;
    if (!manager)
        throw InvalidOperationException{"The family host has not started"};
    manager->GoTroughParentGate(
        [] {
            Scenes().Active().Resolve<Glimmerax::SceneContexts::ISceneContextLoader>().LoadSceneAsync(
                Glimmerax::Algebra::SceneNames::About, LoadSceneMode::Single,
                Glimmerax::SceneContexts::SceneContextRelationship::Sibling);
        },
        {});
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
