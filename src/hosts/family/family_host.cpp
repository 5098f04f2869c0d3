#include "hosts/family/family_host.h"

#include "engine/application.h"
#include "family/app/family_scenes.h"
#include "family/profiles/sync_storage_triggers.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/cloud/profile_state_manager.h"
#include "game/host/host_commands.h"
#include "hosts/family/family_service_layer.h"
#include "hosts/family/locale_filter.h"

namespace Hosts {

using namespace Engine;
using Glimmerax::Algebra::ServiceLayer;
using Glimmerax::Algebra::StartGameCommand;

namespace {

/// The profile whose session is starting: its session is the one that plays.
std::shared_ptr<Brimlo::Profiles::IProfile> StartingProfile()
{
    auto* manager = Family::BrimloFamilyManager::Instance;
    if (!manager)
        throw InvalidOperationException{"The family host has not started"};
    const auto session = manager->ProfileSessionManager->GetCurrent();
    if (!session)
        throw InvalidOperationException{"No family profile session is starting"};
    return session->Profile();
}

/// Enters the game as the profile whose session starts.
class StartProfileCommand : public Glimmerax::Commands::ICommand {
public:
    Task<> Execute(CancellationToken cancellation = {}, Glimmerax::Commands::Progress progress = {}) override
    {
        StartGameCommand start;
        start.parameters.extraBindings = [profile = StartingProfile()](Container& container) {
            container.BindInstance(profile).As<Brimlo::Profiles::IProfile>();
        };
        return start.Execute(std::move(cancellation), std::move(progress));
    }
};

/// Takes the player out of the game, back to the family host's entry, whose launch runs again.
class QuitProfileCommand : public Glimmerax::Commands::ICommand {
public:
    Task<> Execute(CancellationToken = {}, Glimmerax::Commands::Progress = {}) override
    {
        co_await Application::Services().Resolve<Glimmerax::SceneContexts::ISceneContextLoader>().LoadSceneAsync(
            Family::SceneNames::Intro, LoadSceneMode::Single, Glimmerax::SceneContexts::SceneContextRelationship::None);
    }
};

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

std::shared_ptr<Family::BrimloFamilyProductSettings> FamilyProductSettings()
{
    auto settings = std::make_shared<Family::BrimloFamilyProductSettings>();
    settings->brimloAppName = "Glimmerax Algebra";
    settings->backendSettings = std::make_shared<Family::BackendSettings>();
    settings->backendSettings->backendEnvironment = Family::BackendEnvironment::stub;
    auto profiles = std::make_shared<GameProfileSystemInstaller>();
    const auto start = std::make_shared<StartProfileCommand>();
    profiles->commands = {.start = start, .quit = std::make_shared<QuitProfileCommand>(), .reload = start};
    settings->profileSystemInstaller = profiles;
    settings->clearDataCommand = std::make_shared<Glimmerax::Algebra::ClearGameDataCommand>();
    settings->projectLocaleFilter = std::make_shared<GlimmeraxLocaleFilter>();
    // The family's home opens the game; a family with one child flies straight in during its first sessions, and
    // one with several chooses who plays whenever the app comes back.
    settings->showAppsHubAtStart = true;
    settings->sessionsBeforeShowingAppsHub = FirstSessionsStraightIntoTheGame;
    settings->quickGameProfileOnFocusEnabled = true;
    return settings;
}

Glimmerax::Algebra::ServiceLayerSelection FamilySelection()
{
    return {.scenes = {{Family::SceneNames::Intro}}, .serviceLayer = ServiceLayer::Brimlo};
}

} // namespace Hosts
