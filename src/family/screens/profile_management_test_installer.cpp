/*
 * Sets up a test scene for the game-profile screen: a service receives the enabled children, a
 * profile list starts empty or from stored preferences, and a synchronising manager is built on
 * the two. With persistence on, a storer works on the same list and preferences and is disposed
 * with the installer. The scene definition hands the manager to the screen's controller.
 */
#include "family/screens/profile_management_test_installer.h"

#include "family/menus/family_menus.h"
#include "family/screens/game_profile_screen.h"

namespace Family {

using namespace Engine;
namespace Model = Brimlo::Profiles;

namespace {

// Keeps the order of the stubs and drops those that are disabled or have no profile; in the test
// scene below, Sami is left out this way.
std::vector<std::shared_ptr<Model::Profile>>
EnabledProfiles(const std::vector<ProfileManagementTestInstaller::ProfileStub>& stubs)
{
    std::vector<std::shared_ptr<Model::Profile>> profiles;
    for (const auto& stub : stubs)
        if (stub.enabled && stub.profile)
            profiles.push_back(stub.profile);
    return profiles;
}

} // namespace

ProfileManagementTestInstaller::ProfileManagementTestInstaller(Settings settings)
    : m_service(EnabledProfiles(settings.profiles)),
      m_synchronizers(std::make_shared<Model::Synchronization::ProfileSynchronizerFactoryStub>())
{
    if (!settings.testPersistence) {
        m_profiles = std::make_unique<Model::ProfileManager>(Capacity);
    } else {
        m_preferences = std::make_shared<Yarv::Persistence::DataPersistence>(PreferencesPrefix);
        // Clearing comes before the read below, so that a cleared run starts with an empty list.
        if (settings.clearPersistence)
            m_preferences->DeleteAll();
        // Room for as many children as without persistence: a list made of the stored ones alone would be full.
        m_profiles = std::make_unique<Model::ProfileManager>(Capacity);
        if (const auto stored = Family::Profiles::ReadProfileList(*m_preferences, StoredStateKey))
            for (const auto& profile : stored->profiles)
                m_profiles->Add(profile);
    }
    m_manager = std::make_unique<Model::Synchronization::SyncProfileManager>(*m_profiles, m_service, m_synchronizers);
    // The stored profiles are already in the list when the storer starts. Without persistence
    // m_storer stays null, which the destructor allows for.
    if (m_preferences) {
        m_storer = std::make_unique<Family::Profiles::ProfileManagerStorer>(StorerKey, *m_profiles, *m_profiles,
                                                                            m_preferences);
        m_storer->Initialize();
    }
}

// The body runs before the members are destroyed, so the profile list still exists while the
// storer is disposed.
ProfileManagementTestInstaller::~ProfileManagementTestInstaller()
{
    if (m_storer)
        m_storer->Dispose();
}

SceneDefinition ProfileManagementTestDefinition()
{
    return {
        .name = ProfileManagementTestInstaller::SceneName, .build = [](Scene& scene) {
            auto& object = scene.CreateObject("GameProfileManagementTest");
            const auto& screen = object.AddComponent<ControlScreen>(BrimloFamilyQuickGameMenuController::Screen);
            const auto child = [](const char* id, const char* name) {
                return ProfileManagementTestInstaller::ProfileStub{.profile =
                                                                       std::make_shared<Model::Profile>(id, name)};
            };
            // The controller added below takes both the screen and this installer's manager, so it
            // has to come after them.
            auto& installer =
                object.AddComponent<ProfileManagementTestInstaller>(ProfileManagementTestInstaller::Settings{
                    .testPersistence = true,
                    .profiles = {child("test-1", "Ada"),
                                 child("test-2", "Noor"),
                                 {.enabled = false, .profile = std::make_shared<Model::Profile>("test-3", "Sami")}}});
            object.AddComponent<GameProfileManagementViewController>(screen, installer.Manager());
            screen.Find(BrimloFamilyQuickGameMenuController::GoBackPart).SetVisible(false);
        }};
}

} // namespace Family
