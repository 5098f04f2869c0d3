/*
 * Keeps strings in the user preferences and, under the same prefix, a joined list of their keys,
 * from which `DeleteAll` knows what to remove. Values are looked up in the preferences on each
 * call, while the list is loaded at construction, held in `m_keys` and written back when it
 * changes.
 */
#include "foundation/storage/data_persistence.h"

#include "engine/errors.h"
#include "engine/io/preferences.h"
#include "engine/text.h"

namespace Yarv::Persistence {

using Engine::UserPreferences;

namespace {
constexpr const char* IndexKey = "KEYS_DATA";
constexpr char Separator = '+';
} // namespace

// `ReadIndex` uses the prefix, so `m_prefix` must stay declared before `m_keys`.
DataPersistence::DataPersistence(std::string prefix) : m_prefix(std::move(prefix)), m_keys(ReadIndex()) {}

void DataPersistence::SetString(const std::string& key, std::string value)
{
    // The index would read "a+b" back as the keys "a" and "b", and a value stored under `IndexKey`
    // would overwrite the index itself.
    if (key.empty() || key == IndexKey || key.find(Separator) != std::string::npos)
        throw Engine::ArgumentException{"'" + key + "' cannot be the key of a preference store"};
    UserPreferences().SetString(m_prefix + key, std::move(value));
    if (std::ranges::find(m_keys, key) == m_keys.end()) {
        m_keys.push_back(key);
        WriteIndex();
    }
}

std::string DataPersistence::GetString(const std::string& key, std::string defaultValue)
{
    return UserPreferences().GetString(m_prefix + key, std::move(defaultValue));
}

bool DataPersistence::HasKey(const std::string& key) const
{
    return UserPreferences().HasKey(m_prefix + key);
}

void DataPersistence::DeleteKey(const std::string& key)
{
    if (!HasKey(key))
        return;
    UserPreferences().DeleteKey(m_prefix + key);
    std::erase(m_keys, key);
    WriteIndex();
}

void DataPersistence::DeleteAll()
{
    // The stored index also knows what another instance with this prefix has set.
    for (const auto& keys : {ReadIndex(), std::exchange(m_keys, {})}) {
        for (const auto& key : keys)
            UserPreferences().DeleteKey(m_prefix + key);
    }
    // The exchange above has emptied `m_keys`, so this stores an empty index.
    WriteIndex();
}

std::vector<std::string> DataPersistence::ReadIndex() const
{
    auto keys = Engine::Split(UserPreferences().GetString(m_prefix + IndexKey), Separator);
    // Empty pieces are dropped because no key is empty; a blank index thus gives no keys.
    std::erase(keys, "");
    return keys;
}

void DataPersistence::WriteIndex() const
{
    UserPreferences().SetString(m_prefix + IndexKey, fmt::to_string(fmt::join(m_keys, {&Separator, 1})));
}

} // namespace Yarv::Persistence
