#pragma once

#include "account/profiles/profile_manager_installers.h"
#include "account/profiles/profile_synchronizers.h"
#include "account/profiles/synchronization_triggers.h"
#include "account/session/backend_installer.h"

namespace Account::Profiles {

/// Profiles of the user backend: each is synchronised with its student record and, through its own token, with its
/// blobs "state" and "metadata" in the cloud.
class ProfileOnlineManagerInstaller : public ProfileManagerScriptableInstaller {
public:
    enum class BackendVersion { FrontEndProxy = 0, Sas = 1 };

    struct Settings {
        BackendVersion backendVersion = BackendVersion::FrontEndProxy;
        int profileCapacity = 20;
        /// The cloud storage's address; the user backend's host when empty.
        std::string cloudStorageHost;
    };

    struct DebugSettings {
        bool debug = false;
    };

    /// Those that the container binds, when it binds any.
    Settings settings;
    DebugSettings debugSettings;
    SynchronizeOnResumeTrigger::Settings syncOnResumeTriggerSettings;
    ProfileSyncStorageOnResume::Settings syncStorageOnResumeTriggerSettings;

    bool Debug() const { return debugSettings.debug; }

protected:
    void InstallProfileManager(Engine::Container& container) override;
    void InstallProfileSessionManager(Engine::Container& container) override;

private:
    void InstallProfileSynchronization(Engine::Container& container);
    void InstallSynchronizationTriggers(Engine::Container& container);
};

} // namespace Account::Profiles
