#pragma once

#include "engine/scenes/scene.h"
#include "family/profiles/profile_manager_storer.h"
#include "foundation/storage/data_persistence.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "profiles/service/profile_service_stub.h"

namespace Family {

/// The game-profile screen on its own, without the family host, for trying it by hand: the profiles live in memory
/// behind a service that answers after a tenth of a second, and, when asked, the list is kept in the preferences
/// from one run to the next.
class ProfileManagementTestInstaller : public Engine::Component {
public:
    static constexpr const char* SceneName = "GameProfileManagementTest";
    static constexpr const char* PreferencesPrefix = "GameProfileManagementTest";
    static constexpr const char* StoredStateKey = "profileManagerState";
    static constexpr const char* StorerKey = "Profiles";
    static constexpr int Capacity = 6;

    struct ProfileStub {
        bool enabled = true;
        std::shared_ptr<Brimlo::Profiles::Profile> profile;
    };
    struct Settings {
        bool testPersistence = false;
        bool clearPersistence = false;
        /// What the service holds at the start, of the enabled ones.
        std::vector<ProfileStub> profiles;
    };

    explicit ProfileManagementTestInstaller(Settings settings);
    ~ProfileManagementTestInstaller() override;

    Brimlo::Profiles::Synchronization::ISyncProfileManager& Manager() { return *m_manager; }

private:
    std::shared_ptr<Yarv::Persistence::DataPersistence> m_preferences;
    std::unique_ptr<Brimlo::Profiles::ProfileManager> m_profiles;
    Brimlo::Profiles::Service::ProfileServiceStub m_service;
    Brimlo::Profiles::Synchronization::ProfileSynchronizerManager m_synchronizers;
    std::unique_ptr<Brimlo::Profiles::Synchronization::SyncProfileManager> m_manager;
    std::unique_ptr<Profiles::ProfileManagerStorer> m_storer;
};

/// The screen with a few children of our own on the service, the list kept between runs.
Engine::SceneDefinition ProfileManagementTestDefinition();

} // namespace Family
