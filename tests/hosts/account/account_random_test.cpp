#include "account/screens/login_dialogs.h"
#include "account/session/login_access_multiplexer.h"
#include "account/session/teacher_mode.h"
#include "engine/json.h"
#include "engine/screen.h"
#include "engine/ui/controls.h"
#include "foundation/signin/base64_url.h"
#include "foundation/signin/redirect.h"
#include "game/play/play_controller.h"
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "replay/play_through.h"
#include "tests/hosts/account/account_run.h"
#include "tests/hosts/shared/course_play.h"
#include "tests/hosts/shared/fault_sweep.h"
#include "tests/hosts/shared/profile_rows.h"
#include "tests/hosts/shared/way_back.h"
#include "tests/support/plain_browser.h"
#include "tests/support/real_time.h"
#include "tests/support/seeded_runs.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <set>

namespace Hosts {
namespace {

using namespace Glimmerax;
using namespace FaultSweep;
using Brimlo::Profiles::Synchronization::ISyncProfileManager;
using Engine::Control;

/// How long each run lasts, in hours of game time, and its seeds ("first,count"): three minutes of one seed, unless
/// the variables say otherwise.
double RunHours()
{
    return Testing::SeededRuns::Hours("GLIMMERAX_HOST_HOURS", 0.05);
}
std::vector<unsigned> Seeds()
{
    return Testing::SeededRuns::Seeds("GLIMMERAX_HOST_SEEDS", 1);
}

/// The people of the school who use the program: the teachers ines, whose class 2E has the code below, and femi, who
/// has no class yet, the four pupils of 2E, uma, who is new and joins 2E by its code, and the parent lene, whose class
/// at home holds her child tilde.
struct Person {
    const char* username;
    const char* password;
    Account::UserType kind;
};
using enum Account::UserType;
constexpr Person People[] = {
    {"ines", "chalk-and-slate", Teacher}, {"femi", "empty-desk-9", Teacher},  {"ola", "sunny-step-1", Student},
    {"ben", "little-drum-2", Student},    {"cai", "red-lantern-3", Student},  {"dov", "apple-cart-4", Student},
    {"lene", "plum-jam-jar", Parent},     {"tilde", "paper-moon-1", Student}, {"uma", "glass-jar-0", Student},
};
constexpr const char* ClassCode = "LARK-64";
/// The new pupil, whom the class does not hold yet each time she signs in in the browser, and the cloud holds nothing
/// of: she has not played before, and what she won before counts for nothing.
constexpr const char* NewPupil = "uma";
constexpr const char* NewPupilsId = "0c01-student-uma";
constexpr const char* NewPupilsClass = "classes/c0f6-2e/students/0c01-student-uma";
constexpr const char* NewPupilsCloud = "storage/0c01-student-uma";
constexpr const char* HomeClassCode = "ROBIN-73";

const Person& Named(std::string_view username)
{
    return *std::ranges::find_if(People, [&](const Person& person) { return person.username == username; });
}

/// Items that a person may press: every button of the theme has the property.
constexpr const char* PressableProperty = "autoRepeat";
/// Items that a person may type into.
constexpr const char* TypeableProperty = "echoMode";

/// The screens with controls that show now, in every loaded scene.
std::vector<Engine::ControlScreen*> ShownScreens()
{
    auto screens = Engine::Scenes().Persistent().Root().GetComponentsInChildren<Engine::ControlScreen>();
    for (const auto& scene : Engine::Scenes().Loaded())
        std::ranges::copy(scene->Root().GetComponentsInChildren<Engine::ControlScreen>(), std::back_inserter(screens));
    std::erase_if(screens, [](const Engine::ControlScreen* screen) { return !screen->Root().Visible(); });
    return screens;
}

/// The items with that property that show and take input on the screen.
std::vector<Control> ShownOn(const Engine::ControlScreen& screen, const char* property)
{
    std::vector<Control> found;
    for (const Control& control : screen.Root().FindAllWith(property)) {
        if (control.Visible() && control.Interactable() && control.Opacity() > 0)
            found.push_back(control);
    }
    return found;
}

/// The same on the screens that show but one.
std::vector<Control> Shown(const char* property, const Engine::ControlScreen* besides = nullptr)
{
    std::vector<Control> found;
    for (const auto* screen : ShownScreens()) {
        if (screen != besides)
            std::ranges::copy(ShownOn(*screen, property), std::back_inserter(found));
    }
    return found;
}

/// Buttons that a person may not press at random: they wipe a pupil's progress or profile on purpose, which the
/// run would take for stars lost.
bool Destroys(const Control& button)
{
    const std::string name = button.GetText("objectName");
    return name == "resetProgression" || name == "delete";
}

/// What someone of the school now and then sets out to do: a teacher or the parent imports pupils of a class,
/// someone signed in signs out, a pupil joins a class by its code.
enum class Aim { Import, SignOut, Join };

/// One step on the way to an aim: the buttons of that name on the screens whose name begins so, any of which leads on.
struct Step {
    std::string_view screen;
    std::vector<std::string_view> buttons;
    /// Pressing it does what the aim is for: the way ends there.
    bool last = false;
};

/// The way to each aim by the program's own screens: first the closing of a page that covers the way, then the steps,
/// the one nearest to the aim first. A person takes the first step that shows: from the login scene's choices,
/// through the browser's sign-in, the main menu and the user's menu.
const std::vector<Step>& WayTo(Aim aim)
{
    const auto closing = [](std::vector<Step> steps) {
        for (const char* page : {"LegalPager", "Accessibility", "Settings", "ClassesList", "ClassCode"})
            steps.insert(steps.begin(), Step{page, {"close"}});
        return steps;
    };
    static const std::vector<Step> ToAnImport = closing({
        {"StatusMenu-", {"close"}},
        {"ProfileImport", {"import", "importMultiple"}, true},
        {"ProfileImport", {"selection", "tab"}},
        {"ProfileManagement", {"importLaunch"}},
        {"MainMenu", {"manage"}},
        {"UserTypeSelection", {"teacher", "parent"}},
    });
    static const std::vector<Step> ToASignOut = closing({
        {"LogoutDialog", {"yes"}, true},
        {"StatusMenu-", {"logout"}},
        {"UserBlock", {"block"}},
        {"WelcomeBack", {"wrongUser"}, true},
        {"ProfileImport", {"close"}},
        {"ProfileManagement", {"back"}},
    });
    // The class-code menu comes to a pupil new on the device, so the new pupil signs in in the place of whoever is
    // signed in. (The user's menu's "Join a new class" joins nothing yet.)
    static const std::vector<Step> ToAJoin = closing({
        {"UserTypeSelection", {"student"}},
        {"LogoutDialog", {"yes"}},
        {"WelcomeBack", {"wrongUser"}},
        {"StatusMenu-", {"logout"}},
        {"UserBlock", {"block"}},
        {"ProfileImport", {"close"}},
        {"ProfileManagement", {"back"}},
    });
    switch (aim) {
    case Aim::Import: return ToAnImport;
    case Aim::SignOut: return ToASignOut;
    case Aim::Join: break;
    }
    return ToAJoin;
}

/// Teachers, pupils and a parent at the program under the account host, against the local services, on two
/// devices: they tap what the screens show, type codes and names, sign in in the browser, leave it unfinished, press
/// the back key, play and win levels, put the program to sleep and start it again, while the network spoils a share of
/// the requests. Now and then one of them sets out to import pupils, sign out or join a class, and goes there. After
/// each step nothing may have gone wrong: no error in the log, no dialog without a button, no spinner up longer than
/// any request may take, no screen without a way on, no signed-in look while nobody is signed in, and no pupil with
/// fewer stars on a device than they won there, unless a sign-out anyway took what the cloud had not got.
class SchoolAtTheProgram {
public:
    SchoolAtTheProgram(unsigned seed, const Levels::Course& course) : m_seed(seed), m_random(seed), m_course(course)
    {
        Start(0);
    }

