#pragma once

#include "engine/container.h"
#include "family/app/family_installer.h"
#include "foundation/platform/service_settings.h"
#include "game/app/app_context_scriptable_installer.h"
#include "hosts/hosts.h"

namespace Hosts {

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
