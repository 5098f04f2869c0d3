#include "account/app/account_scenes.h"
#include "account/play/user_play_session_manager.h"
#include "account/screens/login_dialogs.h"
#include "account/session/login_access_controller.h"
#include "account/session/teacher_mode.h"
#include "account/session/user_type_manager.h"
#include "app/program.h"
#include "bench/measures.h"
#include "bench/pace.h"
#include "bench/running_program.h"
#include "engine/application.h"
#include "engine/json.h"
#include "equations/screen/gui_element.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/login/login_access_proxy.h"
#include "family/login/login_dialogs.h"
#include "family/login/login_menu.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/profile_sheet.h"
#include "family/support/rate_app.h"
#include "foundation/signin/redirect.h"
#include "game/host/app_context_service_layer.h"
#include "game/scene_names.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "replay/play_through.h"
#include "tests/hosts/account/account_import.h"
#include "tests/hosts/shared/course_play.h"
#include "tests/hosts/shared/fault_sweep.h"
#include "tests/support/local_services.h"
#include "tests/support/newest_dialog.h"
#include "tests/support/plain_browser.h"
#include "tests/support/screens.h"
#include "tests/support/wiretap.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <random>
#include <set>
#include <tuple>

namespace Glimmerax::Bench {
namespace {

using Autoplay::PlayThrough;
using Brimlo::Profiles::Synchronization::ISyncProfileManager;
using Platform::HeadlessSession;
using Testing::ScreenOf;
using Testing::Shows;
using Clock = std::chrono::steady_clock;
using Host = App::CommandLine::Host;

/// The account host in its offline mode, as a school's computer without the servers starts it, or the family host in
/// its stub environment.
void StartHost(Host host)
{
    App::StartProgram({}, {}, host, host == Host::Account ? "offline" : "");
}

bool InScene(std::string_view name)
{
    return !Engine::Scenes().Loaded().empty() && Engine::Scenes().Active().Name() == name;
}

void AwaitScene(HeadlessSession& session, std::string_view name, double seconds = 60)
{
    if (!session.RunUntil([&] { return InScene(name); }, seconds))
        throw std::runtime_error{fmt::format("still in {}, not in {}", Engine::Scenes().Active().Name(), name)};
    session.StepFrames(2);
}

template <class T>
T& Service()
{
    return Engine::Application::Services().Resolve<T>();
}

/// Taps the button once the screen that holds it has come in, and waits for the thing to show.
void TapAndAwait(HeadlessSession& session, const Engine::Control& button, std::string_view shown)
{
    session.Click(button);
    if (!session.RunUntil([&] { return Shows(shown); }, 10))
        throw std::runtime_error{fmt::format("{} did not show", shown)};
    // What opens comes in with an animation.
    session.RunFor(0.5);
}

/// The teacher code typed on the keypad that shows, as the teacher knows it.
void TypeTheTeacherCode(HeadlessSession& session)
{
    const auto& mode = Service<Account::TeacherMode>();
    const auto index = static_cast<std::size_t>(mode.GetState().currentCodeIndex);
    const std::string digits = std::to_string(index < mode.Codes().size() ? mode.Codes()[index] : *mode.CodeReset());
    const auto keys = ScreenOf("TeacherCode").Find<Engine::List>("keys");
    // The keys run from 1 to 9, then 0.
    for (const char digit : digits) {
        session.Click(keys.At((digit - '0' + 9) % 10).Entry().Find("key"));
        session.StepFrames(3);
    }
    session.RunFor(1);
}

/// Taps teacher mode's switch, which asks for the teacher code before it comes on, and waits for the keypad.
void OpenTheKeypad(HeadlessSession& session, const Engine::Control& toggle)
{
    session.Click(toggle);
    if (!session.RunUntil([] { return ScreenOf("TeacherCode").Find("overlay").Visible(); }, 10))
        throw std::runtime_error{"the keypad did not show"};
    session.RunFor(0.5);
}

/// The teacher code typed on the keypad that shows, which switches teacher mode on.
void SwitchTeacherModeOn(HeadlessSession& session)
{
    TypeTheTeacherCode(session);
    if (!Service<Account::TeacherMode>().Active())
        throw std::runtime_error{"the teacher code did not pass"};
}

// The account host, driven as its login scene drives it.

Account::LoginAccess::UserInfoPtr SignInPupil(HeadlessSession& session)
{
    Service<Account::IUserTypeManager>().SetUserType(Account::UserType::Student);
    return session.Await(Service<Account::LoginAccess::ILoginAccessController>().Login({}));
}

/// A pupil signs in, gets the profile that the login scene gives, and enters the game.
void PupilIntoTheGame(HeadlessSession& session)
{
    const auto pupil = SignInPupil(session);
    auto& profiles = Service<ISyncProfileManager>();
    const auto known =
        std::ranges::find_if(profiles.All(), [&](const auto& profile) { return profile->Id() == pupil->Id(); });
    if (known != profiles.All().end())
        profiles.SetCurrent(*known);
    else
        session.Await(profiles.SynchronizedAddAndSelect(
            std::make_shared<Brimlo::Profiles::Profile>(pupil->Id(), pupil->UserName())));
    session.Await(Service<Account::IUserPlaySessionManager>().Start());
    AwaitScene(session, Algebra::SceneNames::Title);
}

/// On the login scene, the pupil taps "I am a pupil" and plays; a new pupil types the offline class's code and takes
/// the avatar offered on the way.
void PupilPicksAndPlays(HeadlessSession& session)
{
    AwaitScene(session, Account::SceneNames::LoginAccess);
    if (!session.RunUntil([] { return Shows("UserTypeSelection"); }, 10))
        throw std::runtime_error{"the login scene did not ask who is playing"};
    // The choice comes in before it takes a tap.
    session.RunFor(1);
    session.Click(ScreenOf("UserTypeSelection").Find("student"));
    const auto onTheWay = [] {
        return InScene(Algebra::SceneNames::Title) || Shows("ClassCodeMenu") || Shows("AvatarSelection");
    };
    while (session.RunUntil(onTheWay, 10) && !InScene(Algebra::SceneNames::Title)) {
        session.RunFor(0.5);
        if (Shows("ClassCodeMenu")) {
            ScreenOf("ClassCodeMenu").Find<Engine::Text>("codeInput").SetValue("OFFLINE1");
            session.StepFrames(3);
            TapAndAwait(session, ScreenOf("ClassCodeMenu").Find("validate"), "AvatarSelection");
        } else {
            session.Click(ScreenOf("AvatarSelection").Find("validate"));
            if (!session.RunUntil([] { return !Shows("AvatarSelection"); }, 10))
                throw std::runtime_error{"the avatar was not taken"};
        }
    }
    AwaitScene(session, Algebra::SceneNames::Title);
}

/// The pupil leaves the game for the login scene, as the session's quit does (the account host's title page shows no
/// button for it), and signs out there: the welcome back's status menu, its "Sign out", the teacher code if the keypad
/// asks for it, and yes to the question.
void PupilSignsOut(HeadlessSession& session)
{
    AwaitScene(session, Algebra::SceneNames::Title);
    // The page's fade and the host's cover are still going.
    session.RunFor(2);
    Service<Algebra::IAppContextServiceLayer>().GoToParentArea();
    AwaitScene(session, Account::SceneNames::LoginAccess);
    if (!session.RunUntil([] { return Shows("WelcomeBack"); }, 10))
        throw std::runtime_error{"the pupil was not welcomed back"};
    session.RunFor(1);
    TapAndAwait(session, ScreenOf("UserBlock").Find("block"), "StatusMenu-small");
    session.Click(ScreenOf("StatusMenu-small").Find("logout"));
    const auto asked = [] { return Shows("LogoutDialog") || ScreenOf("TeacherCode").Find("overlay").Visible(); };
    if (!session.RunUntil(asked, 10))
        throw std::runtime_error{"the sign-out asked nothing"};
    session.RunFor(0.5);
    if (!Shows("LogoutDialog")) {
        TypeTheTeacherCode(session);
        if (!session.RunUntil([] { return Shows("LogoutDialog"); }, 10))
            throw std::runtime_error{"the sign-out did not ask whether to sign out"};
        session.RunFor(0.5);
    }
    session.Click(ScreenOf("LogoutDialog").Find("yes"));
    const auto& login = Service<Account::LoginAccess::ILoginAccessController>();
    if (!session.RunUntil([&] { return !login.LoggedIn(); }, 20))
        throw std::runtime_error{"the pupil was not signed out"};
    // The offline mode's sign-out leaves the login scene as it is; the session's quit loads it anew, as it does after
    // a sign-out against the servers.
    session.Await(Service<Account::IUserPlaySessionManager>().Quit());
    if (!session.RunUntil([&] { return Shows("UserTypeSelection"); }, 20))
        throw std::runtime_error{"the login scene did not ask who is playing again"};
}

// The family host, driven by its screens.

Family::BrimloFamilyManager& Manager()
{
    return *Family::BrimloFamilyManager::Instance;
}

/// The profile wizard that is open: a name, an age and an avatar. `onPage` runs as each of its pages has come, before
/// it is filled.
void FillTheWizard(
    HeadlessSession& session, const std::string& name,
    const std::function<void(const char* page)>& onPage = [](const char*) {})
{
    if (!session.RunUntil([] { return Family::ProfileCreateSceneView::Find() != nullptr; }, 5))
        throw std::runtime_error{"the profile wizard did not open"};
    session.StepFrames(2);
    const auto& wizard = ScreenOf("ProfileCreate");
    onPage("wizard: name");
    wizard.Find("nameField").Set("text", name);
    session.Click(wizard.Find<Engine::Button>("nameNext"));
    session.StepFrames(2);
    onPage("wizard: age");
    wizard.Find("ageField").Set("text", std::string{"7"});
    session.Click(wizard.Find<Engine::Button>("ageNext"));
    session.StepFrames(2);
    onPage("wizard: avatars");
    session.Click(wizard.Find<Engine::List>("avatars").At(3).Entry().Find<Engine::Button>("button"));
}

/// A new family makes its first child in the onboarding, and the child enters the game.
void FirstChildIntoTheGame(HeadlessSession& session)
{
    AwaitScene(session, Family::SceneNames::OnboardingProfile);
    // The sign-in's spinner is still fading, and takes the taps meanwhile.
    session.RunFor(1);
    session.Click(ScreenOf("Onboarding").Find<Engine::Button>("create"));
    FillTheWizard(session, "Ann");
    AwaitScene(session, Algebra::SceneNames::Title);
}

/// A second child, made over the game as the settings page makes one.
void SecondChild(HeadlessSession& session)
{
    bool made = false;
    const auto creation = Manager().OpenProfileCreate([&](const Brimlo::Profiles::ProfilePtr&) { made = true; });
    FillTheWizard(session, "Ben");
    if (!session.RunUntil([&] { return made && Manager().ProfileManager->Count() == 2; }, 10))
        throw std::runtime_error{"the second child was not made"};
    session.RunFor(2);
}

/// The screen of a dialog of that kind that shows, in the persistent scene or a loaded one, if one does.
template <class Dialog>
const Engine::ControlScreen* ShownDialog()
{
    std::vector<Dialog*> dialogs = Engine::Scenes().Persistent().Root().GetComponentsInChildren<Dialog>();
    for (const auto& scene : Engine::Scenes().Loaded())
        std::ranges::copy(scene->Root().GetComponentsInChildren<Dialog>(), std::back_inserter(dialogs));
    for (const Dialog* dialog : dialogs) {
        if (const auto* screen = dialog->Object().template GetComponent<Engine::ControlScreen>();
            screen->Root().Visible())
            return screen;
    }
    return nullptr;
}

/// After the first chapter the family host asks whether the child likes the game; the child closes the question once it
/// has come in. Runs after each frame, and queues the tap's press and release for the next two.
class QuestionOfLikingCloser {
public:
    explicit QuestionOfLikingCloser(HeadlessSession& session) : m_session(session) {}