    void UseFor(double seconds)
    {
        double nextWayBack = WayBackEvery;
        while (Used() < seconds && !testing::Test::HasFatalFailure()) {
            Act();
            FollowTheBrowser();
            CheckNothingWentWrong();
            if (m_run->session.GetRuntime().quitRequested) {
                ++m_quits;
                Restart(m_device);
            } else if (Used() >= nextWayBack) {
                TakeBackToTheTitlePage();
                nextWayBack = Used() + WayBackEvery;
            }
        }
        CountTheExchanges();
        std::cout << fmt::format(
            "Seed {}: {:.2f} game hours, {} actions ({} aimed: {} at an import, {} at a sign-out, {} at a join), {} "
            "sign-ins in the browser ({} of teachers, {} of parents; {} left unfinished), {} class-code joins, {} "
            "imports, {} logouts, {} refreshes of the token, {} token requests refused, {} levels won, {} restarts, "
            "{} quits, {} requests of which {} spoiled\n",
            m_seed, Used() / 3600, m_actions, m_aimed[Aim::Import] + m_aimed[Aim::SignOut] + m_aimed[Aim::Join],
            m_aimed[Aim::Import], m_aimed[Aim::SignOut], m_aimed[Aim::Join], m_browserSignIns, m_signInsOf[Teacher],
            m_signInsOf[Parent], m_browserLeft, m_joins, m_imports, m_logouts, m_refreshes, m_refusedTokens,
            m_levelsWon, m_restarts, m_quits, m_requests, m_spoiled);
        if (std::getenv("GLIMMERAX_HOST_VERBOSE")) {
            for (const auto& [button, presses] : m_pressed)
                std::cout << "  " << button << ": " << presses << '\n';
        }
    }

private:
    /// Longer than any request or check of the program may wait, the browser's sign-in apart.
    static constexpr double LongestWait = 90;
    /// Longer than a transition between screens may take.
    static constexpr double LongestTransition = 15;
    /// How often someone makes sure that every screen of the game leads back to its title page.
    static constexpr double WayBackEvery = 300;
    /// Longer than a dialog takes to come in.
    static constexpr double DialogFade = 2;
    /// Looking at every screen takes long: the waits are checked a few times a second.
    static constexpr int FramesBetweenChecks = 15;

    double Now() const { return m_run ? m_run->session.clock.elapsed : 0; }
    double Used() const { return m_usedBefore + Now(); }

    void Start(std::size_t device)
    {
        m_device = device;
        // The tablets' clocks, set by the network, agree, and go on while the program is off, as far ahead of the
        // wall's as when it stopped. Set back to the wall's, a clock would take a saved token, stamped while it ran
        // ahead, for younger than the server does, and send it after the server has let it run out.
        m_run.emplace(m_devices[device], AccountRun::Mode::AgainstTheServices, [this](AccountRun& run) {
            run.session.clock.startedAt = WallNow() + m_clockLead;
            Testing::KeepTheDeviceClockReal(run.session);
        });
        // Each frame with a request on the network takes this much real time, so that the services answer within the
        // requests' time limits of game time.
        m_run->session.networkPace = std::chrono::milliseconds{4};
        m_run->network.spoilAtRandom = [this](const Engine::HttpRequest& request) {
            auto fault = MaybeSpoil(request);
            if (fault && std::getenv("GLIMMERAX_HOST_VERBOSE"))
                std::cout << fmt::format("{:.0f} s: {} meets {}\n", Used(), Testing::Wiretap::RouteOf(request),
                                         fault->Describe());
            return fault;
        };
        m_openedUrls = m_run->session.device.openedUrls.size();
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            TellTheClocks("starts");
        m_since.clear();
        m_signedIn.reset();
        m_pupils = 0;
        m_toldProfiles.clear();
        m_importShown = false;
    }

