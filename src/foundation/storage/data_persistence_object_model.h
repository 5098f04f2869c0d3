#pragma once

#include "foundation/storage/stored_value.h"

#include <vector>

namespace Yarv::Persistence {

/// The two ways in which a model is laid out as JSON.
enum class ModelForm {
    /// The arrays "dataKeys" and "dataValues", paired by position. Every save file has this form.
    KeyAndValueLists,
    /// The object "_data", with a member for each key.
    Map,
};

/// The whole content of an object store. Keys keep the order in which they were first set.
class DataPersistenceObjectModel {
public:
    using Entry = std::pair<std::string, StoredValue>;

    const std::vector<Entry>& GetData() const { return m_data; }
    std::vector<std::string> Keys() const;
    /// Null for a missing key.
    const StoredValue* Find(const std::string& key) const;
    /// Throws `KeyNotFoundException` for a missing key.
    const StoredValue& At(const std::string& key) const;

    void Set(const std::string& key, StoredValue value);
    void Remove(const std::string& key);

    Engine::Json ToJson(ModelForm form) const;
    /// Throws `InvalidOperationException` for null, `ArgumentException` for a repeated key, and else `FormatException`.
    static DataPersistenceObjectModel FromJson(const Engine::Json& json, ModelForm form);

private:
    std::vector<Entry> m_data;
};

} // namespace Yarv::Persistence
