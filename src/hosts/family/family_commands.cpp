#include "hosts/family/family_commands.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"
#include "foundation/scenes/scene_context_extensions.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/host/host_commands.h"
#include "game/menus/fade_in_out_transitioner.h"
#include "game/menus/title/intro_menu.h"
#include "game/scene_names.h"
#include "hosts/family/family_bridge.h"

namespace Hosts {

using namespace Engine;
using namespace Glimmerax::SceneContexts;
namespace Algebra = Glimmerax::Algebra;

namespace {

/// The profile whose session is starting or reloading: its session is the one that plays.
std::shared_ptr<Brimlo::Profiles::IProfile> PlayingProfile()
{
    auto* manager = Family::BrimloFamilyManager::Instance;
    if (!manager)
        throw InvalidOperationException{"The family host has not started"};
    const auto session = manager->ProfileSessionManager->GetCurrent();
    if (!session)
        throw InvalidOperationException{"No family profile session is playing"};
    return session->Profile();
}

/// The profile whose session reloads. Its play session may be paused, as while a newer cloud state is taken in.
std::shared_ptr<Brimlo::Profiles::IProfile> ReloadingProfile()
{
    auto* manager = Family::BrimloFamilyManager::Instance;
    if (!manager)
        throw InvalidOperationException{"The family host has not started"};
    for (const auto& session : manager->ProfileSessionManager->Sessions()) {
        if (session->PlaySession())
            return session->Profile();
    }
    throw InvalidOperationException{"No family profile session has a play session"};
}

Task<> EnterGame(TaskScope&, std::shared_ptr<Brimlo::Profiles::IProfile> profile, CancellationToken cancellation,
                 Glimmerax::Commands::Progress progress)
{
    Algebra::StartGameCommand start;
    start.parameters.extraBindings = [profile = std::move(profile)](Container& container) {
        container.BindInstance(profile).As<Brimlo::Profiles::IProfile>();
        BrimloFamilyBridge::InstallBindings(container);
    };
    co_await start.Execute(std::move(cancellation), std::move(progress));
}

Task<> LoadScene(TaskScope&, std::string scene, LoadSceneMode mode)
{
    // A single load takes the profile context away, with every game scene below it, before the new scene comes.
    co_await Application::Services().Resolve<ISceneContextLoader>().LoadSceneAsync(scene, mode,
                                                                                   SceneContextRelationship::None);
}

/// Whether a scene of the game other than its title page is in sight, below the profile context, so that the title
/// page can take its place. A family scene may have taken the game away meanwhile, profile context and all.
bool GameSceneInSight()
{
    const auto& scenes = Scenes();
    const Handle<Scene> context = SceneContextExtensions::GetParentContext(scenes.Active());
    return context && context->Name() == Algebra::SceneNames::ProfileContext &&
           !scenes.Find(Algebra::SceneNames::Title);
}

/// The one fader of the quieting, made on first use: it stays for every scene to come.
Algebra::FadeInOutTransitioner& QuietingFader()
{
    static Handle<Algebra::FadeInOutTransitioner> fader;
    if (!fader)
        fader = Algebra::FadeInOutTransitioner::Create();
    return *fader;
}

Task<> QuietGame(TaskScope&)
{
    Log::Info("BeforeShowUIModalCommand");
    Algebra::IntroMenu::DisableGUI = true;
    if (!GameSceneInSight())
        co_return;
    auto& fader = QuietingFader();
    fader.FadeOut();
    co_await WaitUntil([&fader] { return fader.IsFadeCompleted(); });
    // The scenes may have changed during the fade: a logout or a relaunch brings a family scene, which takes the
    // black away, and the game may have gone back to its title page by itself.
    if (GameSceneInSight())
        co_await Scenes().Active().Resolve<ISceneContextLoader>().LoadSceneAsync(
            Algebra::SceneNames::Title, LoadSceneMode::Single, SceneContextRelationship::Sibling);
}

} // namespace

Task<> StartProfileCommand::Execute(CancellationToken cancellation, Glimmerax::Commands::Progress progress)
{
    return EnterGame(Application::Tasks(), PlayingProfile(), std::move(cancellation), std::move(progress));
}

Task<> LoadGameSettingsMenuCommand::Execute(CancellationToken /*cancellation*/,
                                            Glimmerax::Commands::Progress /*progress*/)
{
    return LoadScene(Application::Tasks(), sceneName, mode);
}

Task<> ReloadProfileCommand::Execute(CancellationToken cancellation, Glimmerax::Commands::Progress progress)
{
    auto profile = ReloadingProfile();
    Log::Info("Reloading the game of profile " + profile->Id() + " from its save");
    // A store that is not enabled is not written as its context goes.
    Application::Services().Resolve<Glimmerax::AccountServices::Storage::IDataStorageManager>().SetEnabled(
        profile->Id(), false);
    return EnterGame(Application::Tasks(), std::move(profile), std::move(cancellation), std::move(progress));
}

Task<> BeforeShowUIModalCommand::Execute(CancellationToken /*cancellation*/, Glimmerax::Commands::Progress /*progress*/)
{
    return QuietGame(Application::Tasks());
}

} // namespace Hosts
