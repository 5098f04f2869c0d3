/*
 * Strings share the in-memory model with all other objects: each is wrapped in a `StringWrapper`
 * on the way in and unwrapped on the way out.
 */
#include "foundation/storage/memory_data_storage.h"

#include "engine/errors.h"

namespace Yarv::Persistence {

void MemoryDataStorage::SetString(const std::string& key, std::string value)
{
    Set(key, std::make_shared<StringWrapper>(StringWrapper{std::move(value)}));
}

std::string MemoryDataStorage::GetString(const std::string& key, std::string defaultValue)
{
    const StoredValue* value = m_memory.Find(key);
    // A key can be present and still hold no object; both cases give the default.
    if (!value || !*value)
        return defaultValue;
    const auto wrapper = value->As<StringWrapper>();
    return wrapper ? wrapper->wrapped : Engine::NameOf(value->Type());
}

StoredValue MemoryDataStorage::GetAs(const std::string& key, std::type_index type)
{
    const StoredValue& value = m_memory.At(key);
    // An empty value fits every class, so a stored null is returned and does not throw.
    if (!value.Fits(type))
        throw Engine::InvalidCastException{"The value of " + key + " is not a " + Engine::NameOf(type)};
    return value;
}

} // namespace Yarv::Persistence
