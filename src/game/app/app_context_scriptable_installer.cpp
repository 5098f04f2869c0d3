/*
 * Binds the game's long-lived services into one container. The order is the migration, the
 * development backend, storage, the host layer, the optional proxy, the game's services and last
 * the statistics. The host is settled in stages, each of which can override the one before: the
 * configured value, a living family manager, the scene that the program starts in. Most services
 * are bound by naming their type and the types they are built from, and a factory is used where
 * that is not enough.
 */
#include "game/app/app_context_scriptable_installer.h"

#include "engine/text.h"
#include "equations/notation/equation_card_bank.h"
#include "foundation/platform/build_env.h"
#include "game/app/app_status_manager.h"
#include "game/app/storage_utility.h"
#include "game/audio/audio_manager.h"
#include "game/developer/debug_manager.h"
#include "game/host/app_context_service_layer.h"
#include "game/levels/chapter_bank.h"
#include "game/levels/level_bank.h"
#include "game/levels/level_bundle_manager.h"
#include "game/menus/current_islands.h"
#include "game/migration/player_pref_to_file_migrator.h"
#include "game/progression/progression_manager.h"
#include "game/statistics/analytics_manager.h"
#include "game/statistics/gaming_stats_manager.h"
#include "game/texts/font_manager.h"
#include "game/texts/text_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace AccountServices::Storage;
using namespace Yarv::Persistence;

namespace {

/// Points the proxy at the manager while the container lives.
class ProxyConnection : public IInitializable, public ILateDisposable {
public:
    ProxyConnection(DataStorageManagerScriptableProxy& proxy, DataStorageManager& manager)
        : m_proxy(proxy), m_manager(manager)
    {}

    void Initialize() override { m_proxy.SetImplementation(&m_manager); }
    // The installer shares ownership of the proxy, which may therefore outlive the container;
    // clearing the pointer keeps it from leading to a manager that is gone.
    void LateDispose() override { m_proxy.SetImplementation(nullptr); }

private:
    DataStorageManagerScriptableProxy& m_proxy;
    DataStorageManager& m_manager;
};

bool IsDevelopmentBuild()
{
    // The match ignores case and finds "dev" anywhere in the id, so "MathDev" counts. A build
    // without a product id does not count as a development build.
    return ToLower(BuildEnv::Instance().GetBuildProductId().value_or("")).find("dev") != std::string::npos;
}

void InstallStorage(Container& container, const DataStorageManager::Settings& settings)
{
    const auto serializer = std::make_shared<JsonUtilitySerializor>();
    container.BindInstance(serializer).As<ISerializor>();
    // The app store is made with the same serializer that the container hands out, so both use one
    // format.
    container.BindInstance(StorageUtility::CreateAppStore(*serializer)).As<IDataStorage>();
    DataStorageManagerInstaller::Install(container, settings);
}

void InstallHostLayer(Container& container, ServiceLayer layer,
                      const AppContextScriptableInstaller::SuppliedHosts& hosts)
{
    const auto host = hosts.layers.find(layer);
    // A host that was not supplied is reported here, during the installation, rather than when
    // some service first asks for the layer. `Default` needs an entry in the map as well.
    if (host == hosts.layers.end())
        throw ArgumentOutOfRangeException{fmt::format("This program has no host number {}", static_cast<int>(layer))};
    host->second(container);
    // Relies on the host's installer just run to have bound the `IAppContextServiceLayer` that is
    // named here.
    container.BindSingle<AppContextServiceLayerLifecycle, IAppContextServiceLayer>();
}

void InstallGameServices(Container& container)
{
    container.BindSingle<Core::MouseController>();
    container.BindSingle<AudioManager>();
    // The types after the first are what the service is built from. They may be bound further
    // down, as `AppStatusManager` is here, so nothing may be resolved before the installation is
    // complete. `NonLazy` has the service made without anyone asking for it.
    container.BindSingle<TextManager, AppStatusManager>().NonLazy();
    container.BindSingle<FontManager, TextManager>();
    container.BindSingle<AppStatusManager, IFullDataStorage, AudioManager, IAppContextServiceLayer>();
    container.BindSingle<LevelBank, LevelBundleManager, Core::EquationCardBank>();
    container.BindSingle<Core::EquationCardBank>();
    container.BindSingle<ChapterBank, LevelBundleManager>();
    container.BindSingle<DebugManager, AudioManager, LevelBank, Core::MouseController>();
    container.BindSingle<ChapterManager, ChapterBank>();
    container.BindSingle<LevelBundleManager>();
    // The levels' ids, which each profile's progression holds to: the level files do not change while the game runs,
    // so they are read once, and not again as each profile comes in.
    container.Bind<Course>([](Container&) { return std::make_unique<Course>(ReadCourse()); });
    container.BindSingle<CurrentIslands>();
    container
        .Bind<Core::Rules::GameServices>([](Container& services) {
            // Gets bare pointers to services that belong to the container, and so must not be used
            // after it is gone.
            return std::make_unique<Core::Rules::GameServices>(
                &services.Resolve<AudioManager>(), &services.Resolve<FontManager>(), &services.Resolve<DebugManager>());
        })
        .NonLazy();
}

/// Metrics go to every `IStatisticService` that is bound. As shipped there is none.
void InstallStatisticsService(Container& container)
{
    // The services are collected when the composite is made, not at this call, so those bound by
    // other installers are found too. With none bound the list is empty, and `GamingStatsManager`
    // still gets its composite.
    container.Bind<CompositeStatisticsService>([](Container& services) {
        return std::make_unique<CompositeStatisticsService>(services.ResolveAll<IStatisticService>());
    });
    container.BindSingle<GamingStatsManager, CompositeStatisticsService, AppStatusManager, LevelBundleManager>();
    container.BindSingle<AnalyticsManager, GamingStatsManager>();
}

} // namespace