    /// An orderly quit and a new start, on the same device or the other.
    void Restart(std::size_t device)
    {
        CheckNothingWentWrong();
        CountTheExchanges();
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            TellTheClocks("stops");
        m_usedBefore += Now();
        m_clockLead = m_run->session.clock.UtcNow() - WallNow();
        m_run.reset();
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{:.0f} s: the program starts again on device {}\n", Used(), device);
        Start(device);
        ++m_restarts;
    }

    static Engine::Instant WallNow()
    {
        return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    }

    /// How far the tablet's clock is ahead of the wall's, and how long the access token lasts by each of them: by
    /// the tablet's, the program refreshes it; by the wall's, the servers take it.
    void TellTheClocks(const char* what) const
    {
        const Engine::Instant wall = WallNow();
        std::string token = "no token";
        if (const auto current = AccountRun::Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) {
            const std::string access = current->AccessToken().Reveal();
            const auto payload = access.find('.') + 1;
            const auto claims = SignIn::Base64Url::Decode(access.substr(payload, access.find('.', payload) - payload));
            const double expiry = claims ? Engine::ParseJson(*claims).value("exp", 0.0) : 0.0;
            token = fmt::format("the token lasts {:.0f} s by it, {:.0f} s by the wall's",
                                double(current->ExpiresAt() - Account::Backend::OAuth::LocalTicksNow()) / 1e7,
                                expiry - std::chrono::duration<double>(wall.time_since_epoch()).count());
        }
        std::cout << fmt::format("{:.0f} s: device {} {}, its clock {:.0f} s ahead of the wall's, {}\n", Used(),
                                 m_device, what,
                                 std::chrono::duration<double>(m_run->session.clock.UtcNow() - wall).count(), token);
    }

    std::optional<Testing::RequestFault> MaybeSpoil(const Engine::HttpRequest& request)
    {
        ++m_requests;
        if (Between(0, 99) >= m_faultPercent)
            return std::nullopt;
        ++m_spoiled;
        m_lastSpoiled = Used();
        using enum Testing::RequestFault::Kind;
        static const std::vector<int> Statuses{500, 503, 502, 429, 404, 403, 401};
        const auto ownRefusals = OwnRefusalsOf(request);
        switch (Between(0, ownRefusals.empty() ? 4 : 5)) {
        case 0: return Testing::RequestFault{NoAnswer};
        case 1: return Testing::RequestFault{Dropped};
        case 2: return Testing::RequestFault{Garbled};
        case 5: return AnyOf(ownRefusals);
        default: return Testing::RequestFault{Status, AnyOf(Statuses)};
        }
    }

    /// How the request's server refuses it in words of its own, where it has such words: the authorization server
    /// a code or a refresh token that it no longer takes, in the words of OAuth, and the cloud a write whose blob is
    /// no longer the version it names.
    static std::vector<Testing::RequestFault> OwnRefusalsOf(const Engine::HttpRequest& request)
    {
        const std::string route = Testing::Wiretap::RouteOf(request);
        if (route.starts_with("POST ") && route.ends_with("/token"))
            return {TokenRefusal("invalid_grant"), TokenRefusal("invalid_client")};
        if (WritesOnACondition(request))
            return {{Testing::RequestFault::Kind::Status, 412}};
        return {};
    }

    /// A write that holds only while the blob is the version it names: by its ETag at the blob store, by the hash of
    /// the stored contents at the storage front end.
    static bool WritesOnACondition(const Engine::HttpRequest& request)
    {
        return Engine::FindField(request.headers, "if-match") ||
               request.body.find(R"("Md5HashOfFileTo)") != std::string::npos;
    }

