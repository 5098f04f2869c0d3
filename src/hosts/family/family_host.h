#pragma once

#include "engine/container.h"
#include "family/app/family_installer.h"
#include "family/app/test_settings.h"
#include "foundation/platform/service_settings.h"
#include "game/app/app_context_scriptable_installer.h"
#include "hosts/hosts.h"

namespace Hosts {

/// What the installer's settings say of the family host. The testers' tools are off as shipped; with them on, the
/// family host starts at the testers' start screen and honours the testers' launch links.
struct FamilyHostSettings {
    bool testersTools = false;
    /// What the testers' start screen picks, and the stub environment's device logins.
    std::shared_ptr<Family::TestSettings> testSettings = std::make_shared<Family::TestSettings>();
    /// The link schemes of the maker's apps that count as installed on this desktop besides those it has a handler for.
    std::vector<std::string> appsInstalledOnDesktop;
};

/// The test settings of this run's family host; none while the testers' tools are off.
std::shared_ptr<Family::TestSettings> FamilyTestSettings();

/// Binds the game's view of the family host: `BrimloFamilyServiceLayer`.
void InstallFamilyLayer(Engine::Container& container);

/// The family host as this game configures it: the game's profile system and commands, on the services that the
/// program was given when they name a family client, else on the stub backend.
std::shared_ptr<Family::BrimloFamilyProductSettings> FamilyProductSettings();
/// As above, on the services given.
std::shared_ptr<Family::BrimloFamilyProductSettings>
FamilyProductSettingsFor(const Glimmerax::ServiceSettings& services);

/// Makes the family host the game's host for a program that starts in its entry scene.
Glimmerax::Algebra::ServiceLayerSelection FamilySelection();

} // namespace Hosts
