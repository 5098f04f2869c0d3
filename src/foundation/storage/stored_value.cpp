/*
 * Turns stored objects into JSON and back through one table that ties a name to a class and to its
 * write and read functions. Writing finds the entry by class and reading finds it by name, so
 * neither may occur twice.
 */
#include "foundation/storage/stored_value.h"

#include "engine/container.h"
#include "engine/errors.h"

namespace Yarv::Persistence {

using Engine::Json;

void to_json(Json& json, const StringWrapper& wrapper)
{
    json = {{"wrapped", wrapper.wrapped}};
}

void from_json(const Json& json, StringWrapper& wrapper)
{
    // A missing member gives an empty string, while one that is not a string throws.
    wrapper.wrapped = json.value("wrapped", "");
}

namespace StoredTypes {
namespace {

constexpr const char* TypeMember = "$type";

std::vector<Entry>& Table()
{
    // Built on first use, so that `Register` also works while other globals are being initialised.
    static std::vector<Entry> table{EntryFor<StringWrapper>("StringWrapper")};
    return table;
}

} // namespace

void Register(Entry entry)
{
    for (const Entry& known : Table()) {
        if (known.name == entry.name && known.type == entry.type)
            return;
        if (known.name == entry.name || known.type == entry.type)
            throw Engine::ArgumentException{"The stored type " + entry.name + " clashes with " + known.name};
    }
    Table().push_back(std::move(entry));
}

Json ToJson(const StoredValue& value)
{
    if (!value)
        return nullptr;
    const auto entry = std::ranges::find(Table(), value.Type(), &Entry::type);
    if (entry == Table().end())
        throw Engine::NotSupportedException{Engine::NameOf(value.Type()) + " is not a registered stored type"};
    // A wrapped "abc" becomes {"$type": "StringWrapper", "wrapped": "abc"}. A class must not write
    // a "$type" of its own, as `update` would overwrite the name. Null is left out because
    // `update` accepts only objects.
    Json json = {{TypeMember, entry->name}};
    if (const Json members = entry->write(value); !members.is_null())
        json.update(members);
    return json;
}

StoredValue FromJson(const Json& json)
{
    if (json.is_null())
        return nullptr;
    const auto name = json.find(TypeMember);
    if (name == json.end() || !name->is_string())
        throw Engine::FormatException{"A stored value does not name its type"};
    const auto entry = std::ranges::find(Table(), name->get<std::string>(), &Entry::name);
    if (entry == Table().end())
        throw Engine::FormatException{"A stored value names a type that is not registered"};
    // The reader gets the whole object, "$type" included, so a `from_json` must tolerate that
    // member.
    return entry->read(json);
}

} // namespace StoredTypes
} // namespace Yarv::Persistence
