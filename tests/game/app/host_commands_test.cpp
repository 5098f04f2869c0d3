/*
 * Runs the host's commands against a headless game and checks the scenes, bindings and files they
 * leave behind. The start command is asynchronous: Execute returns a task, and the game moves on
 * only while the session awaits it or steps frames. That lets one test step in halfway through a
 * start.
 */
#include "foundation/scenes/scene_context_loader.h"
#include "game/cloud/profile_state_manager.h"
#include "game/host/host_commands.h"
#include "game/menus/title/intro_menu.h"
#include "game/migration/legacy_preferences.h"
#include "game/progression/progression_manager.h"
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using namespace Brimlo::Profiles;

TEST(HostCommands, StartEntersTheGameWithTheSaveThatWasPulled)
{
    RunningGame game{{}, "ScOption"};
    const auto mia = std::make_shared<Profile>("7", "Mia");
    Yarv::Persistence::DataPersistenceObjectModel pulled;
    pulled.Set("Progression", std::make_shared<Progression>(Progression{.generation = 4}));
    // The commit goes through the running game's own storage manager and serializer, so the pulled
    // state lands where the start will read it. Generation 4 differs from a fresh progression's 0,
    // so finding it later proves the save was loaded.
    ProfileStateManager{std::make_shared<Session::ProfileSessionManagerStub::Session>(mia),
                        game.Resolve<ProfileStateManager::IDataStorageManager>(),
                        game.Resolve<Yarv::Persistence::ISerializor>()}
        .SetState(std::make_shared<ProfileStateManager::Commit>(pulled));

    StartGameCommand start;
    // The lambda shares ownership of mia, and the address comparison below relies on this very
    // instance being bound, not an equal copy.
    start.parameters.extraBindings = [mia](Container& container) { container.BindInstance(mia).As<IProfile>(); };
    game.session.Await(start.Execute());
    EXPECT_EQ(game.SceneName(), "Intro");
    EXPECT_EQ(Scenes().Loaded().size(), 2u);
    EXPECT_EQ(&ProfileContext::Instance()->Profile(), mia.get());
    EXPECT_EQ(game.Resolve<ProgressionManager>().GetProgression().generation, 4);
    EXPECT_THAT(game.Problems(), testing::IsEmpty());

    start.landing = {"Nowhere"};
    EXPECT_THROW(game.session.Await(start.Execute()), Exception);
}

TEST(HostCommands, StartLandsNowhereWhenAnotherSceneTookTheGameAwayAsItCame)
{
    RunningGame game{{}, "ScOption"};
    const auto mia = std::make_shared<Profile>("7", "Mia");
    StartGameCommand start;
    start.parameters.extraBindings = [mia](Container& container) { container.BindInstance(mia).As<IProfile>(); };
    auto started = start.Execute();
    // Stops the start midway, once the profile context scene exists but before the task is
    // awaited. The Single load that follows then replaces all loaded scenes.
    ASSERT_TRUE(game.session.RunUntil([] { return static_cast<bool>(Scenes().Find(SceneNames::ProfileContext)); }));
    (void)Application::Services().Resolve<SceneContexts::ISceneContextLoader>().LoadSceneAsync(
        "ScOption", LoadSceneMode::Single, SceneContexts::SceneContextRelationship::None);
    game.session.Await(started);
    // Two further frames give a late landing the chance to show itself before the scenes are
    // counted.
    game.session.StepFrames(2);
    EXPECT_EQ(game.SceneName(), "ScOption");
    EXPECT_EQ(Scenes().Loaded().size(), 1u);
    EXPECT_THAT(game.Problems(), testing::IsEmpty());
}

TEST(HostCommands, GiveBackTheTitlePageAndClearTheOldPreferences)
{
    Platform::HeadlessSession session;
    // Set beforehand, so that false afterwards can only come from the command.
    IntroMenu::DisableGUI = true;
    session.Await(AfterCloseUIModalCommand{}.Execute());
    EXPECT_FALSE(IntroMenu::DisableGUI);

    ReplaceFile(Files(), LegacyPreferences::FilePath(), "Sound : 1 : System.Int32");
    session.Await(ClearGameDataCommand{}.Execute());
    EXPECT_EQ(Files().Read(LegacyPreferences::FilePath()), "");
}

} // namespace
} // namespace Glimmerax::Algebra
