#pragma once

#include "account/profiles/profile_online_manager_installer.h"
#include "engine/container.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/accessibility/accessibility_manager.h"
#include "foundation/platform/service_settings.h"
#include "game/app/app_context_scriptable_installer.h"
#include "hosts/hosts.h"

namespace Hosts {

/// How users sign in under the account host, as the command line names it: "full" against the servers for every
/// kind of user, "teacher" for teachers and parents alone, "offline" over the stubs. None given means offline
/// without a services file and full with one.
std::string AccountLoginMode(const std::string& requested, const Glimmerax::ServiceSettings& services);

/// How the account profiles reach their blobs, as the settings file names it: "proxy" (or nothing) through the
/// cloud storage's front end, "signedUrl" at the blob store with addresses that the cloud storage signs.
Account::Profiles::ProfileOnlineManagerInstaller::BackendVersion AccountCloudStorage(const std::string& named);

/// What the command line and the settings file say of the account host.
struct AccountHostSettings {
    /// As `AccountLoginMode` gives it.
    std::string loginMode;
    Account::Profiles::ProfileOnlineManagerInstaller::BackendVersion cloudStorage =
        Account::Profiles::ProfileOnlineManagerInstaller::BackendVersion::FrontEndProxy;
    /// The screen reader's switches as the program starts.
    Glimmerax::Accessibility::AccessibilitySettings accessibility;
};

/// Binds the game's view of the account host and the whole host, in the login mode that the context's
/// `AccountHostSettings` give (by the services file without them), over the services that the context binds.
void InstallAccountLayer(Engine::Container& container);

/// Makes the account host the game's host for a program that starts in one of its scenes.
Glimmerax::Algebra::ServiceLayerSelection AccountSelection();

/// Stands in, with an empty scene, for each of the host's scenes that this program does not define.
void DefineAccountPlaceholders(Engine::SceneManager& scenes);

/// The avatars that account profiles wear; their names are stored, and so never change.
const std::vector<std::string>& AccountAvatarNames();

} // namespace Hosts
