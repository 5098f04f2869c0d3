/*
 * Sets up the scene that stands for one profile in play, with its store, its progression and a
 * global pointer to the current context. Loading the scene runs `InstallBindings`, which builds
 * the context from the `IProfile` already bound. From then on each loaded scene that names the
 * "Profile" contract as its parent is made active.
 */
#include "game/app/profile_context.h"

#include "engine/scenes/scene_manager.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/app/storage_utility.h"
#include "game/host/app_context_service_layer.h"
#include "game/levels/level_bundle_manager.h"
#include "game/progression/progression_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using AccountServices::Storage::DataStorageManager;
using AccountServices::Storage::DataStorageManagerAdderAndRemover;
using Brimlo::Profiles::IProfile;

namespace {

// Does not own the context: the constructor sets it and the destructor clears it.
ProfileContext* instance = nullptr;

void ActivateIfGameScene(Scene& scene, LoadSceneMode /*mode*/)
{
    // Other scenes are loaded too, the profile context among them. It offers the contract but does
    // not name it as a parent, so it never becomes active here.
    if (std::ranges::count(scene.Definition().parentContractNames, ProfileContext::Contract) > 0)
        Scenes().SetActive(scene);
}

} // namespace

SceneDefinition ProfileContext::Definition()
{
    return {.name = SceneNames::ProfileContext,
            .install = InstallBindings,
            .contractNames = {Contract},
            .hasLayout = false};
}

SceneDefinition ProfileContext::GameScene(std::string name, std::function<void(Scene&)> build)
{
    return {.name = std::move(name), .build = std::move(build), .parentContractNames = {Contract}};
}

ProfileContext* ProfileContext::Instance()
{
    return instance;
}

IAppContextServiceLayer& ProfileContext::AppContextService()
{
    // Throws instead of returning null, so callers may use the reference without a check but must
    // not ask before the application's context runs.
    if (!AppContextLayerHelper::implementation)
        throw InvalidOperationException{"The application's context is not running"};
    return *AppContextLayerHelper::implementation;
}

ProfileContext::ProfileContext(std::shared_ptr<IProfile> profile)
    : m_profile(std::move(profile)), m_sceneLoaded(Scenes().sceneLoaded.Subscribe(ActivateIfGameScene))
{
    instance = this;
}

ProfileContext::~ProfileContext()
{
    // A new context may be built before the old one is destroyed. The pointer then belongs to the
    // new one and must stay.
    if (instance == this)
        instance = nullptr;
}

void ProfileContext::InstallBindings(Container& container)
{
    // Throws or fails here, before anything is bound, if the loader of the scene has not supplied
    // the profile's binding.
    const auto profile = container.ResolveShared<IProfile>();
    container.BindInstance(std::make_shared<ProfileContext>(profile));

    // The store is handed to its two users only: whoever asks the container for one means the application's.
    const auto store =
        StorageUtility::CreateProfileStore(container.Resolve<Yarv::Persistence::ISerializor>(), profile->Id());
    // Both factories capture the same shared store, so the two objects work on the same records.
    // The objects themselves get a plain reference, so the factories have to outlive them.
    container.Bind<DataStorageManagerAdderAndRemover>([store](Container& services) {
        return std::make_unique<DataStorageManagerAdderAndRemover>(services.Resolve<DataStorageManager>(), *store);
    });
    container.Bind<ProgressionManager>([store](Container& services) {
        return std::make_unique<ProgressionManager>(*store, services.Resolve<Course>());
    });
    container.BindSingle<ProgressionLevelBundleUpdater, LevelBundleManager, ProgressionManager>();
}

} // namespace Glimmerax::Algebra
