#pragma once

#include "foundation/storage/data_storage_manager_scriptable_proxy.h"

namespace Glimmerax::Algebra {

enum class ServiceLayer {
    Glimmerax, ///< The account host.
    Brimlo,    ///< The family host.
    Default    ///< No host.
};

/// Chooses the host for a program that starts in one of these scenes.
struct ServiceLayerSelection {
    bool IsSelected(const std::string& activeScene) const;

    std::vector<SceneContexts::SceneField> scenes;
    ServiceLayer serviceLayer = ServiceLayer::Default;
};

/// The game's composition root: binds everything that outlives the scenes. Its fields are its settings.
struct AppContextScriptableInstaller {
    /// What the game cannot know of its hosts, supplied by the program that has them.
    struct SuppliedHosts {
        /// Each binds its host's `IAppContextServiceLayer`, and what that needs.
        std::map<ServiceLayer, Engine::Container::Installer> layers;
        /// A living family manager makes the family host the configured one.
        std::function<bool()> isFamilyManagerAlive;
        /// Run first of all in a build whose product id holds "dev".
        Engine::Container::Installer bindDevelopmentBackend;
    };

    /// `activeScene` is the scene that the program starts in. Throws when the chosen host is not supplied.
    void InstallBindings(Engine::Container& container, const std::string& activeScene = {});

    /// The configured host; after the installation, the chosen one.
    ServiceLayer serviceLayer = ServiceLayer::Default;
    /// The first that is selected holds over everything else.
    std::vector<ServiceLayerSelection> serviceLayerSelections;
    AccountServices::Storage::DataStorageManager::Settings settings;
    /// When given, it stands for the storage manager for as long as that lives.
    std::shared_ptr<AccountServices::Storage::DataStorageManagerScriptableProxy> dataStorageManagerScriptableProxy;
    SuppliedHosts hosts;
};

} // namespace Glimmerax::Algebra
