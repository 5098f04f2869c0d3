#pragma once

#include "foundation/storage/data_storage.h"
#include "foundation/storage/object_file_storer.h"

#include <map>

namespace Yarv::Persistence {

/// An object store that is kept in one file. It is empty until it is loaded.
class FileBaseDataStorage : public IFullDataStorage, public Engine::TaskScope {
public:
    explicit FileBaseDataStorage(std::shared_ptr<IObjectFileStorer> storer) : m_storer(std::move(storer)) {}

    using IFullDataStorage::Get;
    const Engine::Event<IFullDataStorage&>& OnDataChanged() const override { return m_onDataChanged; }
    void Set(const std::string& key, StoredValue value) override;
    StoredValue Get(const std::string& key) const override { return m_model.At(key); }
    void Save() override;
    Engine::Task<> SaveInBackground() override;
    /// After a failure the store has what it had before.
    void Load() override;
    void KeepCopyOfFile() override { m_storer->KeepCopyOfFile(); }
    std::string ToString() const override { return "FileBaseDataStorage: " + m_storer->ToString(); }

    void SetString(const std::string& key, std::string value) override;
    std::string GetString(const std::string& key, std::string defaultValue = {}) override;
    bool HasKey(const std::string& key) const override { return m_model.Find(key) != nullptr; }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> GetAllKeys() const override { return m_model.Keys(); }

    /// Raised after a save, with the text that was written.
    Engine::Event<IFullDataStorage&, const std::string&> OnDataSaved;
    /// Raised with "Post Load" and with "Pre Save".
    Engine::Event<const DataPersistenceObjectModel&, const std::string&> OnCheckConsistency;

protected:
    /// Before it gives up on a value of another class, it looks for a fitting one in the file.
    StoredValue GetAs(const std::string& key, std::type_index type) override;

private:
    StoredValue Reload(const std::string& key, std::type_index type, int remainingRetries);
    void RaiseSaved(const std::string& content) { OnDataSaved.Raise(*this, content); }
    void ForgetChangesUpTo(std::uint64_t change);

    std::shared_ptr<IObjectFileStorer> m_storer;
    DataPersistenceObjectModel m_model;
    /// The keys set since the file was last written, and so newer than it, with the number of the change that set each
    /// last. A save forgets only the changes that it has written.
    std::map<std::string, std::uint64_t> m_unsavedKeys;
    std::uint64_t m_changes = 0;
    Engine::Event<IFullDataStorage&> m_onDataChanged;
};

} // namespace Yarv::Persistence

namespace Glimmerax::AccountServices::Storage {

/// A file store that is known by an id: "app", or that of a profile.
class FileBaseStorageWithId : public Yarv::Persistence::FileBaseDataStorage {
public:
    FileBaseStorageWithId(std::shared_ptr<Yarv::Persistence::IObjectFileStorer> storer, std::string id)
        : FileBaseDataStorage(std::move(storer)), m_id(std::move(id))
    {}

    std::string ToString() const override { return m_id; }

private:
    std::string m_id;
};

} // namespace Glimmerax::AccountServices::Storage
