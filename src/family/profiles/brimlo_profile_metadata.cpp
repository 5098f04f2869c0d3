/*
 * Compares a child's avatar and birthday, turns them to and from JSON, and registers the record
 * type under its stored name.
 */
#include "family/profiles/brimlo_profile_metadata.h"

#include "foundation/storage/stored_fields.h"

namespace Family::Profiles {

bool BrimloProfileMetadata::Equals(const IProfileMetadata& other) const
{
    // The cast gives null for another kind of metadata, which then counts as unequal.
    const auto* family = dynamic_cast<const BrimloProfileMetadata*>(&other);
    return family && family->emoteId == emoteId && family->birthday == birthday;
}

void to_json(Engine::Json& json, const BrimloProfileMetadata& metadata)
{
    // `from_json` reads these same two keys, so a key must change in both places.
    json = {{"emoteId", metadata.emoteId}, {"birthday", metadata.birthday}};
}

void from_json(const Engine::Json& json, BrimloProfileMetadata& metadata)
{
    Yarv::Persistence::ReadField(json, "emoteId", metadata.emoteId);
    Yarv::Persistence::ReadField(json, "birthday", metadata.birthday);
}

void RegisterProfileMetadata()
{
    Brimlo::Profiles::ProfileMetadataTypes::Register<BrimloProfileMetadata>(BrimloProfileMetadata::StoredName);
}

} // namespace Family::Profiles