    std::string Where() const
    {
        std::string where = fmt::format("seed {}, {:.0f} s of game time, device {}, in {}", m_seed, Used(), m_device,
                                        Engine::Scenes().Active().Name());
        if (!Login().LoggedIn())
            where += ", signed out";
        else
            where += ", signed in as " + (Login().CurrentUser() ? Login().CurrentUser()->UserName() : "nobody");
        if (ASpinnerShows())
            where += ", a spinner up";
        for (const auto& text : DialogTexts())
            where += ", the dialog \"" + text + "\"";
        return where;
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution{low, high}(m_random); }
    int Between(int low, int high) { return std::uniform_int_distribution{low, high}(m_random); }
    template <class T>
    const T& AnyOf(const std::vector<T>& choices)
    {
        return choices[static_cast<std::size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
    }

    static Account::LoginAccess::ILoginAccessController& Login()
    {
        return AccountRun::Host<Account::LoginAccess::ILoginAccessController>();
    }
    static bool OnTheHostsScreens()
    {
        const std::string scene = Engine::Scenes().Active().Name();
        return scene == Account::SceneNames::LoginAccess || scene == Account::SceneNames::MainMenu ||
               scene == Account::SceneNames::ProfileManagement;
    }
    static bool InTheGame()
    {
        const std::string scene = Engine::Scenes().Active().Name();
        return scene != Account::SceneNames::LoginAccess && scene != Account::SceneNames::MainMenu;
    }

    void Act()
    {
        ++m_actions;
        Platform::HeadlessSession& session = m_run->session;
        const int roll = Between(0, 99);
        if (roll < 2)
            m_faultPercent = Between(0, 30);
        if (roll < 40) {
            PressSomething();
        } else if (roll < 47) {
            TypeSomething();
        } else if (roll < 52) {
            TypeTheTeacherCode();
        } else if (roll < 58) {
            session.TapKey(Engine::Key::Escape);
        } else if (Engine::Scenes().Active().Name() == Algebra::SceneNames::Title && roll < 72) {
            PlayAFewLevels();
        } else if (roll < 72) {
            session.Tap(SomethingDrawn());
        } else if (roll < 76) {
            // Asleep for long enough, the host checks the login when it wakes.
            session.GetRuntime().SetFocused(false);
            session.RunFor(Between(0, 1) ? Uniform(0, 3) : Uniform(11, 30));
            session.GetRuntime().SetFocused(true);
        } else if (roll < 78) {
            session.GetRuntime().SetPaused(true);
            session.RunFor(Uniform(0, 5));
            session.GetRuntime().SetPaused(false);
        } else if (roll < 79) {
            Restart(Between(0, 3) == 0 ? 1 - m_device : m_device);
            return;
        } else if (roll < 83 && OnTheHostsScreens()) {
            GoForSomething();
            return;
        } else {
            // Reading, thinking, waiting for the network.
            RunFor(Uniform(0.1, 6));
            return;
        }
        RunFor(Uniform(0.1, 1.5));
    }

    void Press(const Control& button)
    {
        if (std::getenv("GLIMMERAX_HOST_VERBOSE") && !DialogTexts().empty())
            std::cout << fmt::format("{:.0f} s: presses {} \"{}\" under \"{}\"\n", Used(), button.GetText("objectName"),
                                     button.GetText("text"), DialogTexts().back());
        if (button.GetText("text") ==
            Account::Login::Utilities::LoginAccessControllerExtensions::Texts::LogoutAnyways())
            ForgetWhatMayGo();
        // The question of joining a new class joins nothing yet, and its confirmation logs an error that says so.
        if (button.GetText("objectName") == "yes" && Testing::Shows("JoinNewClassDialog"))
            ++m_joinsConfirmed;
        ++m_pressed[button.GetText("objectName")];
        m_run->session.Click(button);
    }

    /// Signing out anyway, the person agrees that what the device has not synchronised goes: a pupil whose save was
    /// not known to be in the cloud may come back to this device with the cloud's older one.
    void ForgetWhatMayGo()
    {
        const auto& cleaner = AccountRun::Host<Account::ProfileListCleaner>();
        for (const auto& profile : AccountRun::Host<ISyncProfileManager>().All()) {
            if (cleaner.KnownSynchronized(*profile) || !m_mostStars.erase({m_device, profile->Id()}))
                continue;
            if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
                std::cout << fmt::format("{:.0f} s: device {} may lose what {} won since the last synchronisation\n",
                                         Used(), m_device, profile->Id());
        }
    }

    /// Steps while the services answer in real time, at their pace.
    void RunFor(double seconds)
    {
        const double until = Now() + seconds;
        Testing::ServicesPace pace;
        for (int frame = 1; Now() < until; ++frame) {
            KeepTheDeviceClockReal();
            pace.Step(m_run->session, m_run->network.Outstanding() > 0);
            if (frame % FramesBetweenChecks == 0)
                CheckTheWaits();
        }
    }

    void KeepTheDeviceClockReal() { Testing::KeepTheDeviceClockReal(m_run->session); }

    /// Mostly a button of what lies on top, a dialog or the screen below it; now and then one of the links to the
    /// legal pages and the like, which stay on every screen.
    void PressSomething()
    {
        auto buttons = Shown(PressableProperty);
        std::erase_if(buttons, Destroys);
        // Quitting the program is the one press of the status menu that ends the use of it: it comes now and then.
        if (Between(0, 4) > 0)
            std::erase_if(buttons, [](const Control& button) { return button.GetText("objectName") == "quit"; });
        const auto keep = [&](const std::vector<Control>& chosen) {
            if (!chosen.empty())
                buttons = chosen;
        };
        if (Between(0, 4) > 0)
            keep(ButtonsOfDialogs());
        if (const auto scenery = Engine::Scenes().FindObject("Scenery"); scenery && Between(0, 9) > 0) {
            auto below = Shown(PressableProperty, scenery->GetComponent<Engine::ControlScreen>());
            std::erase_if(below, Destroys);
            keep(below);
        }
        if (buttons.empty()) {
            m_run->session.Tap(SomethingDrawn());
            return;
        }
        Press(AnyOf(buttons));
    }

    /// Someone sets out to do what the school comes for, as suits who is signed in, and takes the program's way
    /// there step by step: answers a dialog in the way, waits out a spinner or a change of screens, signs in in the
    /// browser, types the code in force on the keypad and the class's code in the class-code menu. They give up where
    /// the way shows no step for a while, as in the game, whose screens lead only back to its title page.
    void GoForSomething()
    {
        static constexpr int MostSteps = 20;
        static constexpr int LongestIdle = 3;
        const bool signedIn = Login().LoggedIn();
        const bool pupil = signedIn && AccountRun::Host<Account::IUserTypeManager>().GetUserType() == Student;
        if (!signedIn)
            m_aim = Between(0, 1) ? Aim::Import : Aim::Join;
        else if (Between(0, 1))
            m_aim = Aim::SignOut;
        else
            m_aim = pupil ? Aim::Join : Aim::Import;
        ++m_aimed[*m_aim];
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{:.0f} s: someone goes for {}\n", Used(),
                                     m_aim == Aim::Import    ? "an import"
                                     : m_aim == Aim::SignOut ? "a sign-out"
                                                             : "a join");
        int step = 0;
        bool reached = false;
        for (int idle = 0; step < MostSteps && idle <= LongestIdle && !reached && !testing::Test::HasFatalFailure() &&
                           !m_run->session.GetRuntime().quitRequested;
             ++step) {
            const auto stepped = OnTheHostsScreens() ? StepTowards(*m_aim) : std::nullopt;
            idle = stepped ? 0 : idle + 1;
            reached = stepped.value_or(false);
            if (!stepped)
                RunFor(2);
            FollowTheBrowser();
            CheckNothingWentWrong();
        }
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{:.0f} s: {} after {} steps, {}\n", Used(), reached ? "there" : "given up", step,
                                     Where());
        // What the last step set going, an import or a sign-out, goes on while the person waits.
        RunFor(Uniform(1, 4));
        m_aim.reset();
    }

