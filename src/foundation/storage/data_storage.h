#pragma once

#include "engine/event.h"
#include "engine/tasks/task.h"
#include "foundation/storage/stored_value.h"

#include <vector>

namespace Yarv::Persistence {

/// Strings under string keys.
class IDataStorage {
public:
    virtual ~IDataStorage() = default;
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual std::string GetString(const std::string& key, std::string defaultValue = {}) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::string> GetAllKeys() const = 0;
};

/// Objects under string keys, saved and loaded as a whole. They are shared, not copied: changing one that `Get` gave
/// changes what the next `Save` writes, though without a change event.
class IFullDataStorage : public IDataStorage {
public:
    virtual const Engine::Event<IFullDataStorage&>& OnDataChanged() const = 0;
    virtual void Set(const std::string& key, StoredValue value) = 0;
    /// Throws `KeyNotFoundException` for a missing key.
    virtual StoredValue Get(const std::string& key) const = 0;
    /// Null when the key holds no object. Throws `InvalidCastException` when it holds one of another class.
    template <class T>
    std::shared_ptr<T> Get(const std::string& key)
    {
        return GetAs(key, typeid(T)).template As<T>();
    }
    /// Writes the store now, and throws when it cannot.
    virtual void Save() = 0;
    /// Has the store written without holding up a frame. The task ends in a later frame, once the file is on the disk,
    /// or fails; until then, what changed counts as unsaved.
    virtual Engine::Task<> SaveInBackground() = 0;
    virtual void Load() = 0;
    /// Keeps the file as it stands, as one that cannot be read is kept, so that a value given up for a fresh one is
    /// never lost. A store without a file has nothing to keep.
    virtual void KeepCopyOfFile() = 0;
    /// The id under which the storage manager knows the store.
    virtual std::string ToString() const = 0;

protected:
    virtual StoredValue GetAs(const std::string& key, std::type_index type) = 0;
};

} // namespace Yarv::Persistence