    void AfterFrame()
    {
        using Family::RateApp::RateAppDialog;
        if (m_released) {
            m_session.ReleasePointer(*m_released);
            m_released.reset();
            return;
        }
        std::vector<RateAppDialog*> dialogs;
        for (const auto& scene : Engine::Scenes().Loaded())
            std::ranges::copy(scene->Root().GetComponentsInChildren<RateAppDialog>(), std::back_inserter(dialogs));
        std::vector<const Engine::ControlScreen*> shown;
        for (const RateAppDialog* dialog : dialogs) {
            if (const auto* screen = dialog->Object().GetComponent<Engine::ControlScreen>(); screen->Root().Visible())
                shown.push_back(screen);
        }
        m_framesShown = shown.empty() ? 0 : m_framesShown + 1;
        constexpr int FramesToComeIn = 60;
        if (m_framesShown == FramesToComeIn) {
            m_released = m_session.CenterOf(shown.front()->Find(RateAppDialog::CloseRatePart));
            m_session.PressPointer(*m_released);
        }
    }

private:
    HeadlessSession& m_session;
    int m_framesShown = 0;
    std::optional<Engine::Vector2> m_released;
};

/// The stub environment's sign-in and sign-out of the family's account.
void SignFamilyIn(HeadlessSession& session)
{
    session.Await(Manager().LoginAccessController->Login({}));
}
void SignFamilyOut(HeadlessSession& session)
{
    session.Await(Manager().LoginAccessController->Logout({}, false, false));
}

/// The title page's button for the parents, which leaves the game for the family's game menu.
void TapTheParentsButton(HeadlessSession& session)
{
    AwaitScene(session, Algebra::SceneNames::Title);
    // The page's fade and the host's cover are still going, and take the taps meanwhile.
    session.RunFor(2);
    const auto button = Engine::Scenes().FindObject("ButWeb");
    if (!button)
        throw std::runtime_error{"the title page has no button for the parents"};
    session.Tap(button->GetComponent<Algebra::Core::GUITexture>()->GetCanvasRect().Center());
}

/// The child leaves the game by the title page's button for the parents, the parent passes the game menu's gate with
/// the year of birth, and the game menu, which has one child to offer, takes that child back into the game.
void ThroughTheGameMenu(HeadlessSession& session)
{
    TapTheParentsButton(session);
    AwaitScene(session, Family::SceneNames::GameMenu);
    if (!session.RunUntil([] { return !Testing::OpenDialogs(true).empty(); }, 10))
        throw std::runtime_error{"the game menu's gate did not show"};
    session.RunFor(0.5);
    Testing::NewestDialog().Find("input").Set("text", std::string{"1980"});
    AwaitScene(session, Algebra::SceneNames::Title);
}

/// From the title page, every level of the first chapter won but its last, whose victory would end the chapter.
void UpToTheFirstChaptersLastLevel(HeadlessSession& session)
{
    std::vector<const Levels::CourseEntry*> chapter;
    for (const Levels::CourseEntry& entry : TheCourse().entries) {
        if (entry.bundle == Levels::MainBundle && entry.chapter == 0)
            chapter.push_back(&entry);
    }
    chapter.pop_back();
    // The host's cover and the title page's fade are still going, and take the taps meanwhile.
    session.RunFor(2);
    PlayThrough player{session};
    player.EnterBundle(Levels::MainBundle);
    player.EnterChapter(0);
    for (const Levels::CourseEntry* entry : chapter) {
        player.WinLevel(*entry, Levels::Prove(entry->level.value()));
        if (entry != chapter.back()) {
            // The score panel's button plays the next level.
            session.RunFor(1);
            session.Tap(session.FindPicture("Images/Buttons/Play")->rect.Center());
        }
    }
}

/// Runs the host once on a data folder as a first start does, up to the game, so that the next start returns; then
/// the child plays what `plays` plays, if anything.
void FirstStart(const std::filesystem::path& data, Host host, int children = 1,
                const std::function<void(HeadlessSession&)>& plays = {})
{
    HeadlessSession session{{.runtime = {.dataFolder = data}}};
    StartHost(host);
    if (host == Host::Account) {
        AwaitScene(session, Account::SceneNames::LoginAccess);
        PupilIntoTheGame(session);
    } else {
        FirstChildIntoTheGame(session);
        if (children > 1)
            SecondChild(session);
    }
    if (plays)
        plays(session);
    session.RunFor(1);
}

/// A home for the real program on which the host has started before, and its child played what `plays` plays; the
/// family's shared login list lies in it too.
std::function<void(const std::filesystem::path&)> Returning(Host host, int children = 1,
                                                            const std::function<void(HeadlessSession&)>& plays = {})
{
    return [=](const std::filesystem::path& home) {
        const std::string shared = (home / ".local" / "share").string();
        ::setenv("XDG_DATA_HOME", shared.c_str(), 1);
        FirstStart(home, host, children, plays);
        ::unsetenv("XDG_DATA_HOME");
    };
}

/// A returning pupil, from the tap on the login scene's welcome to the game's title page on the screen, or a returning
/// family, from the start to the title page, its splash included. Frames are run one after the other, each painted:
/// `game_seconds` is what the game's clock ran meanwhile, the animations and the waits that the screens hold, and
/// `beyond_frames_ms` what the frames took beyond their 1/60 s each, which a desktop's loop adds to those.
void ReturningIntoTheGame(benchmark::State& state, Host host)
{
    for ([[maybe_unused]] auto once : state) {
        const Platform::TemporaryFolder data;
        FirstStart(data.Path(), host);
        auto settings = Painted();
        settings.runtime.dataFolder = data.Path();
        HeadlessSession session{settings};
        Milliseconds beyond{};
        long frames = 0;
        bool timing = false;
        double gameStart = 0;
        // The scenes that came on the way, at the game's time when each came.
        std::string scenes;
        std::string lastScene;
        std::optional<Clock::time_point> painted;
        const auto counting = session.frameTook.Subscribe([&](Milliseconds took) {
            if (!timing)
                return;
            ++frames;
            beyond += std::max(Milliseconds{}, took - Milliseconds{1000 * HeadlessSession::FrameLength});
            if (const std::string& scene = Engine::Scenes().Active().Name(); scene != lastScene) {
                lastScene = scene;
                scenes += fmt::format("{} from {:.2f} s; ", scene, session.clock.elapsed - gameStart);
            }
            if (!painted && InScene(Algebra::SceneNames::Title))
                painted = Clock::now();
        });
        std::optional<Clock::time_point> pictured;
        const auto holds = session.holdEnded.Subscribe([&](Milliseconds) {
            if (painted && !pictured)
                pictured = Clock::now();
        });
        auto start = Clock::now();
        timing = host == Host::Family;
        StartHost(host);
        if (host == Host::Account) {
            AwaitScene(session, Account::SceneNames::LoginAccess);
            if (!session.RunUntil([] { return Shows("WelcomeBack"); }, 10))
                throw std::runtime_error{"the pupil was not welcomed back"};
            // The welcome comes in before it takes a tap.
            session.RunFor(1);
            gameStart = session.clock.elapsed;
            timing = true;
            start = Clock::now();
            session.Click(ScreenOf("WelcomeBack").Find("launch"));
        }
        while (!painted)
            session.Step();
        // A hold, if there is one, ends within a few frames.
        for (int frame = 0; frame < 30 && !pictured; ++frame)
            session.Step();
        state.SetIterationTime(std::chrono::duration<double>{pictured.value_or(*painted) - start}.count());
        state.counters["game_seconds"] = session.clock.elapsed - gameStart;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["beyond_frames_ms"] = beyond.count();
        state.SetLabel(scenes);
    }
}
BENCHMARK_CAPTURE(ReturningIntoTheGame, Pupil, Host::Account)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReturningIntoTheGame, Family, Host::Family)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// What the program holds over 100 sign-ins and sign-outs, each run by `cycle`: the heap and the resident memory before
/// the cycles, as the caller has let them settle, and after the first, the tenth and the last cycle, each once `settle`
/// has let what the sign-out loads come.
void HeldOverTheCycles(benchmark::State& state, const std::function<void()>& cycle, const std::function<void()>& settle)
{
    state.counters["heap_MiB_before_cycles"] = HeapInUse();
    state.counters["MiB_before_cycles"] = Memory("VmRSS:");
    constexpr int Cycles = 100;
    for (int done = 1; done <= Cycles; ++done) {
        cycle();
        // A step in the first cycles, what the first ones fill once, tells itself apart from a rise that goes on.
        if (done == 1 || done == 10) {
            settle();
            state.counters[fmt::format("heap_MiB_after_cycle_{}", done)] = HeapInUse();
            state.counters[fmt::format("MiB_after_cycle_{}", done)] = Memory("VmRSS:");
        }
    }
    settle();
    state.counters["heap_MiB_after_cycles"] = HeapInUse();
    state.counters["MiB_after_cycles"] = Memory("VmRSS:");
}

/// Under a host, with every frame painted: a sign-in, the five chapters and a sign-out, for the peak memory; then 100
/// sign-ins and sign-outs, and 200 further levels, with what the program holds after each, and after the first and the
/// tenth cycle too. The frames' table follows.
/// Run each host on its own, since the peak is the process's.
void HostCourse(benchmark::State& state, Host host)
{
    HeadlessSession session{Painted()};
    FrameCosts costs;
    constexpr double Settle = 5;
    const bool account = host == Host::Account;
    QuestionOfLikingCloser closer{session};
    const auto counting = session.frameTook.Subscribe([&](Milliseconds cost) {
        costs.Add(cost);
        session.log.clear();
        session.audio.effects.clear();
        if (!account)
            closer.AfterFrame();
    });
    const auto holding = session.holdEnded.Subscribe([&](Milliseconds length) { costs.AddHold(length); });
    StartHost(host);
    PlayThrough player{session};

    const auto signOut = [&] {
        if (account)
            PupilSignsOut(session);
        else
            SignFamilyOut(session);
    };
    for ([[maybe_unused]] auto once : state) {
        if (account)
            PupilPicksAndPlays(session);
        else
            FirstChildIntoTheGame(session);
        // The host's cover and the title page's fade are still going, and take the taps meanwhile.
        session.RunFor(2);
        player.PlayBundle(TheCourse(), Levels::MainBundle);
        signOut();
        // What the sign-out loads has come, as it has after each cycle below.
        session.RunFor(Settle);
        state.counters["peak_MiB_course"] = Memory("VmHWM:");
        HeldOverTheCycles(
            state,
            [&] {
                if (account) {
                    PupilPicksAndPlays(session);
                } else {
                    SignFamilyIn(session);
                    ThroughTheGameMenu(session);
                }
                signOut();
            },
            [&] { session.RunFor(Settle); });
        if (account)
            PupilPicksAndPlays(session);
        else
            SignFamilyIn(session);
        session.RunFor(2);
        player.PlayBundle(TheCourse(), Levels::PracticeBundle);
        state.counters["heap_MiB_after_100"] = HeapInUse();
        state.counters["MiB_after_100"] = Memory("VmRSS:");
        player.PlayBundle(TheCourse(), Levels::MainBundle);
        state.counters["heap_MiB_after_200"] = HeapInUse();
        state.counters["MiB_after_200"] = Memory("VmRSS:");
        state.counters["peak_MiB"] = Memory("VmHWM:");
    }
    costs.Print();
}
BENCHMARK_CAPTURE(HostCourse, Account, Host::Account)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostCourse, Family, Host::Family)->Iterations(1)->Unit(benchmark::kSecond);

/// Each of a host's screens left to itself for 16 s, every frame painted, and the moves between them, each screen
/// reached as a user reaches it. The screens within a scene, such as the login scene's menus, count apart.
class ScreensPainted {
public:
    static constexpr double Seconds = 16;

    /// Counts the frames of the session, which runs a user's way through the screens.
    explicit ScreensPainted(HeadlessSession& session, FrameCosts& costs)
        : m_session(session),
          m_costs(costs),
          m_counting(session.frameTook.Subscribe([&costs](Milliseconds cost) { costs.Add(cost); })),
          m_holding(session.holdEnded.Subscribe([&costs](Milliseconds length) { costs.AddHold(length); }))
    {}

    /// What shows now, named so or by its scene, left to itself.
    void Leave(const std::string& screen = {})
    {
        m_costs.Showing(screen);
        m_session.RunFor(Seconds);
        m_costs.Showing({});
    }