    /// One step towards the aim: gives whether it was the last one, or nothing when the way shows no step.
    std::optional<bool> StepTowards(Aim aim)
    {
        const auto& way = WayTo(aim);
        // A dialog in the way is answered: as the aim asks, when it is a step of the way, else as it comes. The wait
        // for the browser's sign-in goes on while the sign-in does.
        for (const auto* dialog : OpenDialogs(true)) {
            const auto& screen = *dialog->Object().GetComponent<Engine::ControlScreen>();
            for (const Step& step : way) {
                if (const auto taken = TakeTheStepOn(screen, step))
                    return taken;
            }
            const bool browserWaits = screen.Find<Engine::Text>("title").Value() == "Signing in";
            if (browserWaits && m_browserFollowed && Used() - *m_browserFollowed < LongestTransition)
                continue;
            if (const auto answers = ShownOn(screen, PressableProperty); !answers.empty()) {
                Press(AnyOf(answers));
                RunFor(Uniform(0.5, 1.5));
                return false;
            }
        }
        // Back from the browser, the sign-in goes on for a moment before the next screen comes.
        const bool signingIn = m_browserFollowed && Used() - *m_browserFollowed < LongestTransition &&
                               !Login().LoggedIn() && DialogTexts().empty();
        if (ASpinnerShows() || BrowserWaits() || signingIn) {
            RunFor(signingIn ? 1 : 2);
            return false;
        }
        if (aim == Aim::Join && Testing::Shows("ClassCodeMenu")) {
            TypeAClassCode();
            return true;
        }
        if (KeypadShows()) {
            TypeTheTeacherCode(true);
            RunFor(Uniform(0.5, 1.5));
            return false;
        }
        for (const Step& step : way) {
            for (const auto* screen : ShownScreens()) {
                if (const auto taken = TakeTheStepOn(*screen, step))
                    return taken;
            }
        }
        return std::nullopt;
    }

    /// Presses a button of the step on the screen, when it is the step's screen and shows one: gives whether the step
    /// was the way's last, or nothing.
    std::optional<bool> TakeTheStepOn(const Engine::ControlScreen& screen, const Step& step)
    {
        if (!screen.Object().Name().starts_with(step.screen))
            return std::nullopt;
        auto buttons = ShownOn(screen, PressableProperty);
        std::erase_if(buttons, [&](const Control& button) {
            return std::ranges::find(step.buttons, button.GetText("objectName")) == step.buttons.end();
        });
        if (buttons.empty())
            return std::nullopt;
        const Control& button = AnyOf(buttons);
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{:.0f} s: on the way, {} of {}\n", Used(), button.GetText("objectName"),
                                     screen.Object().Name());
        Press(button);
        RunFor(Uniform(0.5, 1.5));
        return step.last;
    }

    /// A class code, a name or anything at all, into a field that shows.
    void TypeSomething()
    {
        if (Testing::Shows("ClassCodeMenu") && Between(0, 3) > 0) {
            TypeAClassCode();
            return;
        }
        const auto fields = Shown(TypeableProperty);
        if (fields.empty())
            return;
        static const std::vector<std::string> texts{
            ClassCode, ClassCode, HomeClassCode, "lark-64", "LARK-46", "ZEBRA-42",           "",
            "Ola",     "Ben B.",  "Tilde",       "  ",      "Çaï ☀",   std::string(300, 'x')};
        const Control& field = AnyOf(fields);
        field.Focus();
        field.Set("text", AnyOf(texts));
        m_run->session.StepFrames(3);
        if (Between(0, 1))
            m_run->session.TapKey(Platform::HeadlessSession::ControlKey::Return);
    }

    /// In the class-code menu, whose cells show what its hidden field holds: mostly the code of a class of the school,
    /// as the teacher gave it, now and then one mistyped.
    void TypeAClassCode()
    {
        static const std::vector<std::string> codes{ClassCode, ClassCode, HomeClassCode, "LARK-46", "lark-64"};
        const auto& menu = Testing::ScreenOf("ClassCodeMenu");
        menu.Find<Engine::Text>("codeInput").SetValue(AnyOf(codes));
        m_run->session.StepFrames(3);
        if (const auto validate = menu.Find("validate"); validate.Visible() && validate.Interactable())
            Press(validate);
    }

    static bool KeypadShows()
    {
        const auto keypad = Engine::Scenes().FindObject("TeacherCode");
        return keypad && keypad->GetComponent<Engine::ControlScreen>()->Find("overlay").Visible();
    }

    /// On the keypad that shows, the code that a teacher knows, or digits that a child tries; a teacher who means to
    /// go on knows it.
    void TypeTheTeacherCode(bool knowsIt = false)
    {
        if (!KeypadShows())
            return;
        const auto keypad = Engine::Scenes().FindObject("TeacherCode");
        const auto keys = keypad->GetComponent<Engine::ControlScreen>()->Find<Engine::List>("keys");
        // Digits that a child left on the keypad would come before the code.
        if (const auto clear = keypad->GetComponent<Engine::ControlScreen>()->Find("clear");
            knowsIt && clear.Visible() && clear.Interactable())
            Press(clear);
        std::string digits;
        if (knowsIt || Between(0, 3) > 0) {
            // The keypad tells the teacher which of their codes is in force; the reset code always passes.
            const auto& mode = AccountRun::Host<Account::TeacherMode>();
            const auto index = static_cast<std::size_t>(mode.GetState().currentCodeIndex);
            digits = std::to_string((knowsIt || Between(0, 4) > 0) && index < mode.Codes().size() ? mode.Codes()[index]
                                                                                                  : *mode.CodeReset());
        } else {
            for (int digit = Between(1, 6); digit > 0; --digit)
                digits += static_cast<char>('0' + Between(0, 9));
        }
        // The keys run from 1 to 9, then 0. A code that passes, or a sign-out that an answer brings, may take the
        // keypad away between two keys.
        for (const char digit : digits) {
            const int key = (digit - '0' + 9) % 10;
            if (!keypad || !keypad->GetComponent<Engine::ControlScreen>()->Find("overlay").Visible() ||
                key >= keys.Count())
                break;
            m_run->session.Click(keys.At(key).Entry().Find("key"));
            m_run->session.StepFrames(Between(1, 10));
        }
    }

