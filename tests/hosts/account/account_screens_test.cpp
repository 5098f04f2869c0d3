/*
 * Drives the account host through its login scene and main menu by tapping controls on a headless
 * session, then checks the scene, the texts, the current profile and the saves that come out. A
 * test owns the temporary folder and a TappedRun takes its path, so a second run on the same
 * folder stands for a restart. The first run then sits in a block of its own, which destroys it
 * before the next one starts on its saves. Against the services, answers come over the network, so
 * scenes and menus are awaited with the real-time waits: SignInAtTheServer, then SetUpNewPupil for
 * a pupil, then ReachesInRealTime.
 */
#include "account/app/account_scenes.h"
#include "account/profiles/profile_settings.h"
#include "account/session/login_access_multiplexer.h"
#include "app/program.h"
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/signin/redirect.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/host/app_context_service_layer.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "levels/commands.h"
#include "platform/headless/headless_session.h"
#include "replay/play_through.h"
#include "tests/account/signin/plain_browser.h"
#include "tests/support/local_services.h"
#include "tests/support/newest_dialog.h"
#include "tests/support/screens.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Brimlo::Profiles::Synchronization::ISyncProfileManager;
using Engine::ControlScreen;
using Testing::ScreenOf;
using Testing::Shows;

/// One run of the program under the account host, in its offline mode or against the local services, on saves that
/// outlive it, played by tapping its screens.
struct TappedRun {
    enum class Mode { Offline, AgainstTheServices };

    // `loginMode` replaces only the mode's name, while `mode` alone decides the settings: Offline
    // with "teacher" starts the teacher login on empty ServiceSettings.
    explicit TappedRun(const Platform::TemporaryFolder& data, Mode mode = Mode::Offline,
                       const std::string& loginMode = {})
        : session({.runtime = {.dataFolder = data.Path()}})
    {
        const bool full = mode == Mode::AgainstTheServices;
        const std::string chosen = loginMode.empty() ? (full ? "full" : "offline") : loginMode;
        App::StartProgram({}, full ? Testing::LocalServices::Settings() : ServiceSettings{},
                          App::CommandLine::Host::Account, chosen);
        // A constructor cannot use ASSERT_TRUE, which returns from its function, so a start that
        // misses the login scene is recorded and the test goes on.
        EXPECT_TRUE(Reaches(Account::SceneNames::LoginAccess));
        session.RunFor(1);
    }

