/*
 * Starts the program under different hosts, folders and Android versions, and checks what it
 * binds, what it reports and what it leaves behind. Some tests run the whole game through
 * RunningGame, others only the installer, a component or a notice on a bare session. Since
 * services and several slots are static, the blocks inside a test matter: each ends one session
 * before the next begins or before the slots are looked at.
 */
#include "foundation/dialogs/dialog_view.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/app/profile_context.h"
#include "game/app/storage_utility.h"
#include "game/host/host_components.h"
#include "game/menus/gui_texture_ratio_fitter.h"
#include "game/menus/saves_notice.h"
#include "game/menus/title/intro_menu.h"
#include "hosts/standalone/standalone_host.h"
#include "platform/system/posix_file_system.h"
#include "tests/game/fake_host.h"
#include "tests/game/running_game.h"
#include "tests/support/recording_android.h"

#include <unistd.h>

#include <fstream>

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(StartUp, ChoosesTheHostByStartSceneThenFamilyManagerThenSetting)
{
    using enum ServiceLayer;
    // Other is in no selection, so the family manager decides, and without one the setting of the
    // installer. Both is in two selections and gets Default, so the first match counts. Second
    // shows that a listed scene outweighs a living family manager.
    const struct {
        const char* scene;
        bool familyManager;
        ServiceLayer expected;
    } cases[] = {
        {"Other", false, Glimmerax}, {"Other", true, Brimlo}, {"Both", true, Default}, {"Second", true, Glimmerax}};
    for (const auto& c : cases) {
        Platform::HeadlessSession session;
        std::optional<ServiceLayer> installed;
        AppContextScriptableInstaller installer{
            .serviceLayer = Glimmerax,
            .serviceLayerSelections = {{{{"Both"}}, Default}, {{{"Both"}, {"Second"}}, Glimmerax}},
            .hosts = {.isFamilyManagerAlive = [&] { return c.familyManager; }}};
        // Each layer only records that it was called, so no real host is started. The value of
        // host is copied, as the loop variable is gone by the time the function runs.
        for (const ServiceLayer host : {Glimmerax, Brimlo, Default})
            installer.hosts.layers[host] = [&installed, host](Container&) { installed = host; };

        installer.InstallBindings(Application::Services(), c.scene);
        // The installer writes its choice back into its own setting, and it must agree with the
        // layer that was really called.
        EXPECT_EQ(installer.serviceLayer, c.expected) << c.scene;
        EXPECT_EQ(installed, c.expected) << c.scene;
    }
}

TEST(StartUp, StopsWithAClearMessageWhenItCannotGoOn)
{
    {
        Platform::HeadlessSession session;
        EXPECT_THAT([] { App::StartProgram("Nowhere"); }, ThrowsMessage<ArgumentException>(HasSubstr("Nowhere")));
    }
    {
        Platform::HeadlessSession session;
        // An array that is never closed cannot be parsed. The message has to name the file, so
        // that the reader knows which one to mend.
        ReplaceFile(Files(), Application::PersistentDataPath() / "settings.json", "[1");
        EXPECT_THAT([] { App::StartProgram(); }, ThrowsMessage<FormatException>(HasSubstr("settings.json")));
        // This installer has no function for the layer it is set to, which is an error and not a
        // start without a host.
        EXPECT_THROW(AppContextScriptableInstaller{ServiceLayer::Brimlo}.InstallBindings(Application::Services()),
                     ArgumentOutOfRangeException);
    }
    // With BuildEnv.json alone, the start gets as far as the chapter list. The message expected
    // there gives both the list that failed and the file that was the cause.
    const Platform::TemporaryFolder assets;
    std::filesystem::copy(GLIMMERAX_SOURCE_DIR "/assets/BuildEnv.json", assets.Path());
    Platform::HeadlessSession session{{.runtime = {.assetsFolder = assets.Path()}}};
    EXPECT_THAT(
        [] { App::StartProgram(); },
        ThrowsMessage<Exception>(HasSubstr(
            "The chapter list of the levels AppStore cannot be read: Level file LevelAppStore/ChapterBk not found")));
}

TEST(StartUp, OffersTheHostsTheServicesOfTheCommandLineAndNoneWithout)
{
    {
        RunningGame game;
        EXPECT_EQ(Application::Services().Resolve<ServiceSettings>().authorizationServer.issuer, "");
    }
    ServiceSettings services;
    services.authorizationServer.issuer = "http://127.0.0.1:4000";
    // Settings handed to StartProgram are bound in the application's container, where a host can
    // resolve them.
    RunningGame game{{}, [&](auto&) { App::StartProgram({}, services); }};
    EXPECT_EQ(Application::Services().Resolve<ServiceSettings>().authorizationServer.issuer, "http://127.0.0.1:4000");
}

