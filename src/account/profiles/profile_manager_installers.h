#pragma once

#include "account/profiles/profile_import.h"
#include "account/profiles/profile_management_settings.h"
#include "account/profiles/profile_session_command_manager.h"
#include "foundation/core/standalone_scriptable_installer.h"

namespace Account::Profiles {

/// Binds the account's whole profile stack. The host's composition or its login mode names the variant.
class ProfileManagerScriptableInstaller
    : public Glimmerax::StandaloneScriptableInstaller<Brimlo::Profiles::Synchronization::ISyncProfileManager> {
public:
    /// When the container has no bundle already.
    std::shared_ptr<ProfileAvatarBundle> profileAvatarBundle;
    /// How the class import adds students, and where the class page is.
    ProfileImportSettings profileImportSettings;
    ProfileManagementSettings profileManagementControllerSettings;

protected:
    void InstallBindings(Engine::Container& container) override;
    virtual void InstallProfileManager(Engine::Container& container) = 0;
    virtual void InstallProfileSessionManager(Engine::Container& container) = 0;
};

/// Profiles that stay on this device: every synchronisation succeeds at once, and nothing leaves the machine.
class ProfileOfflineManagerInstaller : public ProfileManagerScriptableInstaller {
public:
    /// Above 0.
    int profileCapacity = 20;

protected:
    void InstallProfileManager(Engine::Container& container) override;
    void InstallProfileSessionManager(Engine::Container& container) override;
};

/// The command-run sessions of the account's profiles, for any profile stack.
void BindProfileSessionCommandManager(Engine::Container& container);

} // namespace Account::Profiles
