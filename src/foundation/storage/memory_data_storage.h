/*
 * Forwards the storage interface to one in-memory model, so a value can be read as soon as it is
 * set and is gone with the store. Strings live in that same model as wrapped objects, and so are
 * listed, tested and deleted by the same keys as everything else.
 */
#pragma once

#include "engine/container.h"
#include "foundation/storage/data_persistence_object_model.h"
#include "foundation/storage/data_storage.h"

namespace Yarv::Persistence {

/// An object store without a medium. As there is nothing to save, it reports no changes.
class MemoryDataStorage : public IFullDataStorage, public Engine::IDisposable {
public:
    using IFullDataStorage::Get;
    // No method here raises this event, not even `Set` or `DeleteAll`, so a listener cannot follow
    // changes through it.
    const Engine::Event<IFullDataStorage&>& OnDataChanged() const override { return m_onDataChanged; }
    void Set(const std::string& key, StoredValue value) override { m_memory.Set(key, std::move(value)); }
    StoredValue Get(const std::string& key) const override { return m_memory.At(key); }
    void Save() override {}
    Engine::Task<> SaveInBackground() override { return Engine::CompletedTask(); }
    void Load() override {}
    void KeepCopyOfFile() override {}
    std::string ToString() const override { return "Yarv.Persistence.MemoryDataStorage"; }

    void SetString(const std::string& key, std::string value) override;
    /// An object that is no string gives the name of its class.
    std::string GetString(const std::string& key, std::string defaultValue = {}) override;
    // True also for a key whose value holds no object, since only the entry is looked for.
    bool HasKey(const std::string& key) const override { return m_memory.Find(key) != nullptr; }
    void DeleteKey(const std::string& key) override { m_memory.Remove(key); }
    // Drops only the store's own references; an object that is shared elsewhere lives on.
    void DeleteAll() override { m_memory = {}; }
    std::vector<std::string> GetAllKeys() const override { return m_memory.Keys(); }

    // Leaves an empty store that can still be used.
    void Dispose() override { DeleteAll(); }

protected:
    StoredValue GetAs(const std::string& key, std::type_index type) override;

private:
    DataPersistenceObjectModel m_memory;
    Engine::Event<IFullDataStorage&> m_onDataChanged;
};

} // namespace Yarv::Persistence