    template <class T>
    static T& Host()
    {
        // Resolves from the application's global services, so the run it is called on makes no
        // difference: it is the running program that answers.
        return Engine::Application::Services().Resolve<T>();
    }
    testing::AssertionResult Reaches(std::string_view scene, double seconds = 10)
    {
        auto reached = Testing::Reaches(session, scene, seconds);
        // The extra second passes whether or not the scene came, and does not change the result
        // already taken.
        session.RunFor(1);
        return reached;
    }
    // Neither checks that the screen shows nor waits for the network. After a tap that the
    // services must answer, the tests click directly and wait with ReachesInRealTime instead.
    void Tap(const char* screen, const char* item)
    {
        session.Click(ScreenOf(screen).Find(item));
        session.RunFor(1.5);
    }
    /// Steps the program while the network answers in real time, until `done` holds.
    bool InRealTime(const std::function<bool()>& done, int seconds = 30)
    {
        return Testing::StepInRealTime(session, done, seconds);
    }
    /// Waits for a menu of the login scene, which against the services comes only once they have answered about the
    /// session, and lets it come in before it takes a tap.
    testing::AssertionResult ShowsInRealTime(const char* menu)
    {
        if (!InRealTime([&] { return Shows(menu); }))
            return testing::AssertionFailure() << "no " << menu << " in " << Engine::Scenes().Active().Name();
        session.RunFor(0.5);
        return testing::AssertionSuccess();
    }
    /// A new pupil joins the class of the code and takes the avatar offered, as far as the login scene asks.
    void SetUpNewPupil(const std::string& code)
    {
        // Three ways for the sign-in to go on: a class code is asked for, an avatar is offered, or
        // the login scene is left at once. A pupil who already has a class or an avatar may skip a
        // menu, so neither is required.
        const std::function<bool()> settled = [&] {
            return Shows("ClassCodeMenu") || Shows("AvatarSelection") ||
                   Engine::Scenes().Active().Name() != Account::SceneNames::LoginAccess;
        };
        // The result is dropped: if nothing settles in time, both branches below are passed over
        // and the caller's own check of the scene fails.
        InRealTime(settled);
        // Each menu comes in before it takes a tap.
        session.RunFor(0.5);
        if (Shows("ClassCodeMenu")) {
            ScreenOf("ClassCodeMenu").Find<Engine::Text>("codeInput").SetValue(code);
            session.StepFrames(3);
            session.Click(ScreenOf("ClassCodeMenu").Find("validate"));
            // Waiting only for the menu to go could end between two menus, when neither shows. The
            // avatar check below would then miss a menu still on its way, so the wait also asks
            // for the next settled state.
            InRealTime([&] { return !Shows("ClassCodeMenu") && settled(); });
        }
        session.RunFor(0.5);
        if (Shows("AvatarSelection")) {
            session.Click(ScreenOf("AvatarSelection").Find("validate"));
            InRealTime([&] { return !Shows("AvatarSelection"); });
        }
    }
    /// Taps a user type, and signs in as a person does on the server's page in the browser that the tap opened.
    testing::AssertionResult SignInAtTheServer(const char* userType, const std::string& username,
                                               const std::string& password)
    {
        if (auto shown = ShowsInRealTime("UserTypeSelection"); !shown)
            return shown;
        // The list of opened addresses grows over the run, so the count before the tap tells a new
        // page from that of an earlier sign-in. It must be taken before the click.
        const auto opened = session.device.openedUrls.size();
        session.Click(ScreenOf("UserTypeSelection").Find(userType));
        if (!InRealTime([&] { return session.device.openedUrls.size() > opened; }))
            return testing::AssertionFailure() << "no browser opened";
        const std::string page = session.device.openedUrls.back();
        Account::Testing::PlainBrowser person{session};
        // The page's own address carries the redirect address in its query; the browser needs it
        // to know where the server's forms end.
        const auto query = SignIn::ParseQuery(SignIn::QueryOf(page));
        // The inner call fills in the forms and gives the redirect, and the outer one visits it,
        // which brings the answer to the program's listener. Success here means only that the
        // browser has finished: the caller still has to wait for the menu or scene that follows.
        person.Send(
            {.url = person.SignIn(page, Engine::FindField(query, "redirect_uri").value_or(""), username, password)});
        return testing::AssertionSuccess();
    }
    testing::AssertionResult ReachesInRealTime(std::string_view scene)
    {
        // Compares the active scene's name on each step. Unlike Reaches, it lets the extra second
        // pass only once the scene is there.
        if (!InRealTime([&] { return Engine::Scenes().Active().Name() == scene; }))
            return testing::AssertionFailure()
                   << "still in " << Engine::Scenes().Active().Name() << ", not in " << scene;
        session.RunFor(1);
        return testing::AssertionSuccess();
    }
    /// The message of the dialog that shows, or nothing.
    static std::string DialogMessage()
    {
        // The last open dialog is the newest, so with several open the older ones are not read. No
        // dialog gives an empty string, which fails a comparison with an expected message.
        const auto dialogs = Glimmerax::Testing::OpenDialogs();
        if (dialogs.empty())
            return {};
        return dialogs.back()->Object().GetComponent<ControlScreen>()->Find<Engine::Text>("message").Value();
    }
    /// Writes what waits to be saved, as quitting does.
    void Persist()
    {
        Host<Glimmerax::AccountServices::Storage::IDataStorageManager>().PersistChanges();
        session.StepFrames(5);
    }
    /// What went wrong, beyond the saves that a fresh machine does not have yet.
    std::vector<std::string> Problems() const
    {
        // Filters a copy, so the session's own list stays whole. The match is on the words of the
        // line, whichever file it names.
        auto problems = session.Problems();
        std::erase_if(problems, [](const std::string& line) { return line.find("does not exist") != line.npos; });
        return problems;
    }

    Platform::HeadlessSession session;
};

