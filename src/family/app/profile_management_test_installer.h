#pragma once

#include "engine/scenes/scene.h"
#include "family/profiles/profile_manager_storer.h"
#include "family/profiles/sync_profile_manager.h"
#include "foundation/storage/data_persistence.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/service/profile_service_stub.h"

namespace Family {

/// The game-profile screen's profiles without the family host, for trying the screen on its own: a list behind a
/// profile service in memory that answers after a tenth of a second, and, with `testPersistence`, kept in a store of
/// its own from one run to the next.
class ProfileManagementTestInstaller : public Engine::Component {
public:
    static constexpr const char* StorePrefix = "GameProfileManagementTest";
    /// Where an earlier form of the screen kept its list; the list is written under "Profiles".
    static constexpr const char* OlderStorageKey = "profileManagerState";
    static constexpr int Capacity = 6;

    /// A profile that the service knows from the start, unless it is disabled.
    struct ProfileStub {
        bool enabled = true;
        std::shared_ptr<Brimlo::Profiles::Profile> profile;
    };
    struct Settings {
        bool testPersistence = false;
        /// Empties the store first.
        bool clearPersistence = false;
        std::vector<ProfileStub> profiles;
    };

    explicit ProfileManagementTestInstaller(Settings settings);

    Brimlo::Profiles::Synchronization::ISyncProfileManager& Manager() const { return *m_manager; }

private:
    void OnDestroy() override;

    std::shared_ptr<Yarv::Persistence::DataPersistence> m_store;
    std::unique_ptr<Brimlo::Profiles::ProfileManager> m_profiles;
    std::unique_ptr<Brimlo::Profiles::Service::ProfileServiceStub> m_service;
    std::unique_ptr<Brimlo::Profiles::Synchronization::ProfileSynchronizerManager> m_synchronizers;
    std::unique_ptr<Profiles::SyncProfileManager> m_manager;
    std::unique_ptr<Profiles::ProfileManagerStorer> m_storer;
};

/// A scene of the game-profile screen over such a set-up, kept from one run to the next, with two children that the
/// service knows.
Engine::SceneDefinition ProfileManagementTestDefinition();

} // namespace Family
