#pragma once

#include "profiles/model/profile.h"

namespace Brimlo::Profiles::Storage {

/// A profile manager as it is saved.
struct ProfileManagerState {
    /// Lets stores hold the record. Call it before such a store is loaded.
    static void RegisterStoredType();

    std::vector<std::shared_ptr<Profile>> profiles;
    /// The id of the current profile; empty for none.
    std::string current;
    /// Kept in the record, but never used.
    int capacity = 0;
};

void to_json(Engine::Json& json, const ProfileManagerState& state);
void from_json(const Engine::Json& json, ProfileManagerState& state);

} // namespace Brimlo::Profiles::Storage
