#pragma once

#include "engine/json.h"
#include "foundation/engine_names.h"

#include <memory>
#include <string>
#include <typeindex>

namespace Yarv::Persistence {

/// A shared object of any class, or none. It is found again only under that very class.
class StoredValue {
public:
    StoredValue() = default;
    StoredValue(std::nullptr_t) {}
    template <class T>
    StoredValue(std::shared_ptr<T> object) : m_object(std::move(object)), m_type(typeid(T))
    {}

    explicit operator bool() const { return m_object != nullptr; }
    std::type_index Type() const { return m_type; }
    /// No object fits every class.
    bool Fits(std::type_index type) const { return !m_object || m_type == type; }
    /// Null when there is no object, or one of another class.
    template <class T>
    std::shared_ptr<T> As() const
    {
        return m_type == typeid(T) ? std::static_pointer_cast<T>(m_object) : nullptr;
    }

private:
    std::shared_ptr<void> m_object;
    std::type_index m_type = typeid(void);
};

/// The form in which an object store keeps a string.
struct StringWrapper {
    std::string wrapped;
};

void to_json(Engine::Json& json, const StringWrapper& wrapper);
void from_json(const Engine::Json& json, StringWrapper& wrapper);

/// The classes that a save file may name. Register one before a store that can hold it is loaded or saved.
namespace StoredTypes {

struct Entry {
    std::string name;
    std::type_index type;
    Engine::Json (*write)(const StoredValue& value);
    StoredValue (*read)(const Engine::Json& json);
};

/// T has `to_json` and `from_json` for a JSON object. The name goes into save files, and so must never change.
template <class T>
Entry EntryFor(std::string name)
{
    return {std::move(name), typeid(T), [](const StoredValue& value) { return Engine::Json(*value.As<T>()); },
            [](const Engine::Json& json) {
                const auto object = std::make_shared<T>();
                from_json(json, *object);
                return StoredValue{object};
            }};
}

/// Doing so again changes nothing. Throws `ArgumentException` when the name or the class is taken by another.
void Register(Entry entry);
template <class T>
void Register(std::string name)
{
    Register(EntryFor<T>(std::move(name)));
}

/// The object's members after a first one, "$type", that names its class; null for no object.
Engine::Json ToJson(const StoredValue& value);
/// Throws `FormatException` unless the value is null or names a registered class.
StoredValue FromJson(const Engine::Json& json);

} // namespace StoredTypes
} // namespace Yarv::Persistence
