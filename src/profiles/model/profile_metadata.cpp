/*
 * Writes and reads metadata records through a process-wide table that pairs each class with a name
 * and two conversion functions. Writing finds the entry by class, reading by the stored name.
 */
#include "profiles/model/profile_metadata.h"

#include "engine/container.h"
#include "engine/errors.h"
#include "foundation/storage/stored_fields.h"

namespace Brimlo::Profiles::ProfileMetadataTypes {

using Engine::Json;

namespace {

constexpr const char* TypeMember = "$type";

std::vector<Entry>& Table()
{
    // Built on first use, so registration also works from the initialisers of other static
    // objects.
    static std::vector<Entry> table;
    return table;
}

Json Write(const IProfileMetadata& record)
{
    // Matches the exact class of the object; a subclass of a registered class needs its own entry.
    const auto entry = std::ranges::find(Table(), std::type_index{typeid(record)}, &Entry::type);
    if (entry == Table().end())
        throw Engine::NotSupportedException{Engine::NameOf(typeid(record)) + " is not registered as profile metadata"};
    Json json = {{TypeMember, entry->name}};
    if (const Json members = entry->write(record); members.is_object())
        json.update(members);
    return json;
}

} // namespace

void Register(Entry entry)
{
    // Registering a class again replaces its entry. Names are not compared, and for a shared one
    // the earlier entry is read.
    std::erase_if(Table(), [&](const Entry& known) { return known.type == entry.type; });
    Table().push_back(std::move(entry));
}

Json ToJson(const MetadataList& records)
{
    Json json = Json::array();
    // A null keeps its place in the array as a JSON null.
    for (const auto& record : records)
        json.push_back(record ? Write(*record) : Json{});
    return json;
}

MetadataList FromJson(const Json& json)
{
    MetadataList records;
    for (const Json& record : json) {
        std::string name;
        Yarv::Persistence::ReadField(record, TypeMember, name);
        if (const auto entry = std::ranges::find(Table(), name, &Entry::name); entry != Table().end())
            records.push_back(entry->read(record));
    }
    return records;
}

} // namespace Brimlo::Profiles::ProfileMetadataTypes
