/*
 * Keeps the entries of an object store in a vector and turns them into JSON and back. Entries come
 * in through Set, in FromJson too, and it searches before it appends, so a key occurs once and the
 * first-set order holds. Lookups are linear searches of that vector. ToJson and FromJson need the
 * same ModelForm, since each form has its own members.
 */
#include "foundation/storage/data_persistence_object_model.h"

#include "engine/errors.h"

namespace Yarv::Persistence {

using Engine::Json;

namespace {

constexpr const char* KeysMember = "dataKeys";
constexpr const char* ValuesMember = "dataValues";
constexpr const char* MapMember = "_data";

const Json& RequiredMember(const Json& json, const std::string& name, Json::value_t type)
{
    const auto member = json.find(name);
    // Null is tested first because it would fail the type test below as well and then be reported
    // as a FormatException.
    if (member != json.end() && member->is_null())
        throw Engine::InvalidOperationException{"BugFix: null model data"};
    if (member == json.end() || member->type() != type)
        throw Engine::FormatException{"The model lacks its member " + name};
    return *member;
}

} // namespace

std::vector<std::string> DataPersistenceObjectModel::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_data.size());
    for (const auto& [key, value] : m_data)
        keys.push_back(key);
    return keys;
}

// The pointer leads into m_data, so a later Set that appends, or a Remove, can leave it dangling.
const StoredValue* DataPersistenceObjectModel::Find(const std::string& key) const
{
    const auto found = std::ranges::find(m_data, key, &Entry::first);
    return found == m_data.end() ? nullptr : &found->second;
}

const StoredValue& DataPersistenceObjectModel::At(const std::string& key) const
{
    if (const StoredValue* value = Find(key))
        return *value;
    throw Engine::KeyNotFoundException{"The given key '" + key + "' was not present in the store."};
}

void DataPersistenceObjectModel::Set(const std::string& key, StoredValue value)
{
    const auto found = std::ranges::find(m_data, key, &Entry::first);
    // Replacing in place keeps the key's position: after setting a, b and a again the order is
    // still a, b.
    if (found == m_data.end())
        m_data.emplace_back(key, std::move(value));
    else
        found->second = std::move(value);
}

void DataPersistenceObjectModel::Remove(const std::string& key)
{
    const auto found = std::ranges::find(m_data, key, &Entry::first);
    if (found != m_data.end())
        m_data.erase(found);
}

Json DataPersistenceObjectModel::ToJson(ModelForm form) const
{
    if (form == ModelForm::Map) {
        Json map = Json::object();
        for (const auto& [key, value] : m_data)
            map[key] = StoredTypes::ToJson(value);
        return {{MapMember, map}};
    }
    Json values = Json::array();
    // Walks m_data in the same order as Keys(), which is what pairs the arrays: a=1, b=2 gives [a,
    // b] and [1, 2].
    for (const auto& [key, value] : m_data)
        values.push_back(StoredTypes::ToJson(value));
    return {{KeysMember, Keys()}, {ValuesMember, values}};
}

DataPersistenceObjectModel DataPersistenceObjectModel::FromJson(const Json& json, ModelForm form)
{
    if (json.is_null())
        throw Engine::InvalidOperationException{"BugFix: null model"};

    DataPersistenceObjectModel model;
    if (form == ModelForm::Map) {
        for (const auto& [key, value] : RequiredMember(json, MapMember, Json::value_t::object).items())
            model.Set(key, StoredTypes::FromJson(value));
        return model;
    }
    const Json& keys = RequiredMember(json, KeysMember, Json::value_t::array);
    const Json& values = RequiredMember(json, ValuesMember, Json::value_t::array);
    // The shorter array sets the count: with three keys and two values the third key is dropped.
    for (std::size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
        const auto key = keys[i].get<std::string>();
        // Set would quietly overwrite the earlier value, so a repeat is caught here. The test is
        // on the entry's address, so a key stored with a null value counts too.
        if (model.Find(key))
            throw Engine::ArgumentException{"An item with the same key has already been added. Key: " + key};
        model.Set(key, StoredTypes::FromJson(values[i]));
    }
    return model;
}

} // namespace Yarv::Persistence