bool ServiceLayerSelection::IsSelected(const std::string& activeScene) const
{
    // Compares by scene name alone. An entry without scenes is never selected.
    return std::ranges::count(scenes, activeScene, &SceneContexts::SceneField::sceneName) > 0;
}

void AppContextScriptableInstaller::InstallBindings(Container& container, const std::string& activeScene)
{
    // Comes before `InstallStorage` creates the app store, so that the store is not opened ahead
    // of the migration.
    PlayerPrefToFileMigrator{}.TryMigrate();

    // The function may be left empty, and calling an empty `std::function` throws, hence the test
    // before the call.
    if (hosts.isFamilyManagerAlive && hosts.isFamilyManagerAlive())
        serviceLayer = ServiceLayer::Brimlo;
    if (IsDevelopmentBuild() && hosts.bindDevelopmentBackend)
        hosts.bindDevelopmentBackend(container);
    InstallStorage(container, settings);

    // The first matching entry wins, even over a living family manager: with `Default` configured,
    // the manager makes it `Brimlo`, and an entry for the starting scene with `Glimmerax` then
    // makes it `Glimmerax`. The result stays in the field, so another installation from the same
    // object would begin with it.
    const auto selection =
        std::ranges::find_if(serviceLayerSelections, [&](const auto& entry) { return entry.IsSelected(activeScene); });
    if (selection != serviceLayerSelections.end())
        serviceLayer = selection->serviceLayer;
    InstallHostLayer(container, serviceLayer, hosts);

    if (dataStorageManagerScriptableProxy) {
        container.BindInstance(dataStorageManagerScriptableProxy);
        // The connection is built from the proxy bound above and the manager bound by
        // `InstallStorage`.
        container.BindSingle<ProxyConnection, DataStorageManagerScriptableProxy, DataStorageManager>();
    }
    InstallGameServices(container);
    InstallStatisticsService(container);
}

} // namespace Glimmerax::Algebra
