/*
 * Converts the saved state of a profile manager to and from JSON and registers its type under the
 * name that stores use. Profiles are handled by their own conversions.
 */
#include "profiles/model/profile_manager_state.h"

#include "foundation/storage/stored_fields.h"
#include "foundation/storage/stored_value.h"

namespace Brimlo::Profiles::Storage {

using Engine::Json;
using Yarv::Persistence::ReadField;

void ProfileManagerState::RegisterStoredType()
{
    Yarv::Persistence::StoredTypes::Register<ProfileManagerState>("ProfileManagerState");
}

void to_json(Json& json, const ProfileManagerState& state)
{
    Json profiles = Json::array();
    // Dereferenced unchecked, so the state must hold no null profile.
    for (const auto& profile : state.profiles)
        profiles.push_back(*profile);
    json = {{"profiles", std::move(profiles)}, {"current", state.current}, {"capacity", state.capacity}};
}

void from_json(const Json& json, ProfileManagerState& state)
{
    Json profiles;
    ReadField(json, "profiles", profiles);
    state.profiles.clear();
    for (const Json& profile : profiles) {
        // Entries that are not objects are skipped. The new profile enters the list first and is
        // filled in place.
        if (profile.is_object())
            from_json(profile, *state.profiles.emplace_back(std::make_shared<Profile>()));
    }
    ReadField(json, "current", state.current);
    ReadField(json, "capacity", state.capacity);
}

} // namespace Brimlo::Profiles::Storage
