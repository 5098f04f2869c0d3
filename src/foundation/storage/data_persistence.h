#pragma once

#include "foundation/storage/data_storage.h"

namespace Yarv::Persistence {

/// Strings kept in the program's preferences, each under a prefix, with an index of their keys.
class DataPersistence : public IDataStorage {
public:
    explicit DataPersistence(std::string prefix);

    /// Throws `ArgumentException` for a key that the index cannot hold: an empty one, or one with a "+".
    void SetString(const std::string& key, std::string value) override;
    std::string GetString(const std::string& key, std::string defaultValue = {}) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    /// Leaves all other preferences alone.
    void DeleteAll() override;
    std::vector<std::string> GetAllKeys() const override { return m_keys; }

protected:
    DataPersistence() = default;

private:
    std::vector<std::string> ReadIndex() const;
    void WriteIndex() const;

    std::string m_prefix;
    std::vector<std::string> m_keys;
};

/// The older form: bare keys, and an index that starts empty whatever is stored.
class [[deprecated("Use DataPersistence")]] DataPersistence2 : public DataPersistence {};

} // namespace Yarv::Persistence
