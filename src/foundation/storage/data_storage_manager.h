#pragma once

#include "engine/container.h"
#include "foundation/scenes/scene_field.h"
#include "foundation/storage/data_storage.h"

#include <chrono>
#include <map>

namespace Glimmerax::AccountServices::Storage {

using Yarv::Persistence::IFullDataStorage;
using DataStorageEvent = Engine::Event<const std::string& /*id*/, IFullDataStorage&>;
/// A store's file is there but cannot be read, even on a second try. It is left as it is.
using UnreadableSaveException = Engine::NamedException<"UnreadableSaveException", Engine::IOException>;

/// Knows which stores have changed, and writes them. An id that is not registered is ignored.
class IDataStorageManager {
public:
    virtual ~IDataStorageManager() = default;
    /// A disabled store is left out of every save, but its changes are remembered.
    virtual void SetEnabled(const std::string& id, bool enabled) = 0;
    virtual void SetDirty(const std::string& id, bool dirty) = 0;
    /// Has every changed, enabled store saved in the background. A store counts as saved from then on, unless it
    /// fails: that is logged in a later frame, and the store is changed again.
    virtual void PersistChanges() = 0;
    virtual IFullDataStorage* Get(const std::string& id) const = 0;

    DataStorageEvent onDataModelChanged;
    /// Raised once a store's file has been written.
    DataStorageEvent onDataModelPersisted;
};

/// Loads the program's object stores, and saves them whenever the program might be about to end.
class DataStorageManager : public IDataStorageManager,
                           public Engine::IInitializable,
                           public Engine::ILateDisposable,
                           public Engine::TaskScope {
public:
    struct Settings {
        /// Logs every step.
        bool debug = false;
        std::vector<SceneContexts::SceneField> persistOnUnloadedScenes;
        std::vector<SceneContexts::SceneField> persistOnLoadedScenes;
        bool persistOnFocusLost = true;
        bool persistOnPause = true;
        bool persistOnQuit = true;
        bool persistOnRemoval = true;
        /// How long the program stands still before it tries again to read a file that failed. A folder, a FIFO or a
        /// file that may not be opened does not heal meanwhile, so it is tried again at once.
        std::chrono::milliseconds loadRetryDelay{5000};
    };

    /// The stores are registered by `Initialize`.
    DataStorageManager(Settings settings, std::vector<IFullDataStorage*> storages);

    void Initialize() override;
    void LateDispose() override;

    /// The id is the store's text form. With `initialize` the store is loaded first; a missing or damaged file leaves
    /// it empty, and one that cannot be read is an `UnreadableSaveException`. A store must be removed before it is
    /// destroyed.
    void Add(IFullDataStorage& storage, const std::string& id, bool initialize);
    void InitializeAndAdd(IFullDataStorage& storage, const std::string& id) { Add(storage, id, true); }
    void Remove(const IFullDataStorage& storage) { Remove(storage.ToString()); }
    void Remove(const std::string& id);
    /// Whether this very object is registered.
    bool Contains(const IFullDataStorage& storage) const;
    bool Contains(const std::string& id) const { return m_states.contains(id); }
    /// Empties the store.
    void Clear(const std::string& id) const;
    bool IsDirty(const std::string& id) const;

    void SetEnabled(const std::string& id, bool enabled) override;
    void SetDirty(const std::string& id, bool dirty) override;
    void PersistChanges() override;
    IFullDataStorage* Get(const std::string& id) const override;

private:
    struct DataStorageState {
        IFullDataStorage* storage;
        Engine::Subscription changes;
        /// Tells this registration from a later one under the same id.
        std::uint64_t registration;
        bool changed = false;
        bool enabled = true;
        /// Counts the times that `changed` was set, so that a save that ends late knows whether it is still the
        /// latest word.
        std::uint64_t marks = 0;
    };

    void SubscribeToTriggers();
    void PersistIfListed(const std::vector<SceneContexts::SceneField>& listed, const std::string& scene,
                         const std::string& trigger);
    void LoadWithRecovery(IFullDataStorage& storage) const;
    enum class Wait { No, Yes };
    void RetryLoad(IFullDataStorage& storage, Wait wait) const;
    void OnStorageChanged(const std::string& id);
    void PersistIfDue(const std::string& id);
    Engine::Task<> Persist(std::string id);
    void Trace(const std::string& line) const;

    Settings m_settings;
    std::vector<IFullDataStorage*> m_initialStorages;
    std::map<std::string, DataStorageState> m_states;
    std::vector<Engine::Subscription> m_triggers;
    std::uint64_t m_registrations = 0;
};

/// Keeps one store registered for as long as its own context lives.
class DataStorageManagerAdderAndRemover : public Engine::IInitializable, public Engine::ILateDisposable {
public:
    DataStorageManagerAdderAndRemover(DataStorageManager& manager, IFullDataStorage& storage)
        : m_manager(manager), m_storage(storage)
    {}

    void Initialize() override;
    void Dispose() { m_manager.Remove(m_storage); }
    void LateDispose() override { Dispose(); }

private:
    DataStorageManager& m_manager;
    IFullDataStorage& m_storage;
};

namespace DataStorageManagerInstaller {

/// Binds one manager, as itself and as its interfaces, over every `IFullDataStorage` that the container offers.
void Install(Engine::Container& container, DataStorageManager::Settings settings = {});

} // namespace DataStorageManagerInstaller
} // namespace Glimmerax::AccountServices::Storage