TEST(AccountScreens, APupilSignsInPlaysQuitsAndIsWelcomedBackByNameIntoTheSameProgress)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    // The entry is dereferenced at once, so the course must hold this level. `first` refers into
    // `course`, which has to outlive it.
    const auto& first = *std::ranges::find(course.entries, "LevelAppStore/Chapter1/00", &Levels::CourseEntry::name);
    const Platform::TemporaryFolder data;
    {
        TappedRun run{data};
        run.Tap("UserTypeSelection", "student");
        run.SetUpNewPupil("OFFLINE1");
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        const auto profile = run.Host<ISyncProfileManager>().Current();
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->Nickname(), "Sam");

        Autoplay::PlayThrough player{run.session};
        player.EnterBundle(Levels::MainBundle);
        // The chapter menu wears the pupil's avatar.
        const auto avatar = Account::ProfileExtensions::GetAvatar(*profile);
        // The avatar is optional and is dereferenced for the picture's path below, so its absence
        // has to end the test here.
        ASSERT_TRUE(avatar);
        run.session.RunFor(1);
        EXPECT_NE(run.session.FindPicture("Images/Account/Avatars/" + *avatar), nullptr);
        player.EnterChapter(0);
        player.WinLevel(first, Levels::Prove(*first.level));

        // Leaving the game through its session menu comes back to the login scene, which welcomes the pupil.
        run.Host<Algebra::IAppContextServiceLayer>().GoToParentArea();
        ASSERT_TRUE(run.Reaches(Account::SceneNames::LoginAccess));
        EXPECT_EQ(ScreenOf("WelcomeBack").Find<Engine::Text>("message").Value(), "Welcome back, Sam!");
        EXPECT_THAT(run.Problems(), testing::IsEmpty());
    }

    TappedRun restarted{data};
    EXPECT_FALSE(ScreenOf("UserTypeSelection").Root().Visible());
    EXPECT_EQ(ScreenOf("WelcomeBack").Find<Engine::Text>("message").Value(), "Welcome back, Sam!");
    restarted.Tap("WelcomeBack", "launch");
    ASSERT_TRUE(restarted.Reaches(Algebra::SceneNames::Title));
    const auto& progress = Engine::Scenes().Active().Resolve<Algebra::ProgressionManager>();
    // One level won in the first run gives the three stars. That run never calls Persist, so the
    // win must reach the disk without it.
    EXPECT_EQ(progress.CurrentBundle().Stars(), 3);
    EXPECT_THAT(restarted.Problems(), testing::IsEmpty());
}

TEST(AccountScreens, ATeacherReachesTheMainMenuAndLaunchesAPupilWhoseIdHoldsASlash)
{
    const Platform::TemporaryFolder data;
    TappedRun run{data};
    run.Tap("UserTypeSelection", "teacher");
    ASSERT_TRUE(run.Reaches(Account::SceneNames::MainMenu));
    EXPECT_TRUE(ScreenOf("MainMenu").Find("tutorArrow").Visible());

    // A pupil of the teacher's class, as the class list names them.
    auto pupil = std::make_shared<Brimlo::Profiles::Profile>("class-1/ines", "Ines");
    Account::ProfileExtensions::SetAvatar(*pupil, "owl");
    // The main menu is already open when the pupil is added, so it is loaded again below and must
    // then show the new name.
    run.session.Await(run.Host<ISyncProfileManager>().SynchronizedAdd(pupil));
    run.session.Await(Engine::Scenes().Load({Account::SceneNames::MainMenu}));
    run.session.RunFor(1);
    EXPECT_EQ(ScreenOf("MainMenu").Find<Engine::Text>("name").Value(), "Ines");

    run.Tap("MainMenu", "launch");
    ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
    EXPECT_EQ(run.Host<ISyncProfileManager>().Current()->Id(), "class-1/ines");
    run.Persist();
    // The slash of the id is escaped in the file name: "class-1/ines" becomes
    // "profile_class-1%2Fines.json". Unescaped, it would name a folder "profile_class-1". Persist
    // comes first, so that the profile is not still waiting to be saved.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "data" / "profile_class-1%2Fines.json"));

    // The teacher comes back to the main menu.
    run.Host<Algebra::IAppContextServiceLayer>().GoToParentArea();
    EXPECT_TRUE(run.Reaches(Account::SceneNames::MainMenu));
    EXPECT_THAT(run.Problems(), testing::IsEmpty());
}

TEST(AccountScreens, AStoreDamagedOnDiskLeavesALoginSceneThatSignsInAgain)
{
    const Platform::TemporaryFolder data;
    {
        TappedRun run{data};
        run.Tap("UserTypeSelection", "student");
        run.SetUpNewPupil("OFFLINE1");
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        run.Persist();
    }
    // Opening the stream empties the file, and the text leaves its array and object unclosed, so
    // it does not parse as JSON. This comes after the first run is destroyed, so none of its saves
    // can overwrite the damage, and the temporary stream closes before the restart reads the file.
    std::ofstream{data.Path() / "account" / "account.json"} << R"({"dataKeys":["LoginAccess.Save")";

    TappedRun restarted{data};
    // With the store unreadable, the pupil is not welcomed back but asked for a user type, as on a
    // new device.
    EXPECT_TRUE(ScreenOf("UserTypeSelection").Root().Visible());
    restarted.Tap("UserTypeSelection", "student");
    restarted.SetUpNewPupil("OFFLINE1");
    EXPECT_TRUE(restarted.Reaches(Algebra::SceneNames::Title));
}