    /// The frames of a move between screens, counted apart from either.
    void During(const std::string& move, const std::function<void()>& steps)
    {
        m_costs.Showing(move);
        steps();
        m_costs.Showing({});
    }

private:
    HeadlessSession& m_session;
    FrameCosts& m_costs;
    Engine::Subscription m_counting;
    Engine::Subscription m_holding;
};

/// A host started anew in a session whose every frame is painted and counted.
struct PaintedRun {
    PaintedRun(Host host, FrameCosts& costs) : screens(session, costs) { StartHost(host); }

    HeadlessSession session{Painted()};
    ScreensPainted screens;
};

/// Taps the user's block for the status menu of that size, then its entry, and leaves what the entry opens before it is
/// closed again.
void OpenFromTheStatusMenu(HeadlessSession& session, ScreensPainted& screens, std::string_view menu, const char* entry,
                           std::string_view opens, const std::string& screen)
{
    TapAndAwait(session, ScreenOf("UserBlock").Find("block"), menu);
    if (!ScreenOf(menu).Find(entry).Visible())
        throw std::runtime_error{fmt::format("{} offers no {}", menu, entry)};
    TapAndAwait(session, ScreenOf(menu).Find(entry), opens);
    screens.Leave(screen);
    session.Click(ScreenOf(opens).Find("close"));
    if (!session.RunUntil([&] { return !Shows(opens); }, 10))
        throw std::runtime_error{fmt::format("{} did not close", opens)};
    session.RunFor(1);
}

/// A new pupil on a new school computer: the login scene, the class code, the avatars, the game, and the welcome
/// back on the way out of it, with the status menu over it and its change of pupil.
void NewPupilsScreens(FrameCosts& costs)
{
    PaintedRun run{Host::Account, costs};
    auto& [session, screens] = run;
    AwaitScene(session, Account::SceneNames::LoginAccess);
    screens.Leave("login: who is playing");
    TapAndAwait(session, ScreenOf("UserTypeSelection").Find("student"), "ClassCodeMenu");
    screens.Leave("login: class code");
    ScreenOf("ClassCodeMenu").Find<Engine::Text>("codeInput").SetValue("OFFLINE1");
    session.StepFrames(3);
    TapAndAwait(session, ScreenOf("ClassCodeMenu").Find("validate"), "AvatarSelection");
    screens.Leave("login: avatars");
    session.Click(ScreenOf("AvatarSelection").Find("validate"));
    AwaitScene(session, Algebra::SceneNames::Title);
    session.RunFor(2);
    Service<Algebra::IAppContextServiceLayer>().GoToParentArea();
    AwaitScene(session, Account::SceneNames::LoginAccess);
    if (!session.RunUntil([] { return Shows("WelcomeBack"); }, 10))
        throw std::runtime_error{"the pupil was not welcomed back"};
    session.RunFor(1);
    screens.Leave("login: welcome back");
    TapAndAwait(session, ScreenOf("UserBlock").Find("block"), "StatusMenu-small");
    screens.Leave("login: status menu");
    // The pupil's one class shows its code at once.
    OpenFromTheStatusMenu(session, screens, "StatusMenu-small", "displayClassCode", "ClassCodeDialog",
                          "login: class code dialog");
    OpenFromTheStatusMenu(session, screens, "StatusMenu-small", "accessibility", "Accessibility",
                          "login: accessibility");
    TapAndAwait(session, ScreenOf("UserBlock").Find("block"), "StatusMenu-small");
    // The change of pupil ends the session that plays, if one does, and closes the menu.
    screens.During("change of pupil", [&] {
        session.Click(ScreenOf("StatusMenu-small").Find("changeProfile"));
        session.RunFor(2);
    });
}

/// A teacher on a new school computer: the main menu, its keypad for the teacher code, the status menu, the profile
/// management and its import view.
void TeachersScreens(FrameCosts& costs)
{
    PaintedRun run{Host::Account, costs};
    auto& [session, screens] = run;
    AwaitScene(session, Account::SceneNames::LoginAccess);
    session.RunFor(1);
    session.Click(ScreenOf("UserTypeSelection").Find("teacher"));
    AwaitScene(session, Account::SceneNames::MainMenu);
    screens.Leave("main menu");
    OpenTheKeypad(session, ScreenOf("MainMenu").Find("teacherMode"));
    screens.Leave("main menu: keypad");
    SwitchTeacherModeOn(session);
    TapAndAwait(session, ScreenOf("UserBlock").Find("block"), "StatusMenu-big");
    screens.Leave("main menu: status menu");
    session.Click(ScreenOf("StatusMenu-big").Find("close"));
    session.RunFor(1);
    OpenFromTheStatusMenu(session, screens, "StatusMenu-big", "settings", "Settings", "main menu: settings");
    OpenFromTheStatusMenu(session, screens, "StatusMenu-big", "logout", "LogoutDialog", "main menu: sign-out question");
    OpenFromTheStatusMenu(session, screens, "StatusMenu-big", "quit", "ApplicationQuitDialog",
                          "main menu: quit question");
    if (!ScreenOf("MainMenu").Find("legal").Visible())
        throw std::runtime_error{"the main menu offers no legal information"};
    TapAndAwait(session, ScreenOf("MainMenu").Find("legal"), "LegalPager");
    screens.Leave("main menu: legal pager");
    session.Click(ScreenOf("LegalPager").Find("close"));
    session.RunFor(1);
    session.Click(ScreenOf("MainMenu").Find("manage"));
    AwaitScene(session, Account::SceneNames::ProfileManagement);
    screens.Leave("profile management");
    TapAndAwait(session, ScreenOf("ProfileManagement").Find("importLaunch"), "ProfileImport");
    if (!session.RunUntil([] { return !ScreenOf("ProfileImport").Find("waiting").Visible(); }, 10))
        throw std::runtime_error{"the import view did not list the class"};
    screens.Leave("profile management: import");
    // The class's first pupil imported, whose row's "Edit" opens the editor over the list.
    session.Click(ScreenOf("ProfileImport").Find<Engine::List>("students").At(0).Entry().Find("import"));
    if (!session.RunUntil([] { return Shows("ProfileManagement") && Hosts::AtRest(); }, 20))
        throw std::runtime_error{"the import of a pupil did not come to rest"};
    session.RunFor(1);
    const auto rows = ScreenOf("ProfileManagement").Find<Engine::List>("rows");
    if (rows.Count() == 0)
        throw std::runtime_error{"the profile management lists no pupil"};
    session.Click(rows.At(0).Entry().Find("edit"));
    if (!session.RunUntil([] { return ScreenOf("ProfileManagement").Find("editor").Visible(); }, 10))
        throw std::runtime_error{"the editor did not show"};
    session.RunFor(0.5);
    screens.Leave("profile management: editor");
    session.Click(ScreenOf("ProfileManagement").Find("editor").Find("close"));
    session.RunFor(1);
}

/// A school computer set up for teachers alone: the teacher's login, which waits for the sign-in's button.
void TeachersLogin(FrameCosts& costs)
{
    HeadlessSession session{Painted()};
    ScreensPainted screens{session, costs};
    App::StartProgram({}, {}, Host::Account, "teacher");
    AwaitScene(session, Account::SceneNames::LoginAccess);
    if (!session.RunUntil([] { return Shows("TeacherLogin"); }, 10))
        throw std::runtime_error{"the teacher's login did not show"};
    session.RunFor(0.5);
    screens.Leave("login: teacher's login");
}

/// A new family in the stub environment at its onboarding taps "Log in", and the login menu waits for the browser.
void FamilysLoginMenu(FrameCosts& costs)
{
    PaintedRun run{Host::Family, costs};
    auto& [session, screens] = run;
    AwaitScene(session, Family::SceneNames::OnboardingProfile);
    // The stub account's spinner is still fading, and takes the taps meanwhile.
    session.RunFor(1);
    session.Click(ScreenOf("Onboarding").Find<Engine::Button>("login"));
    AwaitScene(session, Family::LoginMenu::SceneName);
    screens.Leave();
}

/// Taps the `index`-th child in the islands overview, in the list that the window's shape shows.
void TapTheChild(HeadlessSession& session, int index)
{
    const auto& overview = ScreenOf("IslandsOverview");
    for (const char* name : {"phoneFewProfiles", "phoneManyProfiles", "tabletProfiles"}) {
        if (const auto children = overview.Find<Engine::List>(name); children.Count() > index) {
            session.Click(children.At(index).Entry().Find<Engine::Button>("button"));
            return;
        }
    }
    throw std::runtime_error{fmt::format("the overview lists no child {}", index)};
}

/// Under the family host against the local services, from the onboarding that comes, a parent of the services' fixtures
/// taps "Log in" and signs in at the page that the browser opens; gives the redirect that the browser brings back.
std::string ParentSignsInTheBrowser(HeadlessSession& session, Testing::PlainBrowser& person)
{
    if (!Testing::StepInRealTime(session, [] { return InScene(Family::SceneNames::OnboardingProfile); }, 60))
        throw std::runtime_error{"the onboarding did not come"};
    // The stub account's spinner is still fading, and takes the taps meanwhile.
    session.RunFor(1);
    const auto opened = session.device.openedUrls.size();
    session.Click(ScreenOf("Onboarding").Find<Engine::Button>("login"));
    if (!Testing::StepInRealTime(session, [&] { return session.device.openedUrls.size() > opened; }, 30))
        throw std::runtime_error{"no browser opened"};
    const std::string page = session.device.openedUrls.back();
    const auto query = SignIn::ParseQuery(SignIn::QueryOf(page));
    return person.SignIn(page, Engine::FindField(query, "redirect_uri").value_or(""), "mo", "kitchen-table");
}

/// Whether the family host knows the parent's own account, rather than an anonymous one.
bool ParentKnown()
{
    const auto& login = *Manager().LoginAccessController;
    return login.LoggedIn() && !login.CurrentUserIsStubUser() && login.CurrentUserID();
}

/// Against the local services, a parent signs in on another of the maker's apps, with a data folder of its own, on a
/// device whose shared login list lies in `shared`; XDG_DATA_HOME is left pointing there.
void SignedInOnAnotherApp(const std::filesystem::path& shared)
{
    ::setenv("XDG_DATA_HOME", shared.c_str(), 1);
    const Platform::TemporaryFolder other;
    HeadlessSession session{{.runtime = {.dataFolder = other.Path()}}};
    // The login that it leaves to the device lasts from the device's own time, which a program started later reads.
    session.clock.startedAt = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    App::StartProgram({}, Testing::LocalServices::Settings(), Host::Family);
    Testing::PlainBrowser person{session};
    person.Send({.url = ParentSignsInTheBrowser(session, person)});
    if (!Testing::StepInRealTime(session, ParentKnown, 30))
        throw std::runtime_error{"the parent was not signed in"};
    session.RunFor(2);
}

/// Whether GLIMMERAX_SERVICES names the local services' settings, which the painted screen needs; says so without.
bool PaintedWithTheServices(std::string_view screen)
{
    if (std::getenv("GLIMMERAX_SERVICES"))
        return true;
    fmt::print("{} is left out: it needs the local services named by GLIMMERAX_SERVICES.\n", screen);
    return false;
}

/// Against the local services, a parent who has logged in on another of the maker's apps on this device starts this one
/// for the first time, and is offered that login. Left out without GLIMMERAX_SERVICES.
void FamilysSharedLogin(FrameCosts& costs)
{
    if (!PaintedWithTheServices("The shared login"))
        return;
    const Platform::TemporaryFolder device;
    SignedInOnAnotherApp(device.Path());
    HeadlessSession session{Painted()};
    ScreensPainted screens{session, costs};
    App::StartProgram({}, Testing::LocalServices::Settings(), Host::Family);
    const auto offered = [] {
        return InScene(Family::LoginMenu::SceneName) && ScreenOf("LoginMenu").Find("continueButton").Visible();
    };
    if (!Testing::StepInRealTime(session, offered, 60))
        throw std::runtime_error{
            fmt::format("the device's login was not offered, in {}", Engine::Scenes().Active().Name())};
    session.RunFor(0.5);
    screens.Leave("shared login");
    ::unsetenv("XDG_DATA_HOME");
}