TEST(StartUp, LeavesNothingInTheStaticSlotsOrTheProxyWhenTheProgramEnds)
{
    // Created outside the session, so that it can still be asked after the session has ended. It
    // must then have let go of its implementation.
    const auto proxy = std::make_shared<AccountServices::Storage::DataStorageManagerScriptableProxy>();
    {
        Platform::HeadlessSession session;
        AppContextScriptableInstaller{.dataStorageManagerScriptableProxy = proxy, .hosts = Hosts::ProgramHosts()}
            .InstallBindings(Application::Services());
        // The installer was a temporary and is gone by now; the bindings it made live on in the
        // application's container, and are set going here.
        Application::Services().Initialize();
        EXPECT_TRUE(proxy->Get("app"));
    }
    EXPECT_FALSE(proxy->Implementation());
    {
        RunningGame game;
        EXPECT_EQ(ProfileContext::Instance()->Profile().Id(), "auto");
        // As a host's modal screen leaves it when the program ends under it.
        IntroMenu::DisableGUI = true;
        // An id that tries to climb out of the folder still gives a file directly in data.
        EXPECT_EQ(StorageUtility::GetProfileSavePath("../../x").parent_path(),
                  game.session.GetRuntime().settings.dataFolder / "data");
    }
    // These are static, so whatever stayed in them would reach the next game in the same process.
    // DisableGUI was set by hand above, and the end of the game has to reset it.
    EXPECT_FALSE(ProfileContext::Instance());
    EXPECT_FALSE(AppContextLayerHelper::implementation);
    EXPECT_FALSE(IntroMenu::DisableGUI);
}

TEST(HostScenes, HideTheSessionMenuWithoutAnAccountCoverTheScreenAndLoadOnwards)
{
    RunningGame game{{.display = {.size = {1920, 1080}}}};
    Scene& scene = Scenes().Active();
    SceneObject& sessionMenu = scene.CreateObject("SessionMenu");
    sessionMenu.AddComponent<ProfileSessionMenuVisibilityComponent>(ProfileContext::AppContextService());
    auto& backdrop = SceneLayout::AddBackdrop(scene, "Backdrop", "Images/Title/Background");
    backdrop.Object().AddComponent<GuiTextureRatioFitter>(backdrop);
    game.session.Step();
    EXPECT_FALSE(sessionMenu.ActiveSelf());
    // The backdrop keeps its shape and fills the width: 1920 wide makes it 1440 high, 360 more
    // than the screen, so 180 hang over at the top and as many at the bottom.
    EXPECT_EQ(backdrop.GetCanvasRect(), (Rect{0, -180, 1920, 1440}));

    Scenes().Define({.name = "Launcher"});
    // The loader needs no call of its own: being in the scene is enough to lead on to the named
    // one. Leaving the game's scenes also clears the profile context.
    scene.CreateObject("Loader").AddComponent<SceneLoader>("Launcher");
    EXPECT_TRUE(game.Reaches("Launcher"));
    EXPECT_FALSE(ProfileContext::Instance());
}

class ImmersiveMode : public testing::Test {
protected:
    void Start(int apiLevel)
    {
        // The answer must be there before the program starts, since the start already asks for the
        // version.
        android.answers["SDK_INT"] = apiLevel;
        game.emplace(Platform::HeadlessSettings{}, [&](auto& session) {
            session.device.android = &android;
            App::StartProgram();
        });
    }

    /// Runs what waits on Android's user-interface thread, and gives the calls that it made of the utility class.
    std::vector<std::string> RunPostedSteps()
    {
        // Forgets the calls made before, so that only those of the posted steps are returned.
        android.calls.clear();
        // The list is taken out before it is run, so a step may post another one without
        // disturbing the loop. What it posts waits for the next call.
        for (const auto& step : std::exchange(android.runnables, {}))
            step();
        std::erase_if(android.calls, [](const std::string& call) { return !call.starts_with("com.yarvlabs"); });
        return android.calls;
    }

    // The session keeps a pointer to this recorder, so it stands before the game and is destroyed
    // after it.
    Testing::RecordingAndroid android;
    std::optional<RunningGame> game;
};

TEST_F(ImmersiveMode, IsSetAtTheStartAndOnEachReturnButNotWhilePaused)
{
    const std::string immerse = "com.yarvlabs.util.ViewUtil.setImmersiveModeSticky(getDecorView)";
    Start(30);
    EXPECT_THAT(RunPostedSteps(), ElementsAre("com.yarvlabs.util.ViewUtil.register(getDecorView)", immerse));

    Runtime& runtime = game->session.GetRuntime();
    runtime.SetFocused(false);
    runtime.SetPaused(true);
    runtime.SetFocused(true);
    // A step was posted although the game is paused, yet it calls nothing of the utility class
    // when it runs. The state that counts is the one at the time of running.
    EXPECT_EQ(android.runnables.size(), 1);
    EXPECT_THAT(RunPostedSteps(), ElementsAre());

    // The end of the pause sets the mode again, but does not register the view a second time.
    runtime.SetPaused(false);
    EXPECT_THAT(RunPostedSteps(), ElementsAre(immerse));
    EXPECT_EQ(android.LiveObjects(), 0);
}