TEST(AccountScreens, ATeacherLoginWithoutServicesSaysSoAndOpensNoBrowser)
{
    const Platform::TemporaryFolder data;
    // The teacher login has a screen of its own, TeacherLogin, in place of the choice of user
    // type.
    TappedRun run{data, TappedRun::Mode::Offline, "teacher"};
    run.Tap("TeacherLogin", "login");
    run.session.RunFor(2);
    EXPECT_EQ(TappedRun::DialogMessage(),
              "This computer is not set up to sign in yet. Ask whoever looks after it to add the sign-in settings.")
        << testing::PrintToString(run.Problems());
    EXPECT_THAT(run.session.device.openedUrls, testing::IsEmpty());
    EXPECT_FALSE(run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
}

TEST(AccountScreens, AgainstTheServicesAPupilSignsInPlaysAndIsWelcomedBackAndATeacherReachesTheMainMenu)
{
    const Platform::TemporaryFolder data;
    {
        TappedRun run{data, TappedRun::Mode::AgainstTheServices};
        ASSERT_TRUE(run.SignInAtTheServer("student", "noor", "wooden-box-x"));
        // Works whether or not the services already know the pupil's class from an earlier run,
        // since a menu that does not come is skipped.
        run.SetUpNewPupil("ZEBRA-42");
        ASSERT_TRUE(run.ReachesInRealTime(Algebra::SceneNames::Title));
        const auto profile = run.Host<ISyncProfileManager>().Current();
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->Id(), "9c4e7d10-student-noor");
        run.Host<Algebra::IAppContextServiceLayer>().GoToParentArea();
        ASSERT_TRUE(run.ReachesInRealTime(Account::SceneNames::LoginAccess));
        EXPECT_TRUE(run.ShowsInRealTime("WelcomeBack"));
    }
    {
        TappedRun restarted{data, TappedRun::Mode::AgainstTheServices};
        // Has to come before the look at UserTypeSelection: until the services have answered about
        // the session, a hidden menu proves nothing.
        ASSERT_TRUE(restarted.ShowsInRealTime("WelcomeBack"));
        EXPECT_FALSE(ScreenOf("UserTypeSelection").Root().Visible());
        restarted.session.Click(ScreenOf("WelcomeBack").Find("launch"));
        ASSERT_TRUE(restarted.ReachesInRealTime(Algebra::SceneNames::Title));
        EXPECT_EQ(restarted.Host<ISyncProfileManager>().Current()->Id(), "9c4e7d10-student-noor");
        EXPECT_THAT(restarted.Problems(), testing::IsEmpty());
    }

    // A fresh folder holds no session of the pupil's, so the teacher is offered the choice of user
    // type that SignInAtTheServer waits for.
    const Platform::TemporaryFolder another;
    TappedRun teacher{another, TappedRun::Mode::AgainstTheServices};
    ASSERT_TRUE(teacher.SignInAtTheServer("teacher", "ada", "counting-stars"));
    EXPECT_TRUE(teacher.ReachesInRealTime(Account::SceneNames::MainMenu));
    EXPECT_THAT(teacher.Problems(), testing::IsEmpty());
}

TEST(AccountScreens, AgainstTheServicesATeacherLaunchesAPupilOfTheirClassAndComesBackToTheMainMenu)
{
    const Platform::TemporaryFolder data;
    TappedRun teacher{data, TappedRun::Mode::AgainstTheServices};
    ASSERT_TRUE(teacher.SignInAtTheServer("teacher", "ada", "counting-stars"));
    ASSERT_TRUE(teacher.ReachesInRealTime(Account::SceneNames::MainMenu));

    // Lio of the class 4B, named as the class list names them, as the class import adds a pupil.
    auto pupil = std::make_shared<Brimlo::Profiles::Profile>("41d2b8f7-student-lio", "lio");
    Account::ProfileExtensions::SetAvatar(*pupil, "frog");
    const auto added = teacher.Host<ISyncProfileManager>().SynchronizedAdd(pupil);
    // The add goes over the network here, so it is stepped in real time, where the offline test
    // simply awaits it.
    ASSERT_TRUE(teacher.InRealTime([&] { return added.IsDone(); }));
    teacher.session.Await(Engine::Scenes().Load({Account::SceneNames::MainMenu}));
    teacher.session.RunFor(1);
    EXPECT_EQ(ScreenOf("MainMenu").Find<Engine::Text>("name").Value(), "lio");

    teacher.session.Click(ScreenOf("MainMenu").Find("launch"));
    ASSERT_TRUE(teacher.ReachesInRealTime(Algebra::SceneNames::Title));
    // Launching makes the pupil the current profile, though it is the teacher who signed in.
    EXPECT_EQ(teacher.Host<ISyncProfileManager>().Current()->Id(), "41d2b8f7-student-lio");
    // The parent area depends on who signed in: a teacher comes back to the main menu, a pupil to
    // the login scene.
    teacher.Host<Algebra::IAppContextServiceLayer>().GoToParentArea();
    EXPECT_TRUE(teacher.ReachesInRealTime(Account::SceneNames::MainMenu));
    EXPECT_THAT(teacher.Problems(), testing::IsEmpty());
}

} // namespace
} // namespace Hosts