/// A new family in the stub environment: the onboarding, the wizard page by page, the title page, the parents' gate and
/// the settings page, a second child, the islands overview, the switch to the second child through the launchpad, and
/// the game menu.
void FamilysScreens(FrameCosts& costs)
{
    PaintedRun run{Host::Family, costs};
    auto& [session, screens] = run;
    AwaitScene(session, Family::SceneNames::OnboardingProfile);
    screens.Leave();
    session.Click(ScreenOf("Onboarding").Find<Engine::Button>("create"));
    FillTheWizard(session, "Ann", [&](const char* page) { screens.Leave(page); });
    AwaitScene(session, Algebra::SceneNames::Title);
    screens.Leave();
    Manager().GoToSettings(0);
    session.RunFor(0.5);
    screens.Leave("parents' gate");
    Testing::NewestDialog().Find("input").Set("text", std::string{"1980"});
    AwaitScene(session, Family::SceneNames::SettingsPage);
    screens.Leave();
    session.Click(ScreenOf("SettingsPage").Find<Engine::Button>("myKidsTab"));
    session.StepFrames(2);
    session.Click(ScreenOf("SettingsPage").Find<Engine::Button>("addProfile"));
    FillTheWizard(session, "Ben");
    if (!session.RunUntil(
            [] {
                return Manager().ProfileManager->Count() == 2 &&
                       !Engine::Scenes().Find(Family::SceneNames::CreateProfile);
            },
            10))
        throw std::runtime_error{"the second child was not made"};
    // The creation's spinner is still fading, and takes the taps meanwhile.
    session.RunFor(1);
    // The learning path's page, from the first child's panel.
    session.Click(ScreenOf("SettingsPage").Find<Engine::List>("profiles").At(0).Entry().Find<Engine::Button>("button"));
    session.RunFor(0.5);
    if (!ScreenOf("SettingsPage").Find("learningPath").Visible())
        throw std::runtime_error{"the child's panel offers no learning path"};
    TapAndAwait(session, ScreenOf("SettingsPage").Find("learningPath"), "LearningPath");
    screens.Leave("settings page: learning path");
    session.Click(ScreenOf("LearningPath").Find<Engine::Button>("maybeLater"));
    session.RunFor(1);
    session.Click(ScreenOf("SettingsPage").Find<Engine::Button>("back"));
    session.RunFor(1);
    session.Click(ScreenOf("SettingsPage").Find<Engine::Button>("back"));
    AwaitScene(session, Family::SceneNames::IslandsOverview);
    screens.Leave();
    // The switch to the second child, through the launchpad.
    TapTheChild(session, 1);
    AwaitScene(session, Family::SceneNames::Launchpad);
    screens.Leave();
    // The current child's profile sheet over the launchpad, and its avatars to choose from in place of the children.
    TapAndAwait(session, ScreenOf("Launchpad").Find("profile"), "ProfileSheet");
    screens.Leave("launchpad: profile sheet");
    session.Click(ScreenOf("ProfileSheet").Find<Engine::Button>("editAvatar"));
    if (!session.RunUntil([] { return ScreenOf("ProfileSheet").Find("editProfilePanel").Visible(); }, 10))
        throw std::runtime_error{"the profile sheet offered no avatars"};
    session.RunFor(0.5);
    screens.Leave("launchpad: avatar choice");
    // The first close puts the children back in place of the avatars, the second slides the sheet away.
    for (int close = 0; close < 2; ++close) {
        session.Click(ScreenOf("ProfileSheet").Find<Engine::Button>("close"));
        session.RunFor(0.5);
    }
    if (!session.RunUntil([] { return !Engine::Scenes().Find(Family::ProfileSheetBehaviour::SceneName); }, 10))
        throw std::runtime_error{"the profile sheet did not close"};
    session.RunFor(0.5);
    screens.During("switch to the second child", [&] {
        session.Click(ScreenOf("Launchpad").Find<Engine::Button>("play"));
        AwaitScene(session, Algebra::SceneNames::Title);
        session.RunFor(2);
    });
    // The first chapter's victory asks the child whether they like the game.
    const auto asked = Service<Algebra::IAppContextServiceLayer>().RequestRateApp();
    if (!session.RunUntil([] { return ShownDialog<Family::RateApp::RateAppDialog>() != nullptr; }, 10))
        throw std::runtime_error{"the question of liking did not show"};
    session.RunFor(0.5);
    screens.Leave("title: question of liking");
    session.Click(ShownDialog<Family::RateApp::RateAppDialog>()->Find(Family::RateApp::RateAppDialog::CloseRatePart));
    session.Await(asked);
    session.RunFor(1);
    // The app put aside and brought back over the game asks which child plays now.
    session.GetRuntime().SetPaused(true);
    session.StepFrames(2);
    session.GetRuntime().SetPaused(false);
    if (!session.RunUntil([] { return Shows("QuickGameMenu"); }, 10))
        throw std::runtime_error{"the quick game menu did not show"};
    session.RunFor(0.5);
    screens.Leave("quick game menu");
    session.Click(ScreenOf("QuickGameMenu").Find<Engine::Button>("goBack"));
    if (!session.RunUntil([] { return !Engine::Scenes().Find(Family::SceneNames::QuickGameMenu); }, 10))
        throw std::runtime_error{"the quick game menu did not close"};
    session.RunFor(1);
    session.Await(Manager().ProfileSessionManager->Quit(Manager().ProfileManager->Current()));
    AwaitScene(session, Family::SceneNames::GameMenu);
    // The game menu asks for the parents' gate first.
    if (!session.RunUntil([] { return !Testing::OpenDialogs(true).empty(); }, 10))
        throw std::runtime_error{"the game menu's gate did not show"};
    session.RunFor(0.5);
    screens.Leave("game menu: parents' gate");
    Testing::NewestDialog().Find("input").Set("text", std::string{"1980"});
    session.RunFor(1);
    screens.Leave();
    // The parent logs out of the family's account, and is asked whether to log in, sign up or go on without one.
    std::optional<Engine::Button> logout;
    if (!session.RunUntil(
            [&] {
                const auto& menu = ScreenOf("GameMenu");
                for (const char* strip : {"portraitAccountManagement", "landscapeAccountManagement"}) {
                    const auto button = menu.Find(strip).Find<Engine::Button>("logoutButton");
                    if (menu.Find(strip).Visible() && button.Visible())
                        logout = button;
                }
                return logout.has_value();
            },
            40))
        throw std::runtime_error{"the game menu offers no logout"};
    session.RunFor(1);
    session.Click(*logout);
    session.RunFor(1);
    session.Click(Testing::NewestDialog().Find<Engine::Button>("ok"));
    if (!session.RunUntil([] { return ShownDialog<Family::AuthenticationChoicesDialog>() != nullptr; }, 20))
        throw std::runtime_error{"the login dialog did not show"};
    session.RunFor(0.5);
    screens.Leave("login dialog");
}

// Against the local services, with the host's other runs there below.
void SignedInStatusMenusScreens(FrameCosts& costs);
/// A session on the data folder against the local services, every frame painted, whose saves are written in the
/// background and whose answers are taken up as they come, as on the desktop; its requests go through `http`, if
/// given, or straight to the network.
Platform::HeadlessSettings AgainstTheServices(const std::filesystem::path& data, Engine::IHttpClient* http = nullptr)
{
    return {.runtime = {.dataFolder = data},
            .http = http,
            .audience = Platform::QtDisplay::Audience::Player,
            .writing = Engine::FileWriter::Running::InBackground,
            .answers = AnswersFor(Pace::Desktop)};
}

/// Taps the control, which opens the browser at the authorization server's page, and signs the user in there; gives
/// the redirect that the browser then brings to the program, not sent yet.
std::string ThroughTheBrowser(HeadlessSession& session, const Engine::Control& control, const std::string& username,
                              const std::string& password, Pace pace)
{
    const auto opened = session.device.openedUrls.size();
    session.Click(control);
    if (!StepUntil(session, [&] { return session.device.openedUrls.size() > opened; }, pace))
        throw std::runtime_error{"no browser opened"};
    const std::string page = session.device.openedUrls.back();
    Testing::PlainBrowser person{session};
    const auto query = SignIn::ParseQuery(SignIn::QueryOf(page));
    return person.SignIn(page, Engine::FindField(query, "redirect_uri").value_or(""), username, password);
}

/// The account host against the local services, in a session whose requests are kept, every frame painted and run at
/// the desktop's pace while the network answers.
struct AccountAgainstTheServices {
    explicit AccountAgainstTheServices(const std::filesystem::path& data) : session(AgainstTheServices(data, &network))
    {
        session.networkPace = std::chrono::microseconds{0};
        App::StartProgram({}, Testing::LocalServices::Settings(), Host::Account, "full");
        if (!StepUntil(session, [] { return InScene(Account::SceneNames::LoginAccess); }, Pace::Desktop))
            throw std::runtime_error{"the login scene did not come"};
        session.RunFor(1);
    }

    /// Taps the user type, and signs in at the server's page in the browser that the tap opened; the frames from the
    /// redirect's arrival until `signedIn` holds count for the sign-in.
    void SignInAs(FrameCosts& costs, const char* userType, const std::string& username, const std::string& password,
                  const std::function<bool()>& signedIn)
    {
        const auto redirect =
            ThroughTheBrowser(session, ScreenOf("UserTypeSelection").Find(userType), username, password, Pace::Desktop);
        Testing::PlainBrowser person{session};
        costs.Showing(fmt::format("sign-in of {}", username));
        person.Send({.url = redirect});
        const bool came = StepUntil(session, signedIn, Pace::Desktop);
        costs.Showing({});
        if (!came)
            throw std::runtime_error{fmt::format("{} was not signed in", username)};
    }

    /// A pupil past the sign-in takes the avatar offered, if one is, and comes into the game.
    void IntoTheGame()
    {
        session.RunFor(0.5);
        if (Shows("AvatarSelection"))
            session.Click(ScreenOf("AvatarSelection").Find("validate"));
        if (!StepUntil(session, [] { return InScene(Algebra::SceneNames::Title); }, Pace::Desktop))
            throw std::runtime_error{"the pupil did not come into the game"};
    }

    Testing::Wiretap network{[this]() -> Engine::IHttpClient& { return session.Network(); }};
    HeadlessSession session;
};

/// Against the local services, the pupil ivy of the services' fixtures, who is in two classes, signs in on a computer
/// whose data lie in `data` and comes into the game, as she does there the first time; the computer keeps her session.
void PupilOfTwoClassesSignedIn(const std::filesystem::path& data)
{
    FrameCosts uncounted;
    AccountAgainstTheServices run{data};
    run.SignInAs(uncounted, "student", "ivy", "two-paper-kites",
                 [] { return Shows("AvatarSelection") || InScene(Algebra::SceneNames::Title); });
    run.IntoTheGame();
    // The start's own look at the cloud has ended.
    run.session.RunFor(3);
    StepUntil(run.session, [&] { return run.network.Outstanding() == 0; }, Pace::Desktop);
}

/// The same pupil comes back to that computer, against the local services, and her status menu's class code opens the
/// list of her two classes. Left out without GLIMMERAX_SERVICES.
void PupilOfTwoClassesScreens(FrameCosts& costs)
{
    if (!PaintedWithTheServices("The list of classes"))
        return;
    const Platform::TemporaryFolder data;
    PupilOfTwoClassesSignedIn(data.Path());
    AccountAgainstTheServices run{data.Path()};
    // Her first start, and this one up to its login scene, are no frames of the screens.
    costs.ForgetSpent();
    auto& session = run.session;
    ScreensPainted screens{session, costs};
    if (!StepUntil(session, [] { return Shows("WelcomeBack"); }, Pace::Desktop))
        throw std::runtime_error{"the pupil was not welcomed back"};
    session.RunFor(1);
    TapAndAwait(session, ScreenOf("UserBlock").Find("block"), "StatusMenu-small");
    TapAndAwait(session, ScreenOf("StatusMenu-small").Find("displayClassCode"), "ClassesList");
    if (const auto listed = ScreenOf("ClassesList").Find<Engine::List>("classes").Count(); listed != 2)
        throw std::runtime_error{fmt::format("the list of classes holds {}, not her two", listed)};
    // A class's code opens from the list in the dialog that a pupil of one class opens from her menu, counted there.
    screens.Leave("login: list of classes");
}

