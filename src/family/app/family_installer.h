#pragma once

#include "family/app/family_manager.h"
#include "family/profiles/profile_system_installer.h"

namespace Family {

/// What a product gives the family host: its settings, with the game's profile-system installer among them.
using ProductSettingsSource = std::function<std::shared_ptr<BrimloFamilyProductSettings>()>;

/// Builds the whole family host once per process, when its entry scene first loads: the persistent manager, the
/// family store, and every service in a fixed order. A second load of the entry scene builds nothing.
class BrimloFamilyInstaller {
public:
    /// Gives the new manager, or null when one lives already. Throws what a step throws; later steps do not run.
    static std::unique_ptr<BrimloFamilyManager> Install(const ProductSettingsSource& productSettings);

    /// True when the launch link holds the parameter followed by "=true", in any letter case.
    static bool LaunchParamPresent(const std::string& name);
};

} // namespace Family