TEST_F(ImmersiveMode, IsNotTriedOnAnAndroidWithoutIt)
{
    // Level 10 is older than sticky immersive mode, which Android has had since level 19. The log
    // shows that the version was read, and nothing is posted.
    Start(10);
    EXPECT_TRUE(game->session.Logged(">>> SDK_INT: 10"));
    EXPECT_TRUE(android.runnables.empty());
}

/// The notice that stands in for the game, once it shows.
Control NoticeItem(Platform::HeadlessSession& session, const std::string& name)
{
    // A failed EXPECT does not stop a function, and ASSERT cannot be used in one that returns a
    // value. If no dialog came, the at(0) below throws and ends the test.
    EXPECT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find("ScSavesNotice")); }, 2));
    session.RunFor(0.5);
    const auto dialogs = Scenes().Active().Root().GetComponentsInChildren<Dialogs::DialogView>();
    return dialogs.at(0)->Object().GetComponent<ControlScreen>()->Find(name);
}

TEST(StartUp, ASaveThatCannotBeReadIsLeftAsItIsAndAGrownUpIsToldWhereItIs)
{
    // The paths are functions because they depend on the session's data folder, which is not set
    // up until the loop runs.
    const struct {
        const char* save;
        std::function<std::filesystem::path()> file;
    } cases[] = {
        {"the profile's", [] { return StorageUtility::GetProfileSavePath("auto"); }},
        {"the application's", [] { return StorageUtility::GetAppSavePath(); }},
    };
    for (const auto& c : cases) {
        const Platform::TemporaryFolder data;
        Platform::HeadlessSession session{{.runtime = {.dataFolder = data.Path()}}};
        const auto file = c.file();
        // A folder in the save's place cannot be read as a file. What lies in it shows at the end
        // whether anything was replaced or deleted.
        std::filesystem::create_directories(file / "kept");
        try {
            App::StartProgram();
        } catch (const AccountServices::Storage::UnreadableSaveException&) {
            // The program shows the notice by itself, once this engine has ended.
            SavesNotice::Show(SavesNotice::Problem::CannotRead, file.parent_path());
        }
        EXPECT_THAT(NoticeItem(session, "message").GetText("text"), HasSubstr(file.parent_path().string())) << c.save;
        EXPECT_THAT(NoticeItem(session, "title").GetText("text"), testing::Eq("For grown-ups")) << c.save;
        session.Click(NoticeItem(session, "ok"));
        EXPECT_TRUE(session.GetRuntime().quitRequested) << c.save;
        EXPECT_TRUE(std::filesystem::is_directory(file / "kept")) << c.save;
    }
}

TEST(StartUp, ADataFolderThatCannotBeWrittenIsReportedToAGrownUpAndOneThatCannotBeAFolderOnTheCommandLine)
{
    const Platform::TemporaryFolder data;
    std::ofstream{data.Path() / "file"} << "not a folder";
    // Handlers are tried in order, so the unwritable folder must come before the general
    // IOException. The lock is released at the end of the try block, before the next folder is
    // tried.
    const auto failure = [](const std::filesystem::path& folder) -> std::string {
        try {
            const Platform::DataFolderLock lock{folder};
        } catch (const Platform::UnwritableFolderException&) {
            return "unwritable";
        } catch (const IOException&) {
            return "not a folder";
        }
        return "none";
    };
    // The path leads through an ordinary file, so no folder can be made there, whatever the
    // permissions.
    EXPECT_EQ(failure(data.Path() / "file" / "glimmerax"), "not a folder");
    // The administrator may write anywhere.
    if (::geteuid() != 0) {
        // The folder can still be entered and listed, but nothing can be created in it. That must
        // be noticed both for a new folder inside it and for the folder itself.
        std::filesystem::permissions(data.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_EQ(failure(data.Path() / "glimmerax"), "unwritable");
        EXPECT_EQ(failure(data.Path()), "unwritable");
        // Without the right to write, the contents of the temporary folder could not be removed.
        std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_all);
    }
    Platform::HeadlessSession session;
    SavesNotice::Show(SavesNotice::Problem::CannotWrite, data.Path());
    EXPECT_THAT(NoticeItem(session, "message").GetText("text"),
                HasSubstr("cannot write in the folder of its saves, so it cannot keep the stars"));
}

} // namespace
} // namespace Glimmerax::Algebra