/// Against the local services, a teacher on a new school computer taps "I am a teacher", and the login scene waits with
/// its "logging in" dialog while the browser that the tap opened is left at the server's page, nobody signing in
/// there. Left out without GLIMMERAX_SERVICES.
void LoggingInScreen(FrameCosts& costs)
{
    if (!PaintedWithTheServices("The logging-in dialog"))
        return;
    const Platform::TemporaryFolder data;
    AccountAgainstTheServices run{data.Path()};
    auto& session = run.session;
    // The start up to its login scene is no frame of the screen.
    costs.ForgetSpent();
    ScreensPainted screens{session, costs};
    const auto opened = session.device.openedUrls.size();
    session.Click(ScreenOf("UserTypeSelection").Find("teacher"));
    const auto waiting = [&] {
        const auto asked = Hosts::FaultSweep::DialogTexts(true);
        return session.device.openedUrls.size() > opened && asked.size() == 1 &&
               asked.front().starts_with(
                   Account::Login::Utilities::LoginAccessControllerExtensions::Texts::LoggingInTitle() + " | ");
    };
    if (!StepUntil(session, waiting, Pace::Desktop))
        throw std::runtime_error{"the logging-in dialog did not show over the browser's wait"};
    session.RunFor(0.5);
    screens.Leave("login: logging in");
}

