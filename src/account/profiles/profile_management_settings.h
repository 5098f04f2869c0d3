#pragma once

namespace Account {

/// What the profile management screen offers, as the profile stack's installer gives it.
struct ProfileManagementSettings {
    /// Whether profiles of this device alone can be made here.
    bool localProfilesEnabled = false;
};

} // namespace Account
