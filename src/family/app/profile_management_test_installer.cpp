/*
 * Builds a self-contained profile manager over an in-memory service and puts the game-profile
 * screen on top of it. The constructor wires everything in one pass, so the manager can be handed
 * out as soon as the component exists. With persistence on, profiles under the older key go into
 * the list before the storer starts, and the storer is disposed when the component is destroyed.
 */
#include "family/app/profile_management_test_installer.h"

#include "engine/log.h"
#include "family/menus/family_menus.h"
#include "family/screens/game_profile_screen.h"

namespace Family {

using namespace Engine;
using Brimlo::Profiles::Profile;
using Brimlo::Profiles::ProfileManager;
using Brimlo::Profiles::Storage::ProfileManagerState;

namespace {

constexpr float ServiceDelay = 0.1f;

/// The list that an earlier form of the screen kept; an unreadable one counts as none.
std::vector<std::shared_ptr<Profile>> OlderList(Yarv::Persistence::IDataStorage& store)
{
    // A missing key is the normal case and returns early, so the warning below is logged only for
    // a list that exists but fails to parse or convert.
    if (!store.HasKey(ProfileManagementTestInstaller::OlderStorageKey))
        return {};
    try {
        return ParseJson(store.GetString(ProfileManagementTestInstaller::OlderStorageKey))
            .get<ProfileManagerState>()
            .profiles;
    } catch (const std::exception& error) {
        Log::Warning("The earlier profile list of the game-profile test cannot be read: " + Describe(error));
        return {};
    }
}

} // namespace

ProfileManagementTestInstaller::ProfileManagementTestInstaller(Settings settings)
{
    std::vector<std::shared_ptr<Profile>> known;
    // Disabled stubs and those without a profile are dropped here, so the service receives no null
    // pointers.
    for (const auto& stub : settings.profiles) {
        if (stub.enabled && stub.profile)
            known.push_back(stub.profile);
    }
    if (settings.testPersistence) {
        m_store = std::make_shared<Yarv::Persistence::DataPersistence>(StorePrefix);
        // Clearing comes before the older list is read, so a cleared store brings back no older
        // profiles either.
        if (settings.clearPersistence)
            m_store->DeleteAll();
    }
    // As many as the screen has places for.
    m_profiles = std::make_unique<ProfileManager>(Capacity);
    if (m_store) {
        for (const auto& profile : OlderList(*m_store))
            m_profiles->Add(profile);
    }
    // The stubs go to the service and not into m_profiles: Ann and Ben are known to it without
    // being in the list.
    m_service = std::make_unique<Brimlo::Profiles::Service::ProfileServiceStub>(std::move(known), ServiceDelay);
    m_synchronizers = std::make_unique<Brimlo::Profiles::Synchronization::ProfileSynchronizerManager>(
        std::make_shared<Brimlo::Profiles::Synchronization::ProfileSynchronizerFactoryStub>());
    // The manager takes the list, service and synchronizers by reference, so they are built first
    // and declared before it, which destroys them after it.
    m_manager = std::make_unique<Profiles::SyncProfileManager>(nullptr, *m_profiles, *m_service, *m_synchronizers);
    if (m_store) {
        m_storer = std::make_unique<Profiles::ProfileManagerStorer>("Profiles", *m_manager, *m_manager, m_store);
        m_storer->Initialize();
    }
}

void ProfileManagementTestInstaller::OnDestroy()
{
    // Without testPersistence no storer was made, and the pointer is null.
    if (m_storer)
        m_storer->Dispose();
}

SceneDefinition ProfileManagementTestDefinition()
{
    return {.name = "GameProfileManagementTest",
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject("GameProfileManagementTest");
                    const auto& screen =
                        object.AddComponent<ControlScreen>(BrimloFamilyQuickGameMenuController::Screen);
                    // Added before the view controller, whose constructor takes the manager that
                    // this component owns.
                    auto& installer =
                        object.AddComponent<ProfileManagementTestInstaller>(ProfileManagementTestInstaller::Settings{
                            .testPersistence = true,
                            .profiles = {{.profile = std::make_shared<Profile>("1", "Ann")},
                                         {.profile = std::make_shared<Profile>("2", "Ben")}}});
                    auto& profiles =
                        object.AddComponent<GameProfileManagementViewController>(screen, installer.Manager());
                    // The handler captures nothing, so it depends on no object of the scene.
                    profiles.OnProfileLaunched()
                        .Subscribe([](const Brimlo::Profiles::ProfilePtr& profile) {
                            Log::Info("The game-profile test picks " + profile->ToString());
                        })
                        .Detach();
                },
            .fadesIn = false};
}

} // namespace Family