/// Every screen of a host, each left to itself for 16 s with every frame painted, and the moves between them.
void HostScreensPainted(benchmark::State& state, Host host)
{
    for ([[maybe_unused]] auto once : state) {
        FrameCosts costs;
        if (host == Host::Account) {
            NewPupilsScreens(costs);
            TeachersScreens(costs);
            TeachersLogin(costs);
            SignedInStatusMenusScreens(costs);
            PupilOfTwoClassesScreens(costs);
            LoggingInScreen(costs);
        } else {
            FamilysScreens(costs);
            FamilysLoginMenu(costs);
            FamilysSharedLogin(costs);
        }
        costs.Print();
    }
}
BENCHMARK_CAPTURE(HostScreensPainted, Account, Host::Account)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostScreensPainted, Family, Host::Family)->Iterations(1)->Unit(benchmark::kSecond);
/// A parent of the services' fixtures signs in from the family host's onboarding, against the local services: from
/// the moment the browser brings the redirect to the loopback listener to the moment the host knows the parent's
/// account, with every frame of that while counted by how long it took, and what the process spent meanwhile on all
/// its threads. The person's steps in the browser before, and the program's start and quit around each sign-in, are
/// not timed. Needs GLIMMERAX_SERVICES, as the account host's benchmark of the same does.
void SignInFromRedirectToParent(benchmark::State& state, Pace pace)
{
    FlowFrames frames;
    Milliseconds spent{};
    for ([[maybe_unused]] auto once : state) {
        const Platform::TemporaryFolder data;
        const std::string device = (data.Path() / "device").string();
        ::setenv("XDG_DATA_HOME", device.c_str(), 1);
        // Saves are written in the background, as the program writes them.
        HeadlessSession session{{.runtime = {.dataFolder = data.Path()},
                                 .writing = Engine::FileWriter::Running::InBackground,
                                 .answers = AnswersFor(pace)}};
        session.networkPace = std::chrono::microseconds{0};
        App::StartProgram({}, Testing::LocalServices::Settings(), Host::Family);
        Testing::PlainBrowser person{session};
        const auto redirect = ParentSignsInTheBrowser(session, person);
        const auto counting = session.frameTook.Subscribe([&](std::chrono::nanoseconds took) { frames.Add(took); });
        const Milliseconds cpuBefore = CpuTime(CLOCK_PROCESS_CPUTIME_ID);
        const auto redirected = Clock::now();
        person.Send({.url = redirect});
        const bool signedIn = StepUntil(session, ParentKnown, pace);
        state.SetIterationTime(std::chrono::duration<double>{Clock::now() - redirected}.count());
        spent += CpuTime(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
        if (!signedIn)
            state.SkipWithError("the parent was not signed in");
        ::unsetenv("XDG_DATA_HOME");
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["process_cpu_ms"] = spent.count() / iterations;
    frames.Report(state);
}
BENCHMARK_CAPTURE(SignInFromRedirectToParent, BackToBack, Pace::BackToBack)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(SignInFromRedirectToParent, DesktopPace, Pace::Desktop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(SignInFromRedirectToParent, DesktopPaceAnswersInFrames, Pace::DesktopAnswersInFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

/// Whether GLIMMERAX_SERVICES names the local services' settings; a benchmark that needs them is skipped without.
bool ServicesNamed(benchmark::State& state)
{
    if (std::getenv("GLIMMERAX_SERVICES"))
        return true;
    state.SkipWithError("GLIMMERAX_SERVICES names no settings");
    return false;
}

/// Under the account host against the local services, every frame painted: a teacher without a class signs in and
/// comes to the onboarding, left to itself; then a pupil of a class signs in on another computer, comes into the game
/// and wins a level, whose save goes to the cloud. The frames of the sign-ins, from the redirect's arrival to the
/// screen that follows, and of the save, from its first request to its last answer, count apart. Needs
/// GLIMMERAX_SERVICES.
void AccountFlowsPainted(benchmark::State& state)
{
    if (!ServicesNamed(state))
        return;
    for ([[maybe_unused]] auto once : state) {
        FrameCosts costs;
        {
            const Platform::TemporaryFolder data;
            AccountAgainstTheServices run{data.Path()};
            ScreensPainted screens{run.session, costs};
            run.SignInAs(costs, "teacher", "femi", "empty-desk-9", [] { return Shows("Onboarding"); });
            run.session.RunFor(0.5);
            screens.Leave("login: onboarding");
        }
        const Platform::TemporaryFolder data;
        AccountAgainstTheServices run{data.Path()};
        ScreensPainted screens{run.session, costs};
        run.SignInAs(costs, "student", "noor", "wooden-box-x", [] {
            return Shows("ClassCodeMenu") || Shows("AvatarSelection") || InScene(Algebra::SceneNames::Title);
        });
        run.IntoTheGame();
        // The start's own look at the cloud has ended.
        run.session.RunFor(3);
        StepUntil(run.session, [&] { return run.network.Outstanding() == 0; }, Pace::Desktop);

        const auto before = run.network.Exchanges().size();
        const auto saving = run.session.frameTook.Subscribe([&](Milliseconds) {
            if (run.network.Exchanges().size() > before)
                costs.Showing("save to the cloud");
        });
        Hosts::WinTheNextLevel(run.session);
        // The play state's look at the cloud, and its save there.
        constexpr std::size_t SaveRequests = 2;
        const bool saved = StepUntil(
            run.session,
            [&] { return run.network.Exchanges().size() >= before + SaveRequests && run.network.Outstanding() == 0; },
            Pace::Desktop);
        costs.Showing({});
        state.counters["save_requests"] = static_cast<double>(run.network.Exchanges().size() - before);
        if (!saved)
            state.SkipWithError("the save did not reach the cloud");
        costs.Print();
    }
}
BENCHMARK(AccountFlowsPainted)->Iterations(1)->Unit(benchmark::kSecond);

/// A school computer whose settings in the data folder offer the teacher guide, at an address of the school's own.
void OfferTheTeacherGuide(const std::filesystem::path& data)
{
    std::ofstream{data / "settings.json"} << R"({"teacherWeb": {"teacherGuide": "https://school.example/guide"}})";
}

/// Under the account host against the local services, on computers whose settings offer the teacher guide: a teacher
/// without a class signs in, and the teacher's status menu over the onboarding opens the questions before the account
/// site's class management and account management and before the teacher guide; then a pupil signs in on another
/// computer, a teacher alongside switches teacher mode on at the pupil's block over the avatars, and the pupil's status
/// menu opens the question of joining a new class. The sign-ins count for no screen. Left out without
/// GLIMMERAX_SERVICES.
void SignedInStatusMenusScreens(FrameCosts& costs)
{
    if (!PaintedWithTheServices("The signed-in users' status menus"))
        return;
    FrameCosts uncounted;
    {
        const Platform::TemporaryFolder data;
        OfferTheTeacherGuide(data.Path());
        AccountAgainstTheServices run{data.Path()};
        run.SignInAs(uncounted, "teacher", "femi", "empty-desk-9", [] { return Shows("Onboarding"); });
        run.session.RunFor(0.5);
        costs.ForgetSpent();
        ScreensPainted screens{run.session, costs};
        // A signed-in teacher is in teacher mode, and the teacher's block opens the big menu.
        for (const auto& [entry, dialog, screen] :
             {std::tuple{"classManagement", "ClassManagementDialog", "login: class management dialog"},
              std::tuple{"accountManagement", "AccountManagementDialog", "login: account management dialog"},
              std::tuple{"teacherGuide", "TeacherGuideDialog", "login: teacher guide dialog"}})
            OpenFromTheStatusMenu(run.session, screens, "StatusMenu-big", entry, dialog, screen);
    }
    const Platform::TemporaryFolder data;
    OfferTheTeacherGuide(data.Path());
    AccountAgainstTheServices run{data.Path()};
    // A pupil who has picked a creature on another computer is welcomed back instead of shown the avatars.
    run.SignInAs(uncounted, "student", "lumi", "night-owl-11",
                 [] { return Shows("AvatarSelection") || Shows("WelcomeBack"); });
    run.session.RunFor(0.5);
    costs.ForgetSpent();
    ScreensPainted screens{run.session, costs};
    OpenTheKeypad(run.session, ScreenOf("UserBlock").Find("teacherMode"));
    SwitchTeacherModeOn(run.session);
    // A pupil's block in teacher mode opens the medium menu.
    OpenFromTheStatusMenu(run.session, screens, "StatusMenu-medium", "joinNewClass", "JoinNewClassDialog",
                          "login: join a new class dialog");
}

/// The profile management with nothing in front of it, and every row's synchronisation ended.
bool ManagementAtRest()
{
    return Shows("ProfileManagement") && Hosts::AtRest();
}

/// Under the account host against the local services, every frame painted: the teacher "bram" signs in, opens the
/// profile management and imports the pupils of his class of 30 through the import view, one row's import after the
/// other as the host's view offers them, until the device's room for 20 profiles is full and the screen offers the
/// import no more; a dialog that an import brings ends the run and is its label. The
/// frames of the view's opening until it has come in with all its rows, and of each import from the row's tap until
/// every row of the management is at rest, count apart; `import_seconds` and `import_requests` are those of the imports
/// alone. Needs GLIMMERAX_SERVICES.
void ClassImportPainted(benchmark::State& state)
{
    if (!ServicesNamed(state))
        return;
    for ([[maybe_unused]] auto once : state) {
        FrameCosts costs;
        const Platform::TemporaryFolder data;
        AccountAgainstTheServices run{data.Path()};
        auto& session = run.session;
        ScreensPainted screens{session, costs};
        const auto told = [] { return !Hosts::FaultSweep::DialogTexts().empty(); };
        run.SignInAs(costs, "teacher", "bram", "thirty-pupils",
                     [] { return InScene(Account::SceneNames::MainMenu) && !Hosts::FaultSweep::ASpinnerShows(); });
        session.RunFor(1);
        session.Click(ScreenOf("MainMenu").Find("manage"));
        if (!StepUntil(
                session, [] { return InScene(Account::SceneNames::ProfileManagement) && ManagementAtRest(); },
                Pace::Desktop))
            throw std::runtime_error{"the profile management did not come to rest"};
        std::set<std::string> imported;
        std::chrono::nanoseconds importing{};
        std::size_t requests = 0;
        std::string dialog;
        constexpr int ClassSize = 30;
        const auto importLaunch = [] { return ScreenOf("ProfileManagement").Find("importLaunch"); };
        for (int pupil = 0; pupil < ClassSize && dialog.empty(); ++pupil) {
            // What was in front of the screen goes with an animation, which takes the taps meanwhile.
            session.RunFor(1);
            // A device without room for another profile offers no import.
            if (!importLaunch().Interactable())
                break;
            costs.Showing("import view: the class's rows");
            session.Click(importLaunch());
            const auto students = [] { return ScreenOf("ProfileImport").Find<Engine::List>("students"); };
            const bool listed = StepUntil(
                session,
                [&] {
                    return told() || (Shows("ProfileImport") && !ScreenOf("ProfileImport").Find("waiting").Visible() &&
                                      students().Count() == ClassSize);
                },
                Pace::Desktop);
            if (!listed || told())
                throw std::runtime_error{"the import view did not list the class"};
            // The view comes in before it takes a tap; its last rows are painted meanwhile.
            session.RunFor(0.5);
            costs.Showing({});
            std::optional<Engine::Control> row;
            for (int index = 0; index < students().Count() && !row; ++index) {
                if (const auto entry = students().At(index).Entry(); !imported.contains(entry.GetText("label")))
                    row = entry;
            }
            imported.insert(row->GetText("label"));
            costs.Showing("import view: a pupil imported");
            const auto before = run.network.Exchanges().size();
            const auto pressed = Clock::now();
            // Below the fold of the list: pressed as a screen reader presses it.
            row->Find("import").Item().Invoke("clicked");
            const bool settled = StepUntil(session, [&] { return told() || ManagementAtRest(); }, Pace::Desktop);
            importing += Clock::now() - pressed;
            requests += run.network.Exchanges().size() - before;
            costs.Showing({});
            if (!settled)
                throw std::runtime_error{"the import did not come to rest"};
            if (told()) {
                dialog = Hosts::FaultSweep::DialogTexts().back();
                session.RunFor(0.5);
                session.Click(Testing::NewestDialog().Find("ok"));
                session.RunFor(1);
            }
        }
        state.counters["profiles"] = static_cast<double>(Service<ISyncProfileManager>().All().size());
        state.counters["import_seconds"] = std::chrono::duration<double>{importing}.count();
        state.counters["import_requests"] = static_cast<double>(requests);
        state.SetLabel(dialog);
        costs.Print();
    }
}
BENCHMARK(ClassImportPainted)->Iterations(1)->Unit(benchmark::kSecond);

/// The parent's password of the families that the benchmarks make at the local services.
constexpr const char* ParentPassword = "kitchen-garden";

/// The family's own account is signed in, not an anonymous one.
bool ParentSignedIn()
{
    const auto& login = *Manager().LoginAccessController;
    return login.LoggedIn() && !login.CurrentUserIsStubUser() && login.CurrentUserID();
}

/// A family of two children at the local services, as its first device leaves it: the first child was made in the
/// onboarding on the anonymous account, the second over the game, and the parent then signed up on the settings page.
/// Gives the parent's name.
std::string AParentsFamily()
{
    const Platform::TemporaryFolder data;
    const std::string device = (data.Path() / "device").string();
    ::setenv("XDG_DATA_HOME", device.c_str(), 1);
    const std::string parent = fmt::format("parent-{}", std::random_device{}());
    {
        HeadlessSession session{{.runtime = {.dataFolder = data.Path()}}};
        session.networkPace = std::chrono::milliseconds{5};
        App::StartProgram({}, Testing::LocalServices::Settings(), Host::Family);
        FirstChildIntoTheGame(session);
        session.Await(Manager().ProfileManager->SynchronizedCreate("Ben"));
        Manager().GoToSettings(0);
        session.RunFor(0.5);
        Testing::NewestDialog().Find("input").Set("text", std::string{"1980"});
        AwaitScene(session, Family::SceneNames::SettingsPage);
        const auto redirect = ThroughTheBrowser(session, ScreenOf("SettingsPage").Find<Engine::Button>("signupButton"),
                                                parent, ParentPassword, Pace::BackToBack);
        Testing::PlainBrowser{session}.Send({.url = redirect});
        if (!Testing::StepInRealTime(session, ParentSignedIn, 60))
            throw std::runtime_error{"the parent did not sign up"};
        session.RunFor(2);
    }
    ::unsetenv("XDG_DATA_HOME");
    return parent;
}

/// Whether the program has come to rest on a scene: that one active, and no spinner up.
bool SettledIn(std::string_view scene)
{
    return InScene(scene) && !Hosts::FaultSweep::ASpinnerShows();
}

/// The children's list over the game, brought up to date at the family's service, with no spinner left.
bool TheChildrensListSettled()
{
    const auto menu = Engine::Scenes().FindObject("QuickGameMenu");
    if (!menu || Hosts::FaultSweep::ASpinnerShows())
        return false;
    const auto& screen = *menu->GetComponent<Engine::ControlScreen>();
    return screen.Find("slots").Visible() && !screen.Find("spinner").Visible() &&
           !screen.Find("spinnerSmall").Visible();
}

/// The family host against the local services on a new device, in a session whose requests are kept, every frame
/// painted and run at the desktop's pace while the network answers.
struct FamilyAgainstTheServices {
    explicit FamilyAgainstTheServices(const Platform::TemporaryFolder& data)
        : session(AgainstTheServices(data.Path(), &network))
    {
        const std::string device = (data.Path() / "device").string();
        ::setenv("XDG_DATA_HOME", device.c_str(), 1);
        session.networkPace = std::chrono::microseconds{0};
        App::StartProgram({}, Testing::LocalServices::Settings(), Host::Family);
    }
    ~FamilyAgainstTheServices() { ::unsetenv("XDG_DATA_HOME"); }
    FamilyAgainstTheServices(const FamilyAgainstTheServices&) = delete;
    FamilyAgainstTheServices& operator=(const FamilyAgainstTheServices&) = delete;

    /// Runs at the desktop's pace until `done` holds, counting those frames for `flow`.
    void During(FrameCosts& costs, const std::string& flow, const std::function<bool()>& done)
    {
        costs.Showing(flow);
        const bool came = StepUntil(session, done, Pace::Desktop);
        costs.Showing({});
        if (!came)
            throw std::runtime_error{fmt::format("{}: still in {}", flow, Engine::Scenes().Active().Name())};
    }

    /// Runs at the desktop's pace until no request has been out for a second.
    void UntilTheNetworkRests()
    {
        auto quietSince = Clock::now();
        StepUntil(
            session,
            [&] {
                if (network.Outstanding() > 0)
                    quietSince = Clock::now();
                return Clock::now() - quietSince > std::chrono::seconds{1};
            },
            Pace::Desktop);
    }

    Testing::Wiretap network{[this]() -> Engine::IHttpClient& { return session.Network(); }};
    HeadlessSession session;
};

/// Under the family host against the local services, every frame painted: on a new device a parent whose family has
/// two children signs in from the onboarding through the browser, and the children's list comes from the family's
/// service; the first child plays and wins a level, whose save goes to the cloud and the blob store; then, back from
/// the background, the list over the game is brought up to date and the second child is picked there and plays. Each
/// of these flows counts apart: the sign-in from the redirect's arrival to the overview at rest, the child's way into
/// the game through the launchpad, the save from its first request to the network's rest, the list and the switch.
/// Needs GLIMMERAX_SERVICES.
void FamilyFlowsPainted(benchmark::State& state)
{
    if (!ServicesNamed(state))
        return;
    for ([[maybe_unused]] auto once : state) {
        const std::string parent = AParentsFamily();
        FrameCosts costs;
        const Platform::TemporaryFolder data;
        FamilyAgainstTheServices run{data};
        auto& session = run.session;
        ScreensPainted screens{session, costs};
        if (!StepUntil(session, [] { return SettledIn(Family::SceneNames::OnboardingProfile); }, Pace::Desktop))
            throw std::runtime_error{"the onboarding did not come"};
        session.RunFor(1);
        const auto redirect = ThroughTheBrowser(session, ScreenOf("Onboarding").Find<Engine::Button>("login"), parent,
                                                ParentPassword, Pace::Desktop);
        Testing::PlainBrowser person{session};
        costs.Showing("sign-in and the children's list");
        person.Send({.url = redirect});
        run.During(costs, "sign-in and the children's list", [] {
            return ParentSignedIn() && Manager().ProfileManager->Count() == 2 &&
                   SettledIn(Family::SceneNames::IslandsOverview);
        });
        session.RunFor(1);

        TapTheChild(session, 0);
        run.During(costs, "first child into the game", [] { return SettledIn(Family::SceneNames::Launchpad); });
        session.RunFor(0.5);
        session.Click(ScreenOf("Launchpad").Find<Engine::Button>("play"));
        run.During(costs, "first child into the game", [] { return SettledIn(Algebra::SceneNames::Title); });
        const auto first = Manager().ProfileManager->Current()->Id();
        // The game's entry synchronises the child; its answers have come.
        run.UntilTheNetworkRests();
        session.RunFor(2);

        const auto before = run.network.Exchanges().size();
        bool saving = true;
        const auto watching = session.frameTook.Subscribe([&](Milliseconds) {
            if (saving && run.network.Exchanges().size() > before)
                costs.Showing("save to the cloud and the blob store");
        });
        Hosts::WinTheNextLevel(session);
        StepUntil(session, [&] { return run.network.Exchanges().size() > before; }, Pace::Desktop);
        run.UntilTheNetworkRests();
        saving = false;
        costs.Showing({});
        long blobRequests = 0;
        for (auto exchange = run.network.Exchanges().begin() + static_cast<long>(before);
             exchange != run.network.Exchanges().end(); ++exchange) {
            const std::string route = Testing::Wiretap::RouteOf(exchange->request);
            blobRequests +=
                route.find("/v2/storage/") == std::string::npos && route.find("/family/v1/") == std::string::npos ? 1
                                                                                                                  : 0;
        }
        state.counters["save_requests"] = static_cast<double>(run.network.Exchanges().size() - before);
        state.counters["save_blob_requests"] = static_cast<double>(blobRequests);
        session.RunFor(2);

        // Back from the background, the list over the game is brought up to date.
        costs.Showing("children's list over the game");
        session.GetRuntime().SetPaused(true);
        session.StepFrames(2);
        session.GetRuntime().SetPaused(false);
        run.During(costs, "children's list over the game", TheChildrensListSettled);
        session.RunFor(1);
        costs.Showing("switch to the second child");
        session.Click(
            ScreenOf("QuickGameMenu").Find<Engine::List>("slots").At(1).Entry().Find<Engine::Button>("button"));
        run.During(costs, "switch to the second child", [] {
            return !Engine::Scenes().FindObject("QuickGameMenu") && SettledIn(Algebra::SceneNames::Title);
        });
        if (Manager().ProfileManager->Current()->Id() == first)
            state.SkipWithError("the second child does not play");
        run.UntilTheNetworkRests();
        session.RunFor(2);
        costs.Print();
    }
}
BENCHMARK(FamilyFlowsPainted)->Iterations(1)->Unit(benchmark::kSecond);

/// Runs at the desktop's pace until `done` holds, or says what did not come.
void AwaitAtDesktopPace(HeadlessSession& session, const std::function<bool()>& done, std::string_view what)
{
    if (!StepUntil(session, done, Pace::Desktop))
        throw std::runtime_error{fmt::format("{} did not come, in {}", what, Engine::Scenes().Active().Name())};
}

/// Brings the redirect to the program's loopback listener from outside the program, as the person's browser does: a
/// plain HTTP request on a connection of its own, closed once the listener has answered, while the program runs its
/// frames. Gives the answer's status line, or what went wrong.
std::string BrowserBringsTheRedirect(HeadlessSession& session, const std::string& redirect)
{
    constexpr std::string_view Scheme = "http://127.0.0.1:";
    if (!redirect.starts_with(Scheme))
        throw std::runtime_error{fmt::format("the redirect is not to the loopback listener: {}", redirect)};
    const auto path = redirect.find('/', Scheme.size());
    const auto port = static_cast<std::uint16_t>(std::stoi(redirect.substr(Scheme.size(), path - Scheme.size())));
    const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nConnection: close\r\n\r\n",
                                            path == std::string::npos ? "/" : redirect.substr(path), port);
    auto answer = std::async(std::launch::async, [request, port]() -> std::string {
        const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
        if (connection < 0)
            return "no socket";
        // A listener that never answers ends the wait as the frames' wait ends, rather than holding the run.
        const timeval limit{.tv_sec = 30, .tv_usec = 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in listener{};
        listener.sin_family = AF_INET;
        listener.sin_port = htons(port);
        listener.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answered;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes any address so.
        if (::connect(connection, reinterpret_cast<const sockaddr*>(&listener), sizeof listener) == 0 &&
            ::send(connection, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            std::array<char, 4096> buffer{};
            for (ssize_t read = 0; (read = ::recv(connection, buffer.data(), buffer.size(), 0)) > 0;)
                answered.append(buffer.data(), static_cast<std::size_t>(read));
        }
        ::close(connection);
        return answered.empty() ? "no answer" : answered.substr(0, answered.find("\r\n"));
    });
    const bool came = StepUntil(
        session, [&] { return answer.wait_for(std::chrono::seconds{0}) == std::future_status::ready; }, Pace::Desktop);
    return came ? answer.get() : "no answer within 30 s";
}

/// Under a host against the local services, every frame painted at the desktop's pace, the requests not kept: 100
/// sign-ins through the browser and their sign-outs, with what the program holds read as `HostCourse` reads it. The
/// sign-in taps the login's button, the tests' browser signs in at the server's page that it opened, the redirect is
/// brought to the program's loopback listener on a connection of its own, as a browser's is, and the program exchanges
/// the code for the token, asks for the user's record and saves the session. On the account host the fixtures' teacher
/// "ada" chooses "teacher" on the login scene and comes to the main menu, then signs out as the login controller does,
/// and the session's quit brings the login scene back; on the family host the fixtures' parent "mo" taps "Log in" on
/// the onboarding, then logs out on the parents' settings page, behind its gate, which leaves the onboarding of an
/// anonymous account. Each cycle ends on the screen that offers the next sign-in. Needs GLIMMERAX_SERVICES.
void BrowserSignInCycles(benchmark::State& state, Host host)
{
    if (!ServicesNamed(state))
        return;
    const bool account = host == Host::Account;
    for ([[maybe_unused]] auto once : state) {
        const Platform::TemporaryFolder data;
        const std::string device = (data.Path() / "device").string();
        ::setenv("XDG_DATA_HOME", device.c_str(), 1);
        HeadlessSession session{AgainstTheServices(data.Path())};
        session.networkPace = std::chrono::microseconds{0};
        // Nothing of the run is kept, so that only the program's own memory grows.
        const auto forgetting = session.frameTook.Subscribe([&](Milliseconds) {
            session.log.clear();
            session.audio.effects.clear();
        });
        App::StartProgram({}, Testing::LocalServices::Settings(), host, account ? "full" : "");
        const auto settle = [&] {
            const auto until = Clock::now() + std::chrono::seconds{5};
            StepUntil(session, [&] { return Clock::now() >= until; }, Pace::Desktop);
        };
        // The screen that offers the sign-in, with nobody signed in.
        const auto signedOut = [&] {
            if (account) {
                AwaitAtDesktopPace(
                    session, [] { return InScene(Account::SceneNames::LoginAccess) && Shows("UserTypeSelection"); },
                    "the login scene's choice");
            } else {
                AwaitAtDesktopPace(
                    session, [] { return SettledIn(Family::SceneNames::OnboardingProfile) && !ParentSignedIn(); },
                    "the onboarding");
            }
        };
        const auto signIn = [&] {
            // What shows comes in with an animation, which takes the taps meanwhile.
            session.RunFor(1);
            const auto button =
                account ? ScreenOf("UserTypeSelection").Find("teacher") : ScreenOf("Onboarding").Find("login");
            const auto redirect = ThroughTheBrowser(session, button, account ? "ada" : "mo",
                                                    account ? "counting-stars" : "kitchen-table", Pace::Desktop);
            // The browser's pages are not kept either.
            session.device.openedUrls.clear();
            if (const auto answer = BrowserBringsTheRedirect(session, redirect); !answer.starts_with("HTTP/1.1 200"))
                throw std::runtime_error{fmt::format("the listener answered the redirect with {}", answer)};
            if (account) {
                AwaitAtDesktopPace(session, [] { return SettledIn(Account::SceneNames::MainMenu); }, "the main menu");
            } else {
                AwaitAtDesktopPace(
                    session, [] { return ParentSignedIn() && SettledIn(Family::SceneNames::IslandsOverview); },
                    "the parent's islands overview");
            }
            session.RunFor(1);
        };
        const auto signOut = [&] {
            if (account) {
                auto& login = Service<Account::LoginAccess::ILoginAccessController>();
                const auto out = login.Logout({}, false);
                AwaitAtDesktopPace(session, [&] { return out.IsDone() && !login.LoggedIn(); }, "the sign-out");
                const auto quit = Service<Account::IUserPlaySessionManager>().Quit();
                AwaitAtDesktopPace(session, [&] { return quit.IsDone(); }, "the session's quit");
            } else {
                // The parents' settings page, behind its gate, and its logout.
                Manager().GoToSettings(0);
                AwaitAtDesktopPace(session, [] { return !Testing::OpenDialogs(true).empty(); }, "the parents' gate");
                session.RunFor(0.5);
                Testing::NewestDialog().Find("input").Set("text", std::string{"1980"});
                const auto logout = [] { return ScreenOf("SettingsPage").Find("logoutButton"); };
                AwaitAtDesktopPace(
                    session, [&] { return SettledIn(Family::SceneNames::SettingsPage) && logout().Visible(); },
                    "the settings page's logout");
                session.RunFor(1);
                session.Click(logout());
            }
            signedOut();
        };
        signedOut();
        // What the start loads has come, as what the sign-out loads has after each cycle.
        settle();
        HeldOverTheCycles(
            state,
            [&] {
                signIn();
                signOut();
            },
            settle);
        ::unsetenv("XDG_DATA_HOME");
    }
}
BENCHMARK_CAPTURE(BrowserSignInCycles, Account, Host::Account)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BrowserSignInCycles, Family, Host::Family)->Iterations(1)->Unit(benchmark::kSecond);

/// A point of the program's window, in its pixels at 1024 × 768, where the screen before has a button, a field or a
/// card, and what is typed into the field.
struct Tap {
    int x;
    int y;
    const char* typed = "";
    /// Rather than a tap, the window put aside and brought back, as a person switches to another app and back.
    bool awayAndBack = false;
    /// Words that the program's log writes once more as the tap is taken up, where the screen after it comes.
    const char* awaited = nullptr;
    /// How long those words may take, as they take longer after a sign-in in the browser.
    std::chrono::seconds within{5};
    /// Rather than a tap, a drag of the card at the point to this one, where it is dropped.
    std::optional<std::array<int, 2>> dropAt;
};

/// The real program under a host, left alone on a screen: the one at which it opens for a new or a returning user, or
/// the one that the taps lead to, each tap once the screen before has come in. A screen that comes only after others
/// have played, as the title page after the family host's splash and its flight over the islands, is waited for, and
/// so is one that comes a while after the last tap, as the screen after a sign-in in the browser.
void HostAtRest(benchmark::State& state, std::vector<std::string> options,
                std::function<void(const std::filesystem::path&)> prepare, std::vector<Tap> taps, bool minimised,
                std::chrono::seconds comesAfter = {}, std::chrono::seconds afterTheTaps = {})
{
    MeasureAtRest(
        state,
        [&] {
            auto program = std::make_unique<RunningProgram>(options, prepare);
            std::this_thread::sleep_for(comesAfter);
            for (const Tap& tap : taps) {
                std::this_thread::sleep_for(std::chrono::seconds{4});
                const long before = tap.awaited ? program->LogLines(tap.awaited) : 0;
                // A tap that came before its screen, or a window put aside before the game under it had come, led
                // nowhere: it is tried again.
                for (int attempt = 1;; ++attempt) {
                    if (tap.awayAndBack) {
                        program->Minimise();
                        std::this_thread::sleep_for(std::chrono::seconds{1});
                        program->Restore();
                    } else if (tap.dropAt) {
                        program->Drag(tap.x, tap.y, (*tap.dropAt)[0], (*tap.dropAt)[1]);
                    } else {
                        program->Tap(tap.x, tap.y);
                        if (*tap.typed)
                            program->Type(tap.typed);
                    }
                    if (!tap.awaited || program->AwaitLog(tap.awaited, before, tap.within))
                        break;
                    if (attempt == 6) {
                        state.SkipWithError(fmt::format("the screen after the tap at {}, {} did not come (no \"{}\")",
                                                        tap.x, tap.y, tap.awaited)
                                                .c_str());
                        return program;
                    }
                }
            }
            std::this_thread::sleep_for(afterTheTaps);
            return program;
        },
        minimised);
}
/// A card carried from the point to the other, and dropped there.
constexpr Tap Drag(int x, int y, int toX, int toY)
{
    return {.x = x, .y = y, .dropAt = std::array{toX, toY}};
}
const std::vector<std::string> AccountOffline{"--host", "account", "--login-mode", "offline"};
// A school computer set up for teachers alone.
const std::vector<std::string> AccountTeacherOnly{"--host", "account", "--login-mode", "teacher"};
const std::vector<std::string> FamilyStub{"--host", "family"};
constexpr Tap Teacher{511, 465};
constexpr Tap Pupil{224, 465};
// The offline mode's class.
constexpr Tap ClassCode{176, 358, "OFFLINE1"};
constexpr Tap JoinTheClass{511, 492};
// The signed-in user's block, which opens the status menu.
constexpr Tap UserBlock{110, 42};
// Teacher mode asks for the teacher code before it comes on.
constexpr Tap TeacherModeToggle{957, 233};
// The keypad's keys for a new computer's first teacher code, 24680.
constexpr Tap Key2{512, 296};
constexpr Tap Key4{388, 412};
constexpr Tap Key6{636, 412};
constexpr Tap Key8{512, 528};
constexpr Tap Key0{388, 644};
// In teacher mode the block, which names the teacher, opens the teacher's status menu.
constexpr Tap TeachersBlock{186, 48};
// Entries of the teacher's status menu, and of the pupil's.
constexpr Tap SettingsEntry{512, 312};
constexpr Tap SignOutEntry{512, 456};
constexpr Tap QuitEntry{512, 528};
constexpr Tap ClassCodeEntry{512, 240};
constexpr Tap AccessibilityEntry{512, 384};
// Against the services, with the teacher guide offered, the teacher's menu has the account site's pages and the guide
// above its settings; the pupil's block, over the avatars or the welcome back, has teacher mode's switch beside it, and
// in teacher mode the pupil's menu offers the join of a new class.
constexpr Tap ClassManagementEntry{512, 199};
constexpr Tap AccountManagementEntry{512, 271};
constexpr Tap TeacherGuideEntry{512, 343};
constexpr Tap PupilsTeacherMode{243, 43};
constexpr Tap JoinNewClassEntry{512, 306};
constexpr Tap LegalInformation{958, 138};
constexpr Tap ManageProfiles{125, 223};
constexpr Tap ImportPupils{872, 58};
constexpr Tap FamilySettings{760, 33};
// The parents' gate asks for a year of birth.
constexpr Tap ParentsYear{512, 462, "1980"};
constexpr Tap FirstChild{447, 435, "", false, "GoToLaunchpadMenu"};
constexpr Tap MakeAProfile{512, 432};
constexpr Tap OnboardingLogin{512, 507};
// The wizard's field and its button that goes on to the next page.
constexpr Tap WizardName{512, 227, "Ann"};
constexpr Tap WizardAge{512, 227, "7"};
constexpr Tap WizardNext{512, 598};
constexpr Tap LaunchpadPlay{512, 627, "", false, "GoToGame accessType"};
// The title page's button for the parents, which leave the game through their gate for the game menu.
constexpr Tap TitleSettings{48, 48, "", false, "GoToProfileMenu"};
constexpr Tap GameMenuYear{512, 524, "1980"};
constexpr Tap MyKidsTab{588, 92};
constexpr Tap AwayAndBack{0, 0, "", true, "GoToQuickGameMenu"};
constexpr Tap FirstChildsPanel{334, 238};
constexpr Tap GameMenuLogOut{512, 563};
constexpr Tap ConfirmLogOut{609, 490};
constexpr Tap LearningPathButton{512, 362};
// The launchpad's button of the current child opens the profile sheet, whose "Change the avatar" shows the avatars.
constexpr Tap LaunchpadProfile{264, 33};
constexpr Tap EditAvatar{512, 309, "", false, "Click Edit Child Profile Avatar"};
// The import view's first pupil of the offline class, and then the "Edit" of that pupil's row in the profile
// management.
constexpr Tap ImportFirstPupil{857, 264};
constexpr Tap EditFirstPupil{756, 184};
// From the title page to the first chapter's last level: "Play", the chapter's island on the map, the level in its
// menu. That level, key + box - boat = kite + key, is won in its eight moves: the deck's key turned over and added to
// both sides, each key taken away by its opposite and the zeros tapped away, then the deck's boat added to both
// sides; a deck card that waits for its second side stands a little above the deck. The score panel's "Next" brings
// the chapter's victory, and the tap that takes the victory away brings the question.
const std::vector<Tap> UpToTheQuestionOfLiking{
    {512, 680},
    {512, 480},
    {720, 360},
    {424, 680},
    Drag(424, 680, 170, 460),
    Drag(424, 645, 902, 197),
    {170, 460},
    Drag(820, 415, 902, 197),
    {902, 197},
    Drag(516, 680, 181, 160),
    Drag(516, 645, 802, 447),
    {181, 160},
    {512, 680},
    {512, 384, "", false, "Rate Dialog Question Shown"},
};
/// A user of the services' fixtures, who signs in at the tap on the user type.
struct FixtureUser {
    Tap userType;
    const char* username;
    const char* password;
};
// The taps on the user types, whose sign-in is taken up once the browser has signed in and let the redirect reach the
// program.
constexpr Tap TeacherSignsIn{
    .x = Teacher.x, .y = Teacher.y, .awaited = "Signed in", .within = std::chrono::seconds{60}};
constexpr Tap PupilSignsIn{.x = Pupil.x, .y = Pupil.y, .awaited = "Signed in", .within = std::chrono::seconds{60}};
const FixtureUser Femi{TeacherSignsIn, "femi", "empty-desk-9"};
const FixtureUser Lumi{PupilSignsIn, "lumi", "night-owl-11"};

/// The local services' settings in a file of `folder`, with that browser command, which is given the server's page.
std::filesystem::path ServicesWithTheBrowser(const Platform::TemporaryFolder& folder,
                                             const std::vector<std::string>& browser)
{
    std::ifstream in{std::getenv("GLIMMERAX_SERVICES")};
    auto json = Engine::ParseJson(std::string{std::istreambuf_iterator<char>{in}, {}});
    json["browser"] = browser;
    const auto settings = folder.Path() / "services.json";
    std::ofstream{settings} << json.dump();
    return settings;
}

/// The local services' settings in a file of `folder`, with a browser command that signs the user in at the server's
/// page as a person would.
std::filesystem::path ServicesThatSignIn(const Platform::TemporaryFolder& folder, const FixtureUser& user)
{
    return ServicesWithTheBrowser(folder, {"node", GLIMMERAX_SOURCE_DIR "/tools/services/sign_in_with_chromium.js",
                                           user.username, user.password});
}

/// A teacher without a class signs in against the local services, through a browser that does it as a person would,
/// and the program rests on the onboarding that follows. Needs GLIMMERAX_SERVICES.
void AccountOnboardingAtRest(benchmark::State& state)
{
    if (!ServicesNamed(state))
        return;
    const Platform::TemporaryFolder folder;
    const auto settings = ServicesThatSignIn(folder, Femi);
    // The browser starts, signs in and lets the redirect reach the program within some seconds.
    HostAtRest(state, {"--host", "account", "--services", settings.string()}, nullptr, {Teacher}, false,
               std::chrono::seconds{0}, std::chrono::seconds{15});
}

/// A teacher on a new school computer taps "I am a teacher" against the local services, and nobody signs in at the
/// server's page that the browser command was given: the program rests on the login scene's "logging in" dialog while
/// the user is in the browser. Needs GLIMMERAX_SERVICES.
void AccountLoggingInAtRest(benchmark::State& state)
{
    if (!ServicesNamed(state))
        return;
    const Platform::TemporaryFolder folder;
    // A browser that takes the page and leaves it there, as a pupil who has not signed in yet.
    const auto settings = ServicesWithTheBrowser(folder, {"true"});
    constexpr Tap TeacherOpensTheBrowser{.x = Teacher.x, .y = Teacher.y, .awaited = "Starting OAuth process"};
    HostAtRest(state, {"--host", "account", "--services", settings.string()}, nullptr, {TeacherOpensTheBrowser}, false);
}

/// The account host against the local services on a school computer whose settings offer the teacher guide: the user
/// signs in through a browser that does it as a person would, and once the program has taken the sign-in up, the taps
/// lead to the screen that it rests on. Needs GLIMMERAX_SERVICES.
void HostAtRest(benchmark::State& state, const FixtureUser& user, std::vector<Tap> taps)
{
    if (!ServicesNamed(state))
        return;
    const Platform::TemporaryFolder folder;
    const auto settings = ServicesThatSignIn(folder, user);
    taps.insert(taps.begin(), user.userType);
    HostAtRest(state, {"--host", "account", "--services", settings.string()}, OfferTheTeacherGuide, std::move(taps),
               false);
}

/// The pupil ivy, in two classes, comes back to a computer that she has signed in on against the local services, and
/// the program rests on the list of her classes, which her status menu's class code opens. Needs GLIMMERAX_SERVICES.
void AccountClassesListAtRest(benchmark::State& state)
{
    const char* services = std::getenv("GLIMMERAX_SERVICES");
    if (!ServicesNamed(state) || !services)
        return;
    // The start refreshes her sign-in at the services before it welcomes her back.
    HostAtRest(state, {"--host", "account", "--services", services}, PupilOfTwoClassesSignedIn,
               {UserBlock, ClassCodeEntry}, false, std::chrono::seconds{3});
}
BENCHMARK_CAPTURE(HostAtRest, AccountLogin, AccountOffline, nullptr, {}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountWelcomeBack, AccountOffline, Returning(Host::Account), {}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountMainMenu, AccountOffline, nullptr, {Teacher}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountProfileManagement, AccountOffline, nullptr, {Teacher, ManageProfiles}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountClassCode, AccountOffline, nullptr, {Pupil}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountAvatars, AccountOffline, nullptr, {Pupil, ClassCode, JoinTheClass}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountStatusMenu, AccountOffline, Returning(Host::Account), {UserBlock}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountProfileEditor, AccountOffline, nullptr,
                  {Teacher, ManageProfiles, ImportPupils, ImportFirstPupil, EditFirstPupil}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountKeypad, AccountOffline, nullptr, {Teacher, TeacherModeToggle}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountImportView, AccountOffline, nullptr, {Teacher, ManageProfiles, ImportPupils},
                  false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountTeachersStatusMenu, AccountOffline, nullptr,
                  {Teacher, TeacherModeToggle, Key2, Key4, Key6, Key8, Key0, TeachersBlock}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountSettings, AccountOffline, nullptr,
                  {Teacher, TeacherModeToggle, Key2, Key4, Key6, Key8, Key0, TeachersBlock, SettingsEntry}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountSignOutQuestion, AccountOffline, nullptr,
                  {Teacher, TeacherModeToggle, Key2, Key4, Key6, Key8, Key0, TeachersBlock, SignOutEntry}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountQuitQuestion, AccountOffline, nullptr,
                  {Teacher, TeacherModeToggle, Key2, Key4, Key6, Key8, Key0, TeachersBlock, QuitEntry}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountLegalPager, AccountOffline, nullptr, {Teacher, LegalInformation}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountClassCodeDialog, AccountOffline, Returning(Host::Account),
                  {UserBlock, ClassCodeEntry}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountAccessibility, AccountOffline, Returning(Host::Account),
                  {UserBlock, AccessibilityEntry}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountTeachersLogin, AccountTeacherOnly, nullptr, {}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(AccountOnboardingAtRest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(AccountLoggingInAtRest)->Name("HostAtRest/AccountLoggingIn")->Iterations(1)->Unit(benchmark::kSecond);
// A signed-in teacher is in teacher mode, and the teacher's block opens the big menu over the onboarding.
BENCHMARK_CAPTURE(HostAtRest, AccountClassManagementDialog, Femi, {TeachersBlock, ClassManagementEntry})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountAccountManagementDialog, Femi, {TeachersBlock, AccountManagementEntry})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountTeacherGuideDialog, Femi, {TeachersBlock, TeacherGuideEntry})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// A teacher beside the pupil who has just signed in types the code, and the pupil's block opens the medium menu.
BENCHMARK_CAPTURE(HostAtRest, AccountJoinNewClassDialog, Lumi,
                  {PupilsTeacherMode, Key2, Key4, Key6, Key8, Key0, UserBlock, JoinNewClassEntry})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(AccountClassesListAtRest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, AccountMinimised, AccountOffline, nullptr, {}, true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyOnboarding, FamilyStub, nullptr, {}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyWizard, FamilyStub, nullptr, {MakeAProfile}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyWizardAge, FamilyStub, nullptr, {MakeAProfile, WizardName, WizardNext}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyWizardAvatars, FamilyStub, nullptr,
                  {MakeAProfile, WizardName, WizardNext, WizardAge, WizardNext}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyLoginMenu, FamilyStub, nullptr, {OnboardingLogin}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyParentsGate, FamilyStub, Returning(Host::Family, 2), {FamilySettings}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The splash and the flight over the islands take some 5 s before the title page comes.
BENCHMARK_CAPTURE(HostAtRest, FamilyTitlePage, FamilyStub, Returning(Host::Family), {}, false, std::chrono::seconds{5})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyIslandsOverview, FamilyStub, Returning(Host::Family, 2), {}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilySettingsPage, FamilyStub, Returning(Host::Family, 2), {FamilySettings, ParentsYear},
                  false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyLaunchpad, FamilyStub, Returning(Host::Family, 2), {FirstChild}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyProfileSheet, FamilyStub, Returning(Host::Family, 2),
                  {FirstChild, LaunchpadProfile}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyAvatarChoice, FamilyStub, Returning(Host::Family, 2),
                  {FirstChild, LaunchpadProfile, EditAvatar}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyGameMenu, FamilyStub, Returning(Host::Family, 2),
                  {FirstChild, LaunchpadPlay, TitleSettings, GameMenuYear}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyLearningPath, FamilyStub, Returning(Host::Family, 2),
                  {FamilySettings, ParentsYear, MyKidsTab, FirstChildsPanel, LearningPathButton}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyLoginDialog, FamilyStub, Returning(Host::Family, 2),
                  {FirstChild, LaunchpadPlay, TitleSettings, GameMenuYear, GameMenuLogOut, ConfirmLogOut}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyGameMenuGate, FamilyStub, Returning(Host::Family, 2),
                  {FirstChild, LaunchpadPlay, TitleSettings}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// A child who has won every level of the first chapter but its last comes back, wins that level and taps the
// chapter's victory away, as the splash and the flight over the islands have brought the title page.
BENCHMARK_CAPTURE(HostAtRest, FamilyQuestionOfLiking, FamilyStub,
                  Returning(Host::Family, 1, UpToTheFirstChaptersLastLevel), UpToTheQuestionOfLiking, false,
                  std::chrono::seconds{5})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyQuickGameMenu, FamilyStub, Returning(Host::Family, 2),
                  {FirstChild, LaunchpadPlay, AwayAndBack}, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
/// A parent signed in on another of the maker's apps on this device starts this one for the first time, against the
/// local services, and the program rests on the shared login that offers that account. Needs GLIMMERAX_SERVICES.
void FamilySharedLoginAtRest(benchmark::State& state)
{
    const char* services = std::getenv("GLIMMERAX_SERVICES");
    if (!ServicesNamed(state) || !services)
        return;
    const auto otherApp = [](const std::filesystem::path& home) {
        SignedInOnAnotherApp(home / ".local" / "share");
        ::unsetenv("XDG_DATA_HOME");
    };
    // The read of the device's list and the account's check at the services take some seconds after the start.
    HostAtRest(state, {"--host", "family", "--services", services}, otherApp, {}, false, std::chrono::seconds{10});
}
BENCHMARK(FamilySharedLoginAtRest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(HostAtRest, FamilyMinimised, FamilyStub, nullptr, {}, true)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Glimmerax::Bench
