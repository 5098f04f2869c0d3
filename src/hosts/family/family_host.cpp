#include "hosts/family/family_host.h"

#include "engine/application.h"
#include "family/app/family_scenes.h"
#include "family/profiles/sync_storage_triggers.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/cloud/profile_state_manager.h"
#include "game/host/host_commands.h"
#include "hosts/family/family_commands.h"
#include "hosts/family/family_service_layer.h"
#include "hosts/family/locale_filter.h"

namespace Hosts {

using namespace Engine;
using Glimmerax::Algebra::ServiceLayer;

namespace {

/// The family profile system with the game's own state managers, which keep each profile's save file.
class GameProfileSystemInstaller : public Family::Profiles::ProfileSystemInstaller {
public:
    std::shared_ptr<Brimlo::Profiles::Synchronization::IProfileStateManagerFactory>
    ResolveProfileStateManagerFactory() override
    {
        if (!m_stateManagers) {
            auto& services = Application::Services();
            m_stateManagers = std::make_shared<Glimmerax::Algebra::ProfileStateManager::Factory>(
                *ResolveProfileSessionManager(),
                services.Resolve<Glimmerax::AccountServices::Storage::IDataStorageManager>(),
                services.Resolve<Yarv::Persistence::ISerializor>());
        }
        return m_stateManagers;
    }

    /// Each profile's cloud play state gets a pair of its own: progress goes up as it is saved, and a newer state
    /// found on resume is taken in.
    Triggers ResolveProfileStateSynchronizerTriggers() override
    {
        auto& sessions = *ResolveProfileSessionManager();
        auto* manager = m_manager;
        return {std::make_shared<Family::Profiles::ProfileSyncStorageOnStateChanged>(sessions),
                std::make_shared<Family::Profiles::ProfileSyncStorageOnResume>(
                    [manager] { return manager->Spinner; }, sessions, syncStorageOnResumeTriggerSettings)};
    }

    std::optional<Family::Profiles::ProfileSyncStorageOnResume::Settings> syncStorageOnResumeTriggerSettings;

private:
    std::shared_ptr<Brimlo::Profiles::Synchronization::IProfileStateManagerFactory> m_stateManagers;
};

constexpr std::int32_t FirstSessionsStraightIntoTheGame = 3;

} // namespace

void InstallFamilyLayer(Container& container)
{
    container.BindSingle<BrimloFamilyServiceLayer>().As<Glimmerax::Algebra::IAppContextServiceLayer>();
}

std::shared_ptr<Family::TestSettings> FamilyTestSettings()
{
    const auto* host = Application::Services().TryResolve<FamilyHostSettings>();
    return host && host->testersTools ? host->testSettings : nullptr;
}

std::shared_ptr<Family::BrimloFamilyProductSettings> FamilyProductSettings()
{
    const auto* services = Application::Services().TryResolve<Glimmerax::ServiceSettings>();
    auto settings = FamilyProductSettingsFor(services ? *services : Glimmerax::ServiceSettings{});
    if (const auto* host = Application::Services().TryResolve<FamilyHostSettings>())
        settings->appsInstalledOnDesktop = host->appsInstalledOnDesktop;
    if (auto test = FamilyTestSettings()) {
        settings->qaToolsEnabled = true;
        settings->testSettings = std::move(test);
    }
    return settings;
}

std::shared_ptr<Family::BrimloFamilyProductSettings>
FamilyProductSettingsFor(const Glimmerax::ServiceSettings& services)
{
    auto settings = std::make_shared<Family::BrimloFamilyProductSettings>();
    settings->brimloAppName = "Glimmerax Algebra";
    settings->backendSettings = std::make_shared<Family::BackendSettings>();
    auto profiles = std::make_shared<GameProfileSystemInstaller>();
    if (services.family.clientId.empty()) {
        settings->backendSettings->backendEnvironment = Family::BackendEnvironment::stub;
        settings->backendSettings->stub = Family::ReadStubEnvironmentSettings();
    } else {
        // The services named are the production backend's, whatever machine they run on.
        settings->backendSettings->backendEnvironment = Family::BackendEnvironment::production;
        Family::ApplyServiceSettings(*settings->backendSettings, services);
        // The token exchange of a login that another app shared names this client.
        settings->oauthClientIdMobile = services.family.clientId;
        settings->oauthRedirectUriMobile = services.family.redirectUri;
        for (auto* address :
             {&profiles->cloudStorageProduction, &profiles->cloudStorageDev, &profiles->cloudStorageStaging})
            *address = services.backendUrl;
    }
    // Leaving the game opens the family's profile menu behind the parents gate.
    auto quit = std::make_shared<LoadGameSettingsMenuCommand>();
    quit->sceneName = Family::SceneNames::GameMenu;
    profiles->commands = {.start = std::make_shared<StartProfileCommand>(),
                          .quit = std::move(quit),
                          .reload = std::make_shared<ReloadProfileCommand>()};
    settings->profileSystemInstaller = profiles;
    settings->clearDataCommand = std::make_shared<Glimmerax::Algebra::ClearGameDataCommand>();
    settings->projectLocaleFilter = std::make_shared<GlimmeraxLocaleFilter>();
    // The family's home opens the game; a family with one child flies straight in during its first sessions, and
    // one with several chooses who plays whenever the app comes back.
    settings->showAppsHubAtStart = true;
    settings->sessionsBeforeShowingAppsHub = FirstSessionsStraightIntoTheGame;
    settings->quickGameProfileOnFocusEnabled = true;
    settings->beforeShowUIModalCommand = std::make_shared<BeforeShowUIModalCommand>();
    settings->afterClosingUIModalCommand = std::make_shared<Glimmerax::Algebra::AfterCloseUIModalCommand>();
    return settings;
}

Glimmerax::Algebra::ServiceLayerSelection FamilySelection()
{
    return {.scenes = {{Family::SceneNames::Intro}, {Family::SceneNames::TestConfiguration}},
            .serviceLayer = ServiceLayer::Brimlo};
}

} // namespace Hosts
