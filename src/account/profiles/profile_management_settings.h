#pragma once

namespace Account::Views {

/// What the profile management screen offers beyond the profiles of the classes.
struct ProfileManagementSettings {
    /// Whether profiles of this device alone can be made here.
    bool localProfilesEnabled = false;
};

} // namespace Account::Views