    /// The middle of a picture or label of the game's screens, or anywhere on the screen when there is none.
    Engine::Vector2 SomethingDrawn()
    {
        std::vector<Engine::Vector2> places;
        for (const Engine::DrawItem& item : m_run->session.Drawn())
            places.push_back(item.rect.Center());
        if (places.empty()) {
            const Engine::Rect screen = Engine::Screen::Bounds();
            return {Uniform(screen.x, screen.x + screen.width), Uniform(screen.y, screen.y + screen.height)};
        }
        return AnyOf(places);
    }

    /// A sign-in that opened the browser: the person signs in there as one of the school, as the wrong one, with a
    /// wrong password, or leaves the page unfinished.
    void FollowTheBrowser()
    {
        auto& opened = m_run->session.device.openedUrls;
        if (opened.size() == m_openedUrls)
            return;
        m_openedUrls = opened.size();
        const std::string page = opened.back();
        const auto redirect = Engine::FindField(SignIn::ParseQuery(SignIn::QueryOf(page)), "redirect_uri");
        if (!redirect)
            return; // A page of the school's web site, which the status menu opens.
        // Someone who means to import or join finishes the sign-in.
        if (!m_aim && Between(0, 4) == 0) {
            ++m_browserLeft;
            return;
        }
        // Mostly one of those whom the tapped choice names, now and then anyone at all; for an import, a grown-up
        // with a class, and for a join, the new pupil.
        const auto chosen = AccountRun::Host<Account::IUserTypeManager>().GetUserType();
        std::vector<const Person*> people;
        for (const Person& person : People) {
            if (person.kind == chosen || Between(0, 9) == 0)
                people.push_back(&person);
        }
        if (m_aim == Aim::Import && chosen != Student)
            people = {&Named(chosen == Teacher ? "ines" : "lene")};
        else if (m_aim == Aim::Join && chosen == Student)
            people = {&Named(NewPupil)};
        const Person& person = *AnyOf(people);
        // The user backend takes teachers and parents alike, and tells a pupil from a grown-up.
        const bool otherKind = (person.kind == Student) != (chosen == Student);
        if (otherKind)
            m_wrongKindSignedIn = Used();
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{:.0f} s: {} signs in in the browser{}\n", Used(), person.username,
                                     otherKind ? ", the other kind of user" : "");
        const bool mistyped = Between(0, 9) == 0;
        if (person.username == std::string_view{NewPupil}) {
            EXPECT_TRUE(Forget(*m_run, NewPupilsClass)) << Where();
            EXPECT_TRUE(Forget(*m_run, NewPupilsCloud)) << Where();
            std::erase_if(m_mostStars, [](const auto& most) { return most.first.second == NewPupilsId; });
        }
        Testing::PlainBrowser browser{m_run->session};
        try {
            const auto back =
                browser.SignIn(page, *redirect, person.username, mistyped ? "not-my-password" : person.password);
            browser.Send({.url = back});
            m_browserFollowed = Used();
            ++m_browserSignIns;
            ++m_signInsOf[person.kind];
        } catch (const std::runtime_error&) {
            ++m_browserLeft; // The server's page said no, and the person closed the browser.
        }
    }

    /// What may not last: a spinner, a screen without a way on, rows that are not the device's profiles, a signed-in
    /// look while nobody is signed in.
    void CheckTheWaits()
    {
        const double now = Used();
        const auto lasting = [&](std::optional<double>& since, bool holds, double longest, std::string_view what) {
            if (!holds) {
                since.reset();
                return;
            }
            if (!since)
                since = now;
            else if (now - *since > longest) {
                ADD_FAILURE() << Where() << ": " << what << " for " << now - *since << " s";
                since.reset();
            }
        };
        const bool spinner = ASpinnerShows();
        const bool buttons = !Shown(PressableProperty).empty();
        lasting(m_since["spinner"], spinner && !BrowserWaits(), LongestWait, "a spinner up");
        lasting(m_since["no way on"], !spinner && !InTheGame() && !buttons, LongestTransition,
                "a screen without a button");
        const auto dialogs = OpenDialogs();
        const bool buttonless = std::ranges::any_of(dialogs, [](const Dialogs::DialogView* dialog) {
            const auto buttons =
                dialog->Object().GetComponent<Engine::ControlScreen>()->Root().FindAllWith(PressableProperty);
            return std::ranges::none_of(buttons, [](const Control& button) { return button.Visible(); });
        });
        lasting(m_since["dialog"], buttonless, DialogFade, "a dialog without a button");
        const std::string rows = RowsUnlikeTheDevice();
        // An import or an edit shows its rows once the cloud has taken it: meanwhile its spinner, or the dialog of a
        // pupil who did not come, covers the list.
        lasting(m_since["rows"], !rows.empty() && !spinner && dialogs.empty(), LongestTransition,
                "a list of profiles that are not those on the device: " + rows);
        lasting(m_since["signed-in look"], !Login().LoggedIn() && LooksSignedIn(), LongestTransition,
                "a signed-in look while nobody is signed in");
    }

    /// The sign-in waits for the browser, which has its own, longer time limit.
    bool BrowserWaits() const
    {
        return std::ranges::any_of(DialogTexts(),
                                   [](const std::string& text) { return text.starts_with("Signing in | "); });
    }

    /// The management screen shows each profile on the device once, and no other: an import that failed shows no
    /// pupil who did not come. Tells how the rows differ from the profiles, or nothing.
    static std::string RowsUnlikeTheDevice()
    {
        const auto management = Engine::Scenes().FindObject("ProfileManagement");
        if (!management || !management->GetComponent<Engine::ControlScreen>()->Root().Visible())
            return {};
        const auto labels = RowLabels(management->GetComponent<Engine::ControlScreen>()->Find<Engine::List>("rows"));
        const std::multiset<std::string> shown{labels.begin(), labels.end()};
        std::multiset<std::string> onDevice;
        for (const auto& profile : AccountRun::Host<ISyncProfileManager>().All())
            onDevice.insert(profile->Nickname());
        if (shown == onDevice)
            return {};
        return fmt::format("rows {}, profiles {}", fmt::join(shown, ", "), fmt::join(onDevice, ", "));
    }

    static bool LooksSignedIn()
    {
        if (Engine::Scenes().Active().Name() == Account::SceneNames::MainMenu || InTheGame())
            return true;
        const auto welcome = Engine::Scenes().FindObject("WelcomeBack");
        return welcome && welcome->GetComponent<Engine::ControlScreen>()->Root().Visible();
    }

    void CheckNothingWentWrong()
    {
        for (const Engine::LogMessage& message : m_run->session.log) {
            if (std::getenv("GLIMMERAX_HOST_VERBOSE") && TellsOfProfiles(message.text))
                std::cout << fmt::format("{:.0f} s: the program says: {}\n", Used(), message.text.substr(0, 300));
            if (message.type != Engine::LogType::Exception && message.type != Engine::LogType::Error &&
                message.type != Engine::LogType::Assert)
                continue;
            if (message.text.find("file does not exist") != std::string::npos)
                continue;
            if (message.type == Engine::LogType::Error && message.text == "OnValidated" && m_joinsConfirmed > 0) {
                --m_joinsConfirmed;
                continue;
            }
            if (ReportsASpoiledRequest(message)) {
                if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
                    std::cout << fmt::format("{:.0f} s: after a spoiled request: {} {}\n", Used(),
                                             Engine::NameOf(message.type), message.text.substr(0, 300));
                continue;
            }
            ADD_FAILURE() << Where() << ": " << Engine::NameOf(message.type) << " " << message.text;
        }
        m_run->session.log.clear();
        CheckTheWaits();
        CheckTheStars();
        CountWhatWasDone();
    }

    /// Counts what the servers took from the program that runs, or refused it: class codes that the user backend took
    /// (a pupil who joins the class, or a grown-up who puts a pupil into it), refreshes of the token, and requests for
    /// a token that the authorization server, or the network in its words, refused.
    void CountTheExchanges()
    {
        for (const auto& [request, response] : m_run->network.Exchanges()) {
            const std::string route = Testing::Wiretap::RouteOf(request);
            if (!route.starts_with("POST "))
                continue;
            const bool answered = response.status / 100 == 2;
            if (route.ends_with("/groups/join") ||
                (route.find("/groups/") != std::string::npos && route.ends_with("/profiles")))
                m_joins += answered ? 1 : 0;
            if (route.ends_with("/token")) {
                if (answered && request.body.find("grant_type=refresh_token") != std::string::npos)
                    ++m_refreshes;
                if (response.status == 400 || response.status == 401)
                    ++m_refusedTokens;
            }
        }
    }

    /// Counts the imports that brought pupils onto the device, and the sign-outs, of every kind, of the program that
    /// runs.
    void CountWhatWasDone()
    {
        const bool signedIn = Login().LoggedIn();
        if (m_signedIn && *m_signedIn && !signedIn)
            ++m_logouts;
        m_signedIn = signedIn;
        const bool grownUp = signedIn && AccountRun::Host<Account::IUserTypeManager>().GetUserType() != Student;
        const auto pupils = AccountRun::Host<ISyncProfileManager>().All().size();
        m_importShown = m_importShown || Testing::Shows("ProfileImport");
        if (grownUp && m_importShown && pupils > m_pupils) {
            ++m_imports;
            m_importShown = false;
        }
        m_pupils = pupils;
        if (std::getenv("GLIMMERAX_HOST_VERBOSE")) {
            std::set<std::string> ids;
            for (const auto& profile : AccountRun::Host<ISyncProfileManager>().All())
                ids.insert(profile->Id());
            if (ids != m_toldProfiles)
                std::cout << fmt::format("{:.0f} s: device {} holds the profiles {}\n", Used(), m_device,
                                         fmt::join(ids, ", "));
            m_toldProfiles = ids;
        }
    }

    /// The program's lines on what becomes of the profiles and their saves, for the verbose output.
    static bool TellsOfProfiles(const std::string& text)
    {
        static constexpr std::string_view Markers[] = {
            "State set from cloud", "State reset",   "Keeping the save",   "Cleaning unwanted", "Forcing logout",
            "Logging out",          "Start login",   "Logging in",         "Comparing remote",  "Falling back",
            "PlayWelcomeBack",      "Login session", "StartTeacherSession"};
        return std::ranges::any_of(Markers,
                                   [&](std::string_view marker) { return text.find(marker) != std::string::npos; });
    }

    /// The program tells of a failed request in its log, as an error or an exception: that is no fault when the
    /// request was one that the run spoiled a moment ago, and the failure is the network's or a server's, or when the
    /// server refused a user who signed in as the other kind.
    bool ReportsASpoiledRequest(const Engine::LogMessage& message) const
    {
        const auto lately = [&](const std::optional<double>& when) { return when && Used() - *when <= LongestWait; };
        if (message.type == Engine::LogType::Assert)
            return false;
        // The user backend knows no pupil by a teacher's sign-in, nor the other way round.
        if (lately(m_wrongKindSignedIn) && message.text.find("HttpStatusException: HTTP 404") != std::string::npos)
            return true;
        if (!lately(m_lastSpoiled))
            return false;
        static constexpr std::string_view Causes[] = {"HttpTimeoutException",    "HttpStatusException",
                                                      "HttpConnectionException", "BackendNetworkException",
                                                      "TokenRequestException",   "FormatException"};
        return std::ranges::any_of(
            Causes, [&](std::string_view cause) { return message.text.find(cause) != std::string::npos; });
    }

    /// The stars of the pupil who plays, when the game shows their progress.
    void CheckTheStars()
    {
        auto& container = Engine::Scenes().Active().GetContainer();
        const auto* progress = container.TryResolve<Algebra::ProgressionManager>();
        const auto* profile = container.TryResolve<Brimlo::Profiles::IProfile>();
        if (!progress || !profile)
            return;
        int stars = 0;
        for (const auto& bundle : progress->GetProgression().bundles)
            stars += bundle.Stars();
        if (std::getenv("GLIMMERAX_HOST_VERBOSE")) {
            const auto shown = m_shownStars.find({m_device, profile->Id()});
            if (shown == m_shownStars.end() || shown->second != stars)
                std::cout << fmt::format("{:.0f} s: device {}, {} shows {} stars, {} levels won\n", Used(), m_device,
                                         profile->Id(), stars, progress->GetProgression().GetCompleteLevelCount());
            m_shownStars[{m_device, profile->Id()}] = stars;
        }
        int& most = m_mostStars[{m_device, profile->Id()}];
        EXPECT_GE(stars, most) << Where() << ": " << profile->Id() << " lost stars";
        most = std::max(most, stars);
    }

    /// From every screen of the game, the back key, the back buttons and the ways on of the screens without one lead
    /// to the title page, the screen that the host opens; a dialog of the host on the way is answered. (The host
    /// shows the game no button that leads back to its own screens: a pupil leaves by quitting.)
    void TakeBackToTheTitlePage()
    {
        Hosts::WayBack way{m_run->session, [this](const Control& button) { Press(button); },
                           [this](double seconds) { RunFor(seconds); }};
        const bool back = way.ToTheTitlePage(
            [] { return InTheGame() && Engine::Scenes().Active().Name() != Algebra::SceneNames::Title; });
        EXPECT_TRUE(back) << Where() << ": no way back to the title page";
        CheckNothingWentWrong();
    }

    /// A grown-up goes from the title page into the furthest open chapter and wins a few of its levels.
    void PlayAFewLevels()
    {
        Autoplay::PlayThrough grownUp{m_run->session};
        try {
            grownUp.EnterBundle(Levels::MainBundle);
            grownUp.EnterChapter(static_cast<std::size_t>(Between(0, 2)),
                                 Autoplay::PlayThrough::LevelChoice::FurthestOpen);
            for (int levels = Between(1, 4); levels > 0 && WinTheLevelOnTheScreen(); --levels) {
                CheckNothingWentWrong();
                const Engine::DrawItem* next = m_run->session.FindPicture("Images/Buttons/Play");
                if (!next)
                    break;
                m_run->session.Tap(next->rect.Center());
                RunFor(2);
            }
        } catch (const std::exception& error) {
            // A chapter still locked, a dialog of the host in the way, or a sign-out while the level plays.
            if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
                std::cout << Where() << ": the grown-up gives up: " << error.what() << '\n';
        }
    }

    bool WinTheLevelOnTheScreen()
    {
        if (!m_winner.WinTheLevelOnTheScreen(m_run->session))
            return false;
        ++m_levelsWon;
        return true;
    }

    unsigned m_seed;
    std::mt19937 m_random;
    const Levels::Course& m_course;
    /// The school's two tablets, each with the data folder of its own.
    Platform::TemporaryFolder m_devices[2];
    /// How far the tablets' clocks were ahead of the wall's when the program last stopped.
    std::chrono::microseconds m_clockLead{};
    std::size_t m_device = 0;
    std::optional<AccountRun> m_run;
    std::size_t m_openedUrls = 0;
    int m_faultPercent = 10;
    std::optional<double> m_lastSpoiled;
    std::optional<double> m_wrongKindSignedIn;
    std::map<std::string, std::optional<double>> m_since;
    std::map<std::pair<std::size_t, std::string>, int> m_mostStars;
    /// What the run last told of, with the verbose lines.
    std::map<std::pair<std::size_t, std::string>, int> m_shownStars;
    std::set<std::string> m_toldProfiles;
    Hosts::LevelWinner m_winner{m_course};
    std::map<std::string, int> m_pressed;
    /// Confirmations of joining a new class whose error line has not come yet.
    int m_joinsConfirmed = 0;
    double m_usedBefore = 0;
    int m_actions = 0;
    int m_browserSignIns = 0;
    std::map<Account::UserType, int> m_signInsOf;
    int m_browserLeft = 0;
    /// What the run last saw of the user and pupils of the program that runs.
    std::optional<bool> m_signedIn;
    std::size_t m_pupils = 0;
    bool m_importShown = false;
    std::optional<Aim> m_aim;
    std::optional<double> m_browserFollowed;
    std::map<Aim, int> m_aimed;
    int m_joins = 0;
    int m_imports = 0;
    int m_refreshes = 0;
    int m_refusedTokens = 0;
    int m_logouts = 0;
    int m_levelsWon = 0;
    int m_restarts = 0;
    int m_quits = 0;
    int m_requests = 0;
    int m_spoiled = 0;
};

TEST(SchoolAtTheProgram, NeverCrashesLosesStarsLeavesAScreenWithoutAWayOnOrShowsSuccessForWhatFailed)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    for (const unsigned seed : Seeds()) {
        SchoolAtTheProgram school{seed, course};
        school.UseFor(RunHours() * 3600);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace Hosts
