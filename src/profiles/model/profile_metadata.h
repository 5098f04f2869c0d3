#pragma once

#include "engine/json.h"
#include "foundation/engine_names.h"

#include <memory>
#include <typeindex>

namespace Brimlo::Profiles {

/// A record that another library attaches to a profile, such as its avatar or its school class.
class IProfileMetadata {
public:
    virtual ~IProfileMetadata() = default;

    virtual bool Equals(const IProfileMetadata& other) const = 0;
};

using MetadataList = std::vector<std::shared_ptr<IProfileMetadata>>;

/// The classes of metadata that can be stored. Register one before a profile that has it is loaded or saved.
namespace ProfileMetadataTypes {

struct Entry {
    std::string name;
    std::type_index type;
    Engine::Json (*write)(const IProfileMetadata& record);
    std::shared_ptr<IProfileMetadata> (*read)(const Engine::Json& json);
};

void Register(Entry entry);

/// T has `to_json` and `from_json` for a JSON object. The name is stored, and so must never change.
template <std::derived_from<IProfileMetadata> T>
void Register(std::string name)
{
    Register({std::move(name), typeid(T),
              [](const IProfileMetadata& record) { return Engine::Json(dynamic_cast<const T&>(record)); },
              [](const Engine::Json& json) -> std::shared_ptr<IProfileMetadata> {
                  return std::make_shared<T>(json.get<T>());
              }});
}

/// An array of objects, each with its class as "$type". Throws `NotSupportedException` for an unregistered class.
Engine::Json ToJson(const MetadataList& records);
/// Leaves out nulls and records of unregistered classes.
MetadataList FromJson(const Engine::Json& json);

} // namespace ProfileMetadataTypes

} // namespace Brimlo::Profiles
