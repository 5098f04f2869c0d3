#include "engine/screen.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/family_store.h"
#include "family/login/login_menu.h"
#include "family/menus/family_menus.h"
#include "family/profiles/profile_manager_storer.h"
#include "family/screens/avatars.h"
#include "family/screens/profile_sheet.h"
#include "family/screens/settings_page.h"
#include "family/screens/small_utilities.h"
#include "family/service/profile_service_backend.h"
#include "foundation/dialogs/dialog_view.h"
#include "game/app/profile_context.h"
#include "game/menus/title/intro_menu.h"
#include "game/play/play_controller.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "levels/commands.h"
#include "replay/play_through.h"
#include "tests/hosts/family/app_beside.h"
#include "tests/hosts/family/family_run.h"
#include "tests/hosts/shared/course_play.h"
#include "tests/hosts/shared/fault_sweep.h"
#include "tests/hosts/shared/profile_rows.h"
#include "tests/hosts/shared/way_back.h"
#include "tests/support/real_time.h"
#include "tests/support/seeded_runs.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string_view>

namespace Hosts {
namespace {

using namespace Glimmerax;
using namespace FaultSweep;
using Engine::Control;

/// How long each run lasts, in hours of game time, and its seeds ("first,count"): two minutes of one seed, unless the
/// variables say otherwise.
double RunHours()
{
    return Testing::SeededRuns::Hours("GLIMMERAX_HOST_HOURS", 0.03);
}
std::vector<unsigned> Seeds()
{
    return Testing::SeededRuns::Seeds("GLIMMERAX_HOST_SEEDS", 1);
}

/// The screens with controls that are up, in every scene that is loaded.
std::vector<const Engine::ControlScreen*> ScreensUp()
{
    std::vector<Engine::ControlScreen*> screens =
        Engine::Scenes().Persistent().Root().GetComponentsInChildren<Engine::ControlScreen>();
    for (const auto& scene : Engine::Scenes().Loaded())
        std::ranges::copy(scene->Root().GetComponentsInChildren<Engine::ControlScreen>(), std::back_inserter(screens));
    std::vector<const Engine::ControlScreen*> up;
    for (const auto* screen : screens)
        if (screen->Root().Visible())
            up.push_back(screen);
    return up;
}

/// The buttons of a screen that a finger can press now. Every button of the theme is a Qt Quick button, which alone
/// has `autoRepeat`.
std::vector<Control> ButtonsOf(const Control& screen)
{
    std::vector<Control> buttons;
    for (const Control& button : screen.FindAllWith("autoRepeat"))
        if (button.Visible() && button.Interactable() && button.Opacity() > 0.05F)
            buttons.push_back(button);
    return buttons;
}

std::vector<Control> Pressable()
{
    std::vector<Control> buttons;
    for (const auto* screen : ScreensUp())
        std::ranges::copy(ButtonsOf(screen->Root()), std::back_inserter(buttons));
    return buttons;
}

/// The text fields that are up: Qt Quick's text inputs alone have `echoMode`.
std::vector<Control> Fields()
{
    std::vector<Control> fields;
    for (const auto* screen : ScreensUp())
        for (const Control& field : screen->Root().FindAllWith("echoMode"))
            if (field.Visible() && field.Interactable())
                fields.push_back(field);
    return fields;
}

/// The host's own scenes, where its screens with controls are the only way on; the game's scenes draw theirs.
bool IsAFamilyScene(std::string_view scene)
{
    namespace Names = Family::SceneNames;
    static const std::set<std::string, std::less<>> scenes{
        Names::Intro,           Names::OnboardingProfile, Names::CreateProfile,
        Names::IslandsOverview, Names::GameMenu,          Names::QuickGameMenu,
        Names::SettingsPage,    Names::TestConfiguration, Names::Launchpad,
        Names::Video,           Names::AppsHub,           Family::LoginMenu::SceneName};
    return scenes.contains(scene);
}

bool InAFamilyScene()
{
    return IsAFamilyScene(Engine::Scenes().Active().Name());
}

/// On a screen of the game, with none of the host's over it: the quick profile menu and the profile creation come
/// over the game as scenes of their own.
bool InTheGame()
{
    return std::ranges::none_of(Engine::Scenes().Loaded(),
                                [](const auto& scene) { return IsAFamilyScene(scene->Name()); });
}

bool TitlePageTakesPresses()
{
    const auto pages = Engine::Scenes().Active().Root().GetComponentsInChildren<Algebra::IntroMenu>();
    return !pages.empty() && pages.front()->TakesPresses();
}

/// Anywhere on the screen, and a little beside it.
Engine::Vector2 Anywhere(std::mt19937& random)
{
    const Engine::Rect screen = Engine::Screen::Bounds();
    return {std::uniform_real_distribution{screen.x - 20, screen.x + screen.width + 20}(random),
            std::uniform_real_distribution{screen.y - 20, screen.y + screen.height + 20}(random)};
}

/// What the program logs of a request that failed, as it does of every failure of its services: a status, a body
/// that it cannot read or that holds no token or code (the stub account's answer is named by its record, but not
/// quoted, since it carries the code), no answer (its time limit cancels it), a dropped connection, a picture that
/// came garbled.
bool TellsOfAFailedRequest(const std::string& text)
{
    static const std::regex failure{
        R"(HTTP \d{3}|HttpStatusException|WebRequestException|FormatException|Invalid JSON|UnreadableAnswerException|)"
        R"(answer cannot be read|answer holds no|Failed to parse data into|invalid grant means|)"
        R"([Tt]ime ?out|TimeoutException|[Cc]onnection|[Dd]ropped|[Nn]etwork|answered \d+|HandleFailedLogin|Error decoding|was canceled)"};
    return std::regex_search(text, failure);
}

/// What the program logs as it does on every desktop: a child who likes the game is sent to the store's review, which
/// only a phone has.
bool TellsOfTheDesktop(const std::string& text)
{
    return text == "RateAppManager.OnShowInAppRateDialogRequestError error:PLAY_STORE_NOT_FOUND";
}

/// What the program logs, as it is meant to, when a synchronisation finds the cloud ahead of a child who is playing
/// (the other app won a level for her): it leaves her save alone while she plays, and takes the cloud's on a later
/// round. The stars that each app has seen still tell whether anything went.
bool TellsOfACloudSaveKeptForLater(const std::string& text)
{
    return text.find("unable to restore commit during profile play session") != std::string::npos;
}

/// Buttons after which a child's progress may go, as the parent asked for: a reset, a deletion, a forced logout.
bool Destructive(const std::string& name, const std::string& caption)
{
    static const std::set<std::string> names{"resetProgress", "deleteProfile", "deleteAccountLink",
                                             "deleteAccountButton"};
    return names.contains(name) || caption == FamilyRun::Manager().LocalizeText("logout_anyways");
}

/// The names under which a holder of the family's children knows each child, by the child's id.
using ChildNames = std::map<std::string, std::set<std::string>>;

/// What the family screen that is up shows of the children: a label for each.
struct ChildrenShown {
    std::string screen;
    /// Tells one screen from the next of its kind.
    const void* instance = nullptr;
    /// The islands overview draws its children once, as it comes; the others draw them anew at each change of the
    /// family's list.
    bool followsChanges = true;
    std::vector<std::string> labels;
};

/// The first screen of that kind that is up in a loaded scene.
template <class Screen>
const Screen* UpNow()
{
    for (const auto& scene : Engine::Scenes().Loaded())
        for (const Screen* screen : scene->Root().GetComponentsInChildren<Screen>())
            if (const auto* controls = screen->Object().template GetComponent<Engine::ControlScreen>();
                controls && controls->Root().Visible())
                return screen;
    return nullptr;
}

/// The children on the launchpad's sheet of children, the settings page or the islands overview, whichever is up.
std::optional<ChildrenShown> ChildrenShownNow()
{
    using Lists = std::vector<Engine::ScreenPart<Engine::List>>;
    const auto shown = [](std::string screen, const Engine::Component& component, bool followsChanges,
                          const Lists& lists) {
        const auto& controls = *component.Object().GetComponent<Engine::ControlScreen>();
        ChildrenShown children{std::move(screen), &component, followsChanges, {}};
        for (const auto& list : lists)
            std::ranges::copy(RowLabels(controls.Find(list)), std::back_inserter(children.labels));
        return children;
    };
    using Sheet = Family::ProfileSheetBehaviour;
    using Page = Family::SettingsPageController;
    using Overview = Family::BrimloFamilyIslandsOverview;
    if (const auto* sheet = UpNow<Sheet>())
        return shown("the launchpad's sheet of children", *sheet, true, {Sheet::ProfileButtonsPart});
    if (const auto* page = UpNow<Page>())
        return shown("the settings page", *page, true, {Page::ProfilesPart});
    if (const auto* overview = UpNow<Overview>())
        return shown("the islands overview", *overview, false,
                     {Overview::PhoneFewProfilesPart, Overview::PhoneManyProfilesPart, Overview::TabletProfilesPart});
    return std::nullopt;
}

/// The children that the program holds on the device: the list in its profile store, each child also under the name
/// that it has in memory, which a rename changes before the list is stored again.
ChildNames ChildrenOnTheDevice()
{
    auto& manager = FamilyRun::Manager();
    ChildNames children;
    const auto store = Family::OpenFamilyStore();
    const auto stored =
        Family::Profiles::ReadProfileList(*store, manager.ProfileSystemInstaller->profileManagerStorageKey);
    if (!stored)
        return children;
    for (const auto& child : stored->profiles)
        children[child->Id()].insert(child->Nickname());
    for (const auto& child : manager.ProfileManager->All())
        if (const auto held = children.find(child->Id()); held != children.end())
            held->second.insert(child->Nickname());
    return children;
}

/// The children that the family's service lists for the family signed in now, asked beside the program's network and
/// its faults; nothing when there is no family to ask for or no answer comes.
std::optional<ChildNames> ChildrenAtTheService(Platform::HeadlessSession& session)
{
    auto& manager = FamilyRun::Manager();
    const auto backend = std::dynamic_pointer_cast<Family::ProfileServiceBackend>(
        manager.ProfileSystemInstaller->ResolveProfileService());
    if (!backend || !backend->Authenticator() || backend->UserId().value_or("").empty())
        return std::nullopt;
    const std::string family = manager.GetBackendSettings().familyServiceRoute + "/" + *backend->UserId() + "/family";
    const auto answer =
        session.Network().Send(backend->BuildRequest(family, "GET", Family::ProfileServiceBackend::TimeoutSeconds));
    constexpr int AnswerLimit = 20;
    if (!Testing::StepInRealTime(session, [&] { return answer.IsDone(); }, AnswerLimit, 0.001))
        return std::nullopt;
    try {
        const Engine::HttpResponse response = answer.Result();
        if (!response.IsSuccess())
            return std::nullopt;
        ChildNames children;
        for (const auto& child : Family::ReadProfileList(Engine::ParseJson(response.body)).profiles)
            children[child->Id()].insert(child->Nickname());
        return children;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

using Fits = std::function<bool(std::size_t, std::size_t)>;

/// Finds `one` a partner that it fits: one that is free, or one whose partner can move on to another.
bool PairUp(std::size_t one, const Fits& fits, std::vector<std::optional<std::size_t>>& pairedWith,
            std::vector<bool>& tried)
{
    for (std::size_t other = 0; other < pairedWith.size(); ++other) {
        if (tried[other] || !fits(one, other))
            continue;
        tried[other] = true;
        if (!pairedWith[other] || PairUp(*pairedWith[other], fits, pairedWith, tried)) {
            pairedWith[other] = one;
            return true;
        }
    }
    return false;
}

/// Pairs each of `left` things with one of `right` things that it fits, none of `right` twice, as many as can be;
/// gives those of `left` that are left without one.
std::vector<std::size_t> Unpaired(std::size_t left, std::size_t right, const Fits& fits)
{
    std::vector<std::optional<std::size_t>> pairedWith(right);
    std::vector<std::size_t> unpaired;
    for (std::size_t one = 0; one < left; ++one) {
        std::vector<bool> tried(right);
        if (!PairUp(one, fits, pairedWith, tried))
            unpaired.push_back(one);
    }
    return unpaired;
}

std::string Describe(const ChildNames& children)
{
    std::vector<std::string> each;
    for (const auto& [id, names] : children)
        each.push_back(fmt::format("{} ({})", fmt::join(names, " or "), id));
    return each.empty() ? "none" : fmt::format("{}", fmt::join(each, ", "));
}

/// Tells how the labels differ from the children, or nothing when they agree: each label is the name, as a profile
/// button shortens it, of a child that `mayShow` holds, no child twice, and every child of `mustShow` has a label.
std::string LabelsUnlike(const std::vector<std::string>& labels, const ChildNames& mayShow, const ChildNames& mustShow)
{
    const auto fits = [](const std::string& label, const std::set<std::string>& names) {
        return std::ranges::any_of(names, [&](const std::string& name) {
            return Family::StringExtensions::Truncate(name, Family::ProfileLaunchpadButton::maxNameLength) == label;
        });
    };
    const std::vector<std::pair<std::string, std::set<std::string>>> may{mayShow.begin(), mayShow.end()};
    const std::vector<std::pair<std::string, std::set<std::string>>> must{mustShow.begin(), mustShow.end()};
    std::vector<std::string> findings;
    for (const auto label : Unpaired(labels.size(), may.size(), [&](std::size_t one, std::size_t other) {
             return fits(labels[one], may[other].second);
         }))
        findings.push_back(fmt::format("\"{}\" is a child of neither", labels[label]));
    for (const auto child : Unpaired(must.size(), labels.size(), [&](std::size_t one, std::size_t other) {
             return fits(labels[other], must[one].second);
         }))
        findings.push_back(fmt::format("{}, whom both hold, is not shown", Describe(ChildNames{must[child]})));
    return fmt::format("{}", fmt::join(findings, "; "));
}

/// The children that either holds, under the names of both.
ChildNames Either(ChildNames one, const ChildNames& other)
{
    for (const auto& [id, names] : other)
        one[id].insert(names.begin(), names.end());
    return one;
}

/// The children that both hold, under the names of both.
ChildNames Both(const ChildNames& one, const ChildNames& other)
{
    ChildNames both;
    for (const auto& [id, names] : one) {
        if (const auto held = other.find(id); held != other.end()) {
            both[id] = names;
            both[id].insert(held->second.begin(), held->second.end());
        }
    }
    return both;
}

/// The test whose process plays the second app beside the first.
constexpr const char* TheTest =
    "FamilyAtPlay.NeverCrashesLosesStarsLeavesAScreenWithoutAWayOnOrShowsASuccessThatFailed";

/// A family on one device: a parent and a child who use the family host's screens as people do, in two apps of the
/// maker that share the device's login, one after the other or both at once, over a network that spoils a share of
/// the requests. After each step nothing may have crashed or been logged as an error, a way on or back shows, each
/// child keeps every star won on that app's device folder, and no screen shows a family signed in that is not.
class FamilyAtPlay {
public:
    FamilyAtPlay(unsigned seed, const Levels::Course& course)
        : m_seed(seed),
          m_random(seed),
          m_course(course),
          m_faultShare(Uniform(0.02F, 0.15F)),
          m_folders(std::make_unique<std::array<Platform::TemporaryFolder, 3>>()),
          m_device((*m_folders)[2].Path()),
          m_apps{App{(*m_folders)[0].Path()}, App{(*m_folders)[1].Path()}}
    {
        Start(0);
    }

    /// The second app in a process of its own, on the folders of the first's device, until the first stops it.
    FamilyAtPlay(const std::filesystem::path& beside, const Levels::Course& course)
        : FamilyAtPlay(ReadSpec(beside), beside, course)
    {}

    void PlayFor(double seconds)
    {
        // A short run walks back once, half-way.
        double nextWayBack = std::min(WayBackEvery, seconds / 2);
        while (Played() < seconds && !testing::Test::HasFatalFailure() && m_failures < MaxFailures && !m_stopped) {
            Testing::KeepTheDeviceClockReal(m_run->session);
            Act();
            FollowTheBrowser();
            Check();
            if (Played() >= m_nextTold) {
                Tell();
                m_nextTold = Played() + TellEvery;
            }
            if (m_run->session.GetRuntime().quitRequested) {
                ++m_quits;
                Start(m_app);
            } else if (Played() >= nextWayBack && InTheGame()) {
                TakeBackToTheTitlePageAndOn();
                nextWayBack = Played() + WayBackEvery;
            }
        }
        if (m_beside)
            StopTheAppBeside();
        Tell();
        if (m_toTheFirst)
            TellTheFirstApp();
    }

private:
    static constexpr int MaxFailures = 20;
    /// How often a long run tells how far it is, in seconds of game time.
    static constexpr double TellEvery = 900;
    /// Longer than any request's time limit with the retries after it.
    static constexpr double SpinnerLimit = 90;
    static constexpr double NoWayLimit = 60;
    static constexpr double DialogLimit = 10;
    static constexpr double LeavingLimit = 5;
    /// How often someone makes sure that the game's screens lead back to its title page, and on to the host's.
    static constexpr double WayBackEvery = 300;
    /// How long after a spoiled request the program may still tell of its failure: its time limit, retries, and the
    /// pause of a synchronisation after a server error, which runs on the real clock.
    static constexpr double SpoiledEcho = 120;
    /// The log lines before a failure that its message shows.
    static constexpr std::size_t RecentLines = 12;
    static constexpr int NotFound = 404;
    static constexpr const char* Planet = "Images/Buttons/Planet";
    static constexpr const char* Cog = "Images/Buttons/Settings";
    /// How long each step on the way to another child may take: a transition, a synchronisation with its time limit
    /// and retries, a list of children that the services send.
    static constexpr double StepLimit = 120;
    static constexpr double WalkStep = 0.1;
    static constexpr int ChoosingAttempts = 3;
    /// How long a screen may stay after one of its buttons was pressed before a person presses it again.
    static constexpr double RepressAfter = 15;

    struct App {
        std::filesystem::path data;
        /// The most stars that each child was seen with on this app.
        std::map<std::string, int> stars;
        /// The children whose saves a logout took off this app's folder: the cloud keeps their stars, and the app has
        /// them again once it has read them from there, which a spoiled request may put off.
        std::set<std::string> inTheCloud;
        /// The children whom the network told this app were gone, with when it did.
        std::map<std::string, double> toldGone;
        /// The child whom the game played last on this app.
        std::string child;
    };

    /// What the first app gives the second to start from; no program runs yet to read it.
    static Engine::Json ReadSpec(const std::filesystem::path& beside)
    {
        std::ifstream in{beside / "spec.json"};
        return Engine::ParseJson(std::string{std::istreambuf_iterator<char>{in}, {}});
    }

    /// The second app's process and the folder of its messages.
    struct Beside {
        Beside(const Engine::Json& spec, int app) : process(messages.Path(), spec, TheTest), app(app) {}

        Platform::TemporaryFolder messages;
        AppBeside process;
        int app;
        bool failed = false;
    };

    FamilyAtPlay(const Engine::Json& spec, const std::filesystem::path& beside, const Levels::Course& course)
        : m_seed(spec.at("seed").get<unsigned>()),
          m_random(m_seed),
          m_course(course),
          m_faultShare(spec.at("faultShare").get<float>()),
          m_device(spec.at("device").get<std::string>()),
          m_toTheFirst(std::in_place, beside / "from-beside"),
          m_fromTheFirst(std::in_place, beside / "to-beside"),
          m_firstApp(::getppid())
    {
        const int app = spec.at("app").get<int>();
        App& mine = m_apps[static_cast<std::size_t>(app)];
        mine.data = spec.at("data").get<std::string>();
        mine.stars = spec.at("stars").get<std::map<std::string, int>>();
        mine.inTheCloud = spec.at("inTheCloud").get<std::set<std::string>>();
        mine.child = spec.at("child").get<std::string>();
        m_parents = spec.at("parents").get<std::vector<std::string>>();
        Start(app);
    }

    /// Told at once, so that a long run's output shows how far it is.
    void Tell() const
    {
        std::cout << fmt::format(
                         "Seed {}: {:.2f} game hours, {} actions, {} buttons pressed, {} levels won by a "
                         "grown-up, {} browser sign-ins of {} opened, {} restarts, {} app switches, {} changes of "
                         "child ({} switches aimed at another child of {} set out on, {} of them given up where the "
                         "program was elsewhere, and {} second children made on the way), {} times two apps at once "
                         "({} actions and {:.2f} game hours in the second), {} quits, {} walks back "
                         "to the title page ({} from the game's other screens) and on to the launchpad {} "
                         "and the profile menu {} times ({} elsewhere, {} given up where the page left for the game), "
                         "{} of {} requests spoiled\n",
                         m_seed, Played() / 3600, m_actions, m_pressed, m_levelsWon, m_browserSignIns, m_browserOpened,
                         m_restarts, m_switches, m_childChanges, m_switchesAimed, m_switchesSetOut, m_switchesGivenUp,
                         m_secondChildren, m_besideStarts, m_besideActions, m_besidePlayed / 3600, m_quits, m_walksBack,
                         m_walksFromAway, m_onToTheLaunchpad, m_onToTheProfileMenu, m_onElsewhere, m_onGivenUp,
                         m_spoiled, m_requests + (m_run ? m_run->network.Exchanges().size() : 0))
                  << std::flush;
    }

    double Now() const { return m_run ? m_run->session.clock.elapsed : 0; }
    double Played() const { return m_playedBefore + Now(); }

    std::string Where() const
    {
        std::string where = fmt::format("seed {}, {:.0f} s of game time, app {}, in {}", m_seed, Played(), m_app,
                                        Engine::Scenes().Active().Name());
        for (const auto& text : DialogTexts())
            where += ", the dialog \"" + text + "\"";
        return where;
    }

    void Fail(const std::string& what)
    {
        std::string before;
        for (const auto& line : m_recent)
            before += "\n    " + line;
        ADD_FAILURE() << Where() << ": " << what << "\n  after the log lines" << before;
        if (m_toTheFirst)
            m_toTheFirst->Append("fail " + Where() + ": " + what + "\n  after the log lines" + before);
        ++m_failures;
        if (const char* folder = std::getenv("GLIMMERAX_HOST_SHOTS"))
            m_run->session.SavePng(std::filesystem::path{folder} / fmt::format("seed{}-{:.0f}s.png", m_seed, Played()));
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution{low, high}(m_random); }
    int Between(int low, int high) { return std::uniform_int_distribution{low, high}(m_random); }
    template <class T>
    const T& OneOf(const std::vector<T>& choices)
    {
        return choices[static_cast<std::size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
    }

    /// The program starts anew on the app's data folder, after it was closed for `away` of real time; the other
    /// app's folder and the device's login stay, and the other app goes on if it runs.
    void Start(int app, std::chrono::milliseconds away = {})
    {
        if (m_run) {
            CheckTheLog();
            m_playedBefore += Now();
            m_requests += static_cast<int>(m_run->network.Exchanges().size());
            m_run.reset();
        }
        std::this_thread::sleep_for(away);
        m_app = app;
        m_run = std::make_unique<FamilyRun>(m_apps[static_cast<std::size_t>(app)].data, m_device,
                                            Testing::KeepTheDeviceClockReal);
        // While an answer is out the game's clock goes no faster than the wall's, so that a busy machine's slow answer
        // does not run past its time limit.
        m_run->session.networkPace = std::chrono::microseconds{16'667};
        m_run->network.spoilAtRandom = [this](const Engine::HttpRequest& request) -> std::optional<RequestFault> {
            if (Uniform(0, 1) >= m_faultShare)
                return std::nullopt;
            ++m_spoiled;
            m_lastSpoiled = Played();
            auto fault = OneOf(EveryFaultAt(Testing::Wiretap::RouteOf(request)));
            if (fault.kind == RequestFault::Kind::Status && fault.status == NotFound)
                FollowTheNotFound(request.url);
            return fault;
        };
        m_spinnerSince.reset();
        m_noWaySince.reset();
        m_dialogWithoutButtonSince.reset();
        m_wronglySignedInSince.reset();
        m_hiddenDialogSince.reset();
        m_browsed = 0;
    }

    void Act()
    {
        ++m_actions;
        Platform::HeadlessSession& session = m_run->session;
        const bool inTheGame = !InAFamilyScene();
        const int roll = Between(0, 99);
        if (roll < 40) {
            PressSomething();
        } else if (roll < 50) {
            TypeSomething();
        } else if (roll < 56) {
            session.TapKey(Engine::Key::Escape);
        } else if (roll < 68) {
            if (inTheGame && Between(0, 1) == 0)
                session.Tap(Picture(Between(0, 2) == 0 ? "" : "Buttons/"));
            else
                session.Tap(Anywhere(m_random));
        } else if (roll < 74) {
            if (Engine::Scenes().Active().Name() == Algebra::SceneNames::Title)
                PlayAFewLevels();
        } else if (roll < 78) {
            session.GetRuntime().SetPaused(true);
            session.RunFor(Uniform(0, 5));
            session.GetRuntime().SetPaused(false);
        } else if (roll < 80) {
            ++m_restarts;
            Start(m_app);
            return;
        } else if (roll < 81) {
            // The second app's process has only its own app: it starts that anew.
            if (m_toTheFirst) {
                ++m_restarts;
                Start(m_app);
                return;
            }
            ++m_switches;
            if (m_beside)
                StopTheAppBeside();
            Start(1 - m_app);
            return;
        } else if (roll < 82 && !m_toTheFirst) {
            TwoAtOnce();
            return;
        } else if (roll >= 82 && roll < 84) {
            SwitchTheChild();
        } else {
            Wait(Uniform(0.1F, 4));
        }
        session.StepFrames(Between(1, 10));
    }

    /// Game time goes on while the services answer in real time, at their pace.
    void Wait(double seconds)
    {
        const double until = Now() + seconds;
        Testing::ServicesPace pace;
        while (Now() < until) {
            Testing::KeepTheDeviceClockReal(m_run->session);
            pace.Step(m_run->session, m_run->network.Outstanding() > 0);
        }
    }

    void PressSomething()
    {
        const auto buttons = Pressable();
        if (!buttons.empty())
            Press(OneOf(buttons));
    }

    void Press(const Control& button)
    {
        const std::string name = button.GetText("objectName");
        const std::string caption = button.GetText("text");
        if (Destructive(name, caption)) {
            ForgetTheStars();
            if (m_beside)
                m_beside->process.Tell("forget");
            if (m_toTheFirst)
                m_toTheFirst->Append("forget");
        }
        ++m_pressed;
        m_run->session.Click(button);
    }

    /// A parent who knows the answer to the parents' gate, a child who types anything, names and ages.
    void TypeSomething()
    {
        const auto fields = Fields();
        if (fields.empty())
            return;
        const Control& field = OneOf(fields);
        const std::string name = field.GetText("objectName");
        static const std::vector<std::string> years{"1980", "1975", "1992", "2019", "12", "abc", ""};
        static const std::vector<std::string> ages{"7", "5", "10", "3", "0", "99", "seven", "", "-2"};
        static const std::vector<std::string> names{"Ann", "Ben", "Cleo",        "Zoë",
                                                    "",    "  ",  "Ann-Marie 2", std::string(60, 'x')};
        std::string text;
        if (name == "input")
            text = Between(0, 3) > 0 ? "1980" : OneOf(years);
        else if (name == "ageField")
            text = OneOf(ages);
        else
            text = OneOf(names);
        field.Set("text", text);
        if (Between(0, 2) == 0) {
            field.Focus();
            m_run->session.TapKey(Platform::HeadlessSession::ControlKey::Return);
        }
    }

    /// The middle of a picture of the game whose path holds that part, or of any picture.
    Engine::Vector2 Picture(std::string_view pathPart)
    {
        std::vector<Engine::Vector2> places;
        for (const Engine::DrawItem& item : m_run->session.Drawn())
            if (pathPart.empty() || (item.GetPicture() && item.GetPicture()->path.find(pathPart) != std::string::npos))
                places.push_back(item.rect.Center());
        if (places.empty())
            return Anywhere(m_random);
        return OneOf(places);
    }

    /// When the program opened the browser at the sign-in, the parent signs up, signs in as a parent known from
    /// before, or leaves the browser.
    void FollowTheBrowser()
    {
        auto& opened = m_run->session.device.openedUrls;
        if (opened.size() <= m_browsed)
            return;
        m_browsed = opened.size();
        const std::string page = opened.back();
        const auto redirect = Engine::FindField(SignIn::ParseQuery(SignIn::QueryOf(page)), "redirect_uri").value_or("");
        if (redirect.empty())
            return;
        ++m_browserOpened;
        if (Between(0, 4) == 0)
            return;
        const bool known = !m_parents.empty() && Between(0, 1) == 0;
        const std::string parent =
            known ? OneOf(m_parents) : fmt::format("parent-{}-{}-{}", m_seed, m_parents.size(), std::random_device{}());
        // A new parent signs up on the page that opened, or through its link to the sign-up when it is a sign-in.
        for (const bool signUp : {false, !known}) {
            try {
                Testing::PlainBrowser person{m_run->session};
                const auto back = signUp ? person.SignUp(page, redirect, parent, FamilyRun::ParentPassword)
                                         : person.SignIn(page, redirect, parent, FamilyRun::ParentPassword);
                person.Send({.url = back});
                ++m_browserSignIns;
                if (!known)
                    m_parents.push_back(parent);
                return;
            } catch (const std::exception& error) {
                if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
                    std::cout << Where() << ": the browser gets lost: " << error.what() << '\n';
            }
            if (!signUp && known)
                return;
        }
    }

    int Stars() const
    {
        const auto* progress = Engine::Scenes().Active().GetContainer().TryResolve<Algebra::ProgressionManager>();
        if (!progress)
            return -1;
        int stars = 0;
        for (const auto& bundle : progress->GetProgression().bundles)
            stars += bundle.Stars();
        return stars;
    }

    /// Errors and exceptions are findings, but for the program's word of a request that the network spoiled.
    void CheckTheLog()
    {
        const bool spoiledLately = m_lastSpoiled && Played() - *m_lastSpoiled < SpoiledEcho;
        for (const Engine::LogMessage& message : m_run->session.log) {
            FollowTheSaves(message.text);
            m_recent.push_back(std::string{Engine::NameOf(message.type)} + " " + message.text.substr(0, 300));
            if (m_recent.size() > RecentLines)
                m_recent.pop_front();
            if (message.type != Engine::LogType::Exception && message.type != Engine::LogType::Error &&
                message.type != Engine::LogType::Assert)
                continue;
            const std::string line = std::string{Engine::NameOf(message.type)} + " " + message.text;
            if (TellsOfTheDesktop(message.text) || TellsOfACloudSaveKeptForLater(message.text))
                continue;
            if (message.type != Engine::LogType::Assert && spoiledLately && TellsOfAFailedRequest(message.text)) {
                if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
                    std::cout << Where() << ": after a spoiled request: " << line << '\n';
                continue;
            }
            Fail(line);
        }
        m_run->session.log.clear();
    }

    /// A child's record or save that the family's services answer with 404 is one that they no longer know: the app
    /// takes such a child off its folder, save and all, as it does a child deleted on another device, and has it again
    /// with the cloud's save when their list still names it. So the stars that the child had only here may go.
    void FollowTheNotFound(const std::string& url)
    {
        App& app = m_apps[static_cast<std::size_t>(m_app)];
        for (const auto& [child, stars] : app.stars)
            if (url.find(child) != std::string::npos)
                app.toldGone[child] = Played();
    }

    /// Which children's saves have left this app's folder for the cloud, or come back from it, or went with a child
    /// that the network said was gone.
    void FollowTheSaves(const std::string& text)
    {
        static const std::regex change{R"(^===> Profile Profile\(([^,]+), .*\) State (reset|set from cloud)$)"};
        std::smatch found;
        if (!std::regex_match(text, found, change))
            return;
        App& app = m_apps[static_cast<std::size_t>(m_app)];
        const std::string child = found[1];
        if (const auto told = app.toldGone.find(child); told != app.toldGone.end()) {
            const bool lately = Played() - told->second < SpoiledEcho;
            app.toldGone.erase(told);
            if (lately && found[2] == "reset") {
                app.stars.erase(child);
                return;
            }
        }
        auto& inTheCloud = app.inTheCloud;
        if (found[2] == "reset")
            inTheCloud.insert(found[1]);
        else
            inTheCloud.erase(found[1]);
    }

    /// True once the condition has held for longer than the limit, counted from when it began to hold.
    bool HeldFor(std::optional<double>& since, bool holds, double limit) const
    {
        if (!holds) {
            since.reset();
            return false;
        }
        if (!since)
            since = Played();
        if (Played() - *since <= limit)
            return false;
        since.reset();
        return true;
    }

    /// A reset, a deletion or a forced logout in either app may take stars from each.
    void ForgetTheStars()
    {
        for (auto& app : m_apps)
            app.stars.clear();
    }

    /// The other app starts while this one runs; or, with both running, the other stops, this one is closed for a
    /// while and starts again, or both stop and this one starts again.
    void TwoAtOnce()
    {
        if (!m_beside) {
            StartTheAppBeside();
            return;
        }
        switch (Between(0, 2)) {
        case 0: StopTheAppBeside(); break;
        case 1:
            ++m_restarts;
            Start(m_app, std::chrono::milliseconds{Between(1'000, 20'000)});
            break;
        default:
            StopTheAppBeside();
            ++m_restarts;
            Start(m_app);
            break;
        }
    }

    void StartTheAppBeside()
    {
        const int other = 1 - m_app;
        const App& app = m_apps[static_cast<std::size_t>(other)];
        const Engine::Json spec{{"seed", m_seed * 1000 + static_cast<unsigned>(++m_besideStarts)},
                                {"app", other},
                                {"data", app.data.string()},
                                {"device", m_device.string()},
                                {"faultShare", m_faultShare},
                                {"stars", app.stars},
                                {"inTheCloud", app.inTheCloud},
                                {"child", app.child},
                                {"parents", m_parents}};
        m_beside = std::make_unique<Beside>(spec, other);
        if (!m_beside->process.Started()) {
            Fail("the second app's process does not start");
            m_beside.reset();
        }
    }

    /// Reads what the second app tells: its findings, a reset or a deletion there, and, as it ends, what it saw.
    void HearTheAppBeside()
    {
        for (const std::string& line : m_beside->process.Heard()) {
            if (line == "forget") {
                ForgetTheStars();
            } else if (line.starts_with("fail ")) {
                m_beside->failed = true;
                Fail("in the second app, " + line.substr(5));
            } else if (line.starts_with("saw ")) {
                const Engine::Json saw = Engine::ParseJson(line.substr(4));
                App& app = m_apps[static_cast<std::size_t>(m_beside->app)];
                app.stars = saw.at("stars").get<std::map<std::string, int>>();
                app.inTheCloud = saw.at("inTheCloud").get<std::set<std::string>>();
                app.child = saw.at("child").get<std::string>();
                for (const auto& [count, name] : BesideCounts())
                    this->*count += saw.at(name).get<int>();
                m_besideActions += saw.at("actions").get<int>();
                m_besidePlayed += saw.at("played").get<double>();
                for (const auto& parent : saw.at("parents"))
                    if (std::ranges::find(m_parents, parent.get<std::string>()) == m_parents.end())
                        m_parents.push_back(parent.get<std::string>());
            }
        }
    }

    /// The second app is closed as a person closes it, and tells what it saw.
    void StopTheAppBeside()
    {
        m_beside->process.Stop(std::chrono::minutes{10});
        EndTheAppBeside();
    }

    void EndTheAppBeside()
    {
        HearTheAppBeside();
        if (m_beside->process.Running())
            Fail("the second app does not stop");
        else if (!m_beside->process.EndedWell() && !m_beside->failed)
            Fail("the second app ends badly, after its output" + m_beside->process.OutputTail(RecentLines * 3));
        m_beside.reset();
    }

    /// What the second app tells the first as it ends: each child's stars on its folder, the children whose saves
    /// are in the cloud, the parents who made an account, and how much it did.
    void TellTheFirstApp()
    {
        const App& mine = m_apps[static_cast<std::size_t>(m_app)];
        Engine::Json saw{{"stars", mine.stars},  {"inTheCloud", mine.inTheCloud}, {"child", mine.child},
                         {"parents", m_parents}, {"actions", m_actions},          {"played", Played()}};
        for (const auto& [count, name] : BesideCounts())
            saw[name] = this->*count;
        m_toTheFirst->Append("saw " + saw.dump());
    }

    /// The counts of the switches of children and of the walks back to the title page that the second app tells the
    /// first as it ends.
    static std::vector<std::pair<int FamilyAtPlay::*, std::string>> BesideCounts()
    {
        return {{&FamilyAtPlay::m_childChanges, "childChanges"},
                {&FamilyAtPlay::m_switchesAimed, "switchesAimed"},
                {&FamilyAtPlay::m_switchesSetOut, "switchesSetOut"},
                {&FamilyAtPlay::m_switchesGivenUp, "switchesGivenUp"},
                {&FamilyAtPlay::m_secondChildren, "secondChildren"},
                {&FamilyAtPlay::m_walksBack, "walksBack"},
                {&FamilyAtPlay::m_walksFromAway, "walksFromAway"},
                {&FamilyAtPlay::m_onToTheLaunchpad, "onToTheLaunchpad"},
                {&FamilyAtPlay::m_onToTheProfileMenu, "onToTheProfileMenu"},
                {&FamilyAtPlay::m_onElsewhere, "onElsewhere"},
                {&FamilyAtPlay::m_onGivenUp, "onGivenUp"}};
    }

    /// The first app asks the second to stop, or tells it of a reset or a deletion there; a second app whose first
    /// is gone stops too.
    void HearTheFirstApp()
    {
        for (const std::string& line : m_fromTheFirst->ReadNew()) {
            if (line == "stop")
                m_stopped = true;
            else if (line == "forget")
                ForgetTheStars();
        }
        if (::getppid() != m_firstApp)
            m_stopped = true;
    }

    void Check()
    {
        if (m_beside) {
            HearTheAppBeside();
            if (!m_beside->process.Running())
                EndTheAppBeside();
        }
        if (m_fromTheFirst)
            HearTheFirstApp();
        CheckTheLog();
        const bool spinner = ASpinnerShows();
        if (HeldFor(m_spinnerSince, spinner, SpinnerLimit))
            Fail("a spinner stays up");
        const bool noWay = InAFamilyScene() && !spinner && Pressable().empty();
        if (HeldFor(m_noWaySince, noWay, NoWayLimit))
            Fail("no way on or back");
        // A dialog that was answered hides, and goes a moment later.
        bool dialogWithoutButton = false;
        bool hiddenDialog = false;
        for (const auto* dialog : OpenDialogs()) {
            hiddenDialog = hiddenDialog || !dialog->Visible();
            dialogWithoutButton = dialogWithoutButton ||
                                  (dialog->Visible() &&
                                   ButtonsOf(dialog->Object().GetComponent<Engine::ControlScreen>()->Root()).empty());
        }
        if (HeldFor(m_dialogWithoutButtonSince, dialogWithoutButton, DialogLimit))
            Fail("a dialog without a button");
        if (HeldFor(m_hiddenDialogSince, hiddenDialog, NoWayLimit))
            Fail("an answered dialog stays");
        CheckTheStars();
        CheckWhoIsSignedIn();
        CheckTheChildrenShown();
        CountTheChangesOfChild();
    }

    /// Every change of the child whom the game plays on an app, whatever made it.
    void CountTheChangesOfChild()
    {
        const std::string playing = PlayingChild();
        std::string& last = m_apps[static_cast<std::size_t>(m_app)].child;
        if (playing.empty())
            return;
        if (!last.empty() && last != playing)
            ++m_childChanges;
        last = playing;
    }

    void CheckTheStars()
    {
        const auto* context = Algebra::ProfileContext::Instance();
        const int stars = Stars();
        if (!context || stars < 0)
            return;
        App& app = m_apps[static_cast<std::size_t>(m_app)];
        const std::string& child = context->Profile().Id();
        int& most = app.stars[child];
        // Until the cloud's save is back, the child plays on without it; once it is, every star must be there.
        if (app.inTheCloud.contains(child)) {
            if (stars < most)
                return;
            app.inTheCloud.erase(child);
        }
        if (stars < most)
            Fail(fmt::format("{} of {} stars lost", most - stars, most));
        most = std::max(most, stars);
    }

    /// The settings page offers a logout only to a family whose own account is signed in, but for a moment while it
    /// leaves after the logout.
    void CheckWhoIsSignedIn()
    {
        bool wrong = false;
        if (Engine::Scenes().Active().Name() == Family::SceneNames::SettingsPage) {
            const auto page = Engine::Scenes().FindObject("SettingsPage");
            const auto* screen = page ? page->GetComponent<Engine::ControlScreen>() : nullptr;
            const auto& access = *FamilyRun::Manager().LoginAccessController;
            wrong = screen && screen->Find("logoutButton").Visible() &&
                    (!access.LoggedIn() || access.CurrentUserIsStubUser());
        }
        if (HeldFor(m_wronglySignedInSince, wrong, LeavingLimit))
            Fail("the settings page shows a family signed in that is not");
    }

    /// Once nothing is on its way, each child that the family's screen shows is one that the device holds or the
    /// family's service lists, and each child that both hold is shown. The islands overview draws its children as it
    /// comes: it may show any child that the device has held since, and needs to show every child only while the
    /// device's list stays as it was then, and has two children or more, who alone get buttons there.
    void CheckTheChildrenShown()
    {
        ChildrenSeen& seen = m_childrenSeen;
        // A program started anew may come at the same address.
        if (seen.run != m_run.get() || seen.startedAt != m_playedBefore)
            seen = ChildrenSeen{.run = m_run.get(), .startedAt = m_playedBefore};
        // The family's manager comes a few frames after the start.
        const auto* manager = Family::BrimloFamilyManager::Instance;
        if (!manager || !manager->ProfileSystemInstaller || !manager->ProfileManager)
            return;
        const auto shown = ChildrenShownNow();
        const ChildNames device = ChildrenOnTheDevice();
        if (!shown || shown->followsChanges) {
            seen.overview = nullptr;
        } else if (shown->instance != seen.overview) {
            // It came after the check before, from the device's list then or since.
            seen.overview = shown->instance;
            seen.sinceTheOverview = seen.deviceBefore;
            seen.deviceSteady = true;
        }
        if (seen.overview) {
            seen.sinceTheOverview = Either(seen.sinceTheOverview, device);
            seen.deviceSteady = seen.deviceSteady && device == seen.deviceBefore;
        }
        seen.deviceBefore = device;
        const bool settled = m_run->network.Outstanding() == 0 && !ASpinnerShows() && OpenDialogs().empty();
        const std::string unlike = settled && shown ? ChildrenUnlike(*shown, device) : "";
        if (settled && shown && shown->instance != seen.compared && std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{:.0f} s: {} shows {} children, the device holds {}\n", Played(), shown->screen,
                                     shown->labels.size(), device.size());
        if (settled && shown)
            seen.compared = shown->instance;
        if (HeldFor(seen.unlikeSince, !unlike.empty(), LeavingLimit))
            Fail(unlike);
    }

    /// How the children shown differ from the family's, or nothing. The service is asked only when the screen is unlike
    /// the device, since a screen like the device is right whatever the service holds.
    std::string ChildrenUnlike(const ChildrenShown& shown, const ChildNames& device)
    {
        const ChildrenSeen& seen = m_childrenSeen;
        const auto mayShow = [&](const ChildNames& held) {
            return shown.followsChanges ? held : seen.sinceTheOverview;
        };
        const bool showsAll = shown.followsChanges || (seen.deviceSteady && device.size() >= 2);
        if (LabelsUnlike(shown.labels, mayShow(device), showsAll ? device : ChildNames{}).empty())
            return {};
        const auto service = ChildrenAtTheService(m_run->session);
        // The answer took a few frames, in which the screen may have changed.
        const auto now = ChildrenShownNow();
        if (!service || !now || now->instance != shown.instance || now->labels != shown.labels ||
            ChildrenOnTheDevice() != device)
            return {};
        const std::string unlike = LabelsUnlike(shown.labels, Either(mayShow(device), *service),
                                                showsAll ? Both(device, *service) : ChildNames{});
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{}: {} is unlike the device, {}\n", Where(), shown.screen,
                                     unlike.empty() ? "as the family's service is" : "and the family's service");
        if (unlike.empty())
            return {};
        return fmt::format("{} shows {}: {}, where the device holds {} and the family's service lists {}", shown.screen,
                           shown.labels.empty() ? "no child" : fmt::format("{}", fmt::join(shown.labels, ", ")), unlike,
                           Describe(device), Describe(*service));
    }

    WayBack TheWayBack()
    {
        return WayBack{m_run->session, [this](const Control& button) { Press(button); },
                       [this](double seconds) { Wait(seconds); }};
    }

    static bool OnTheTitlePage() { return Engine::Scenes().Active().Name() == Algebra::SceneNames::Title; }

    /// From whatever screen of the game, the back key, the back buttons and a dialog's answer lead to the title page.
    /// Gives whether it is there; a logout or a relaunch on the way brings a screen of the host instead, which has
    /// checks of its own.
    bool BackToTheTitlePage(WayBack& way)
    {
        if (!way.ToTheTitlePage([] { return InTheGame() && !OnTheTitlePage(); })) {
            Fail("no way back to the title page");
            return false;
        }
        return !way.Quitting() && OnTheTitlePage();
    }

    /// From the game's title page the host's buttons lead on to its own screens: the planet, which shows once the
    /// family has had a few sessions, to the launchpad, and the cog to the parents' profile menu. Gives whether a
    /// screen of the host came; fails where the button leads nowhere, and gives up where the page left for one of
    /// the game's own screens.
    bool OnFromTheTitlePage(WayBack& way, bool byThePlanet)
    {
        Platform::HeadlessSession& session = m_run->session;
        const auto asked = [] { return !ButtonsOfDialogs().empty(); };
        // A spinner or a modal of the host over the page keeps it from taking presses for a while.
        const auto ready = [&] { return !OnTheTitlePage() || asked() || TitlePageTakesPresses(); };
        // The host tells in the log that it is on its way, which may first synchronise the child.
        CheckTheLog();
        const char* told = byThePlanet ? "GoToLaunchpadMenu" : "GoToProfileMenu";
        const auto going = [&] { return !OnTheTitlePage() || session.Logged(told); };
        // A press of this user's on one of the page's own buttons a moment before (play, options) fades the page out
        // for a screen of the game, and the page takes no press of the host's buttons meanwhile; so does the game
        // reloading its save. The host has not been asked on its way then.
        const auto leftForTheGame = [&] {
            return InTheGame() && !OnTheTitlePage() && !session.Logged("GoToLaunchpadMenu") &&
                   !session.Logged("GoToProfileMenu");
        };
        for (int attempt = 0; attempt < 4 && !InAFamilyScene() && !way.Quitting(); ++attempt) {
            if (!way.Until(ready, SpinnerLimit) || leftForTheGame())
                break;
            if (const auto buttons = ButtonsOfDialogs(); !buttons.empty())
                Press(buttons.front());
            else if (const Engine::DrawItem* button = session.FindPicture(byThePlanet ? Planet : Cog);
                     button && !going())
                session.Tap(button->rect.Center());
            (void)way.Until([&] { return going() || asked(); }, LeavingLimit);
            if (going())
                (void)way.Until([&] { return InAFamilyScene() || asked(); }, SpinnerLimit);
        }
        if (way.Quitting())
            return false;
        if (leftForTheGame()) {
            ++m_onGivenUp;
            if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
                std::cout << fmt::format("{}: the title page left for the game's {} before its {} was pressed\n",
                                         Where(), Engine::Scenes().Active().Name(), byThePlanet ? "planet" : "cog");
            return false;
        }
        if (!InAFamilyScene()) {
            Fail(fmt::format("the title page's {} leads nowhere", byThePlanet ? "planet" : "cog"));
            return false;
        }
        return true;
    }

    /// Whether the title page shows the host's buttons, the cog at least, which come a moment after the page.
    bool TheHostsButtonsShow(WayBack& way)
    {
        if (way.Until([&] { return m_run->session.FindPicture(Cog) != nullptr; }, LeavingLimit))
            return true;
        Fail("no way on from the title page to the host's screens");
        return false;
    }

    /// Now and then someone makes sure that the game's screens lead back to its title page, and on to the host's.
    void TakeBackToTheTitlePageAndOn()
    {
        WayBack way = TheWayBack();
        const bool fromAway = !OnTheTitlePage();
        if (!BackToTheTitlePage(way))
            return;
        ++m_walksBack;
        m_walksFromAway += fromAway ? 1 : 0;
        if (!TheHostsButtonsShow(way))
            return;
        const bool toTheLaunchpad = m_run->session.FindPicture(Planet) && Between(0, 1) == 0;
        if (!OnFromTheTitlePage(way, toTheLaunchpad))
            return;
        const std::string reached = Engine::Scenes().Active().Name();
        if (reached == Family::SceneNames::Launchpad)
            ++m_onToTheLaunchpad;
        else if (reached == Family::SceneNames::GameMenu)
            ++m_onToTheProfileMenu;
        else
            ++m_onElsewhere;
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{:.0f} s: back to the title page{}, and on by its {} to {}\n", Played(),
                                     fromAway ? " from the game" : "", toTheLaunchpad ? "planet" : "cog", reached);
    }

    /// The label of a child's button on every list of the family's children: her nickname, shortened to fit.
    static std::string LabelOf(const Brimlo::Profiles::IProfile& child)
    {
        return Family::StringExtensions::Truncate(child.Nickname(), Family::ProfileLaunchpadButton::maxNameLength);
    }

    static Brimlo::Profiles::ProfilePtr CurrentChild()
    {
        const auto* manager = Family::BrimloFamilyManager::Instance;
        return manager && manager->ProfileManager ? manager->ProfileManager->Current() : nullptr;
    }

    static int Children()
    {
        const auto* manager = Family::BrimloFamilyManager::Instance;
        return manager && manager->ProfileManager ? manager->ProfileManager->Count() : 0;
    }

    /// The child whom the game plays, or nobody while no game is loaded.
    static std::string PlayingChild()
    {
        const auto* context = Algebra::ProfileContext::Instance();
        return context ? context->Profile().Id() : std::string{};
    }

    /// The buttons of a screen of the host that is up, found by its object's name.
    static std::vector<Control> ButtonsOn(std::string_view object)
    {
        const auto found = Engine::Scenes().FindObject(object);
        const auto* screen = found ? found->GetComponent<Engine::ControlScreen>() : nullptr;
        return screen && screen->Root().Visible() ? ButtonsOf(screen->Root()) : std::vector<Control>{};
    }

    static std::optional<Control> ButtonOn(std::string_view object, std::string_view name)
    {
        for (const Control& button : ButtonsOn(object))
            if (button.GetText("objectName") == name)
                return button;
        return std::nullopt;
    }

    /// The screens on which a child is chosen, by their objects' names.
    static constexpr std::array ListsOfChildren{"ProfileSheet", "GameMenu", "QuickGameMenu", "IslandsOverview"};

    static bool AListOfChildrenIsUp()
    {
        return std::ranges::any_of(ListsOfChildren, [](const char* object) {
            const auto found = Engine::Scenes().FindObject(object);
            const auto* screen = found ? found->GetComponent<Engine::ControlScreen>() : nullptr;
            return screen && screen->Root().Visible();
        });
    }

    /// The buttons of children on the screens up that list them, by the label that each shows, but for the current
    /// child's label: the launchpad's profile sheet, the profile menu, the quick menu over the game and the islands
    /// overview. A label that no child of the family has is left out, as a list that is going shows it.
    static std::vector<std::pair<Control, std::string>> OtherChildrensButtons()
    {
        const auto current = CurrentChild();
        std::set<std::string> labels;
        for (const auto& child : FamilyRun::Manager().ProfileManager->All())
            labels.insert(LabelOf(*child));
        if (current)
            labels.erase(LabelOf(*current));
        std::vector<std::pair<Control, std::string>> found;
        for (const auto* object : ListsOfChildren)
            for (const Control& button : ButtonsOn(object))
                if (const std::string label = button.GetText("Accessible.name");
                    button.GetText("objectName") == "button" && labels.contains(label))
                    found.emplace_back(button, label);
        return found;
    }

    /// The parents' gate, which asks for the year of birth in its field.
    static std::optional<Control> TheGatesField()
    {
        for (const Control& field : Fields())
            if (field.GetText("objectName") == "input")
                return field;
        return std::nullopt;
    }

    /// Where an aimed switch of children meets the program legitimately elsewhere than on its way: a dialog open (an
    /// error, a logout's question), the program quitting or starting the family anew (a relaunch, a logout), or the
    /// family without a current child.
    std::optional<std::string> Elsewhere() const
    {
        namespace Names = Family::SceneNames;
        static const std::set<std::string, std::less<>> anew{
            Names::Intro, Names::OnboardingProfile, Family::LoginMenu::SceneName,
            Names::Video, Names::AppsHub,           Names::TestConfiguration};
        if (m_run->session.GetRuntime().quitRequested)
            return "the program quits";
        if (!OpenDialogs().empty() && !TheGatesField())
            return "a dialog is open";
        if (anew.contains(Engine::Scenes().Active().Name()))
            return "the program is in " + Engine::Scenes().Active().Name();
        if (!CurrentChild())
            return "the family has no current child";
        return std::nullopt;
    }

    /// Lets game time go by under the checks of every step, answering the parents' gate as a parent does, until the
    /// condition holds, for so many seconds at most; gives whether it holds. Where the program is elsewhere, it stops
    /// at once and keeps why.
    bool WalkUntil(const std::function<bool()>& reached, double seconds)
    {
        const double until = Now() + seconds;
        std::optional<double> answered;
        while (!reached()) {
            m_elsewhere = Elsewhere();
            if (m_elsewhere || Now() >= until || m_failures >= MaxFailures || testing::Test::HasFatalFailure())
                return false;
            // The gate checks a year as soon as its four digits are in; one that stays is answered anew.
            if (const auto gate = TheGatesField();
                gate && !gate->GetFlag("readOnly") && (!answered || Now() - *answered > RepressAfter)) {
                answered = Now();
                gate->Set("text", std::string{});
                gate->Set("text", std::string{"1980"});
            }
            Wait(WalkStep);
            FollowTheBrowser();
            Check();
        }
        return true;
    }

    /// Waits for the button of that name on that screen, without a spinner over it, and presses it.
    bool PressWhenItShows(std::string_view object, std::string_view name)
    {
        if (!WalkUntil([&] { return !ASpinnerShows() && ButtonOn(object, name); }, StepLimit))
            return false;
        Press(*ButtonOn(object, name));
        return true;
    }

    /// Presses the button of that name on that screen whenever it shows without a spinner over it, again a while
    /// later when the screen stays (a page whose panel the first press closed), until the condition holds.
    bool PressUntil(std::string_view object, std::string_view name, const std::function<bool()>& reached)
    {
        std::optional<double> pressed;
        return WalkUntil(
            [&] {
                if (reached())
                    return true;
                if (const auto button = ButtonOn(object, name);
                    button && !ASpinnerShows() && (!pressed || Now() - *pressed > RepressAfter)) {
                    pressed = Now();
                    Press(*button);
                }
                return false;
            },
            StepLimit);
    }

    /// The launchpad's learn-more drawer, while it is open, keeps its home buttons from taking presses.
    void CloseTheLaunchpadsDrawer()
    {
        (void)PressUntil("Launchpad", "closeLearnMore", [] { return !ButtonOn("Launchpad", "closeLearnMore"); });
    }

    /// Ends an aimed switch that met the program elsewhere, or a list or screen that did not come in time.
    void GiveUpTheSwitch(std::string_view step)
    {
        ++m_switchesGivenUp;
        if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
            std::cout << fmt::format("{}: the switch of children gives up {}: {}\n", Where(), step,
                                     m_elsewhere.value_or("it takes too long"))
                      << std::flush;
    }

    /// A parent or child sets out to change who plays, as a family does: back to the game's title page, on to a
    /// place where a child is chosen (the quick menu that comes over the game as the app comes back, the launchpad's
    /// profile sheet, the parents' profile menu) and there another child chosen, who then plays with every star that
    /// she was seen with. A family with one child now and then first makes a second with the wizard of the settings
    /// page. They set out from the game, the launchpad or a screen that lists the children, where they choose at
    /// once, with no dialog open but the parents' gate.
    void SwitchTheChild()
    {
        namespace Names = Family::SceneNames;
        const std::string scene = Engine::Scenes().Active().Name();
        const bool sheet = Engine::Scenes().Find(Family::ProfileSheetBehaviour::SceneName) != nullptr;
        // The screens that list the children, where the choice is made at once.
        const bool listed = sheet || scene == Names::IslandsOverview || scene == Names::GameMenu ||
                            Engine::Scenes().Find(Names::QuickGameMenu);
        const bool onTheLaunchpad = scene == Names::Launchpad && !sheet;
        if ((!InTheGame() && !onTheLaunchpad && !listed) || (!OpenDialogs().empty() && !TheGatesField()) ||
            !CurrentChild())
            return;
        const bool lonely = Children() == 1;
        // A family with one child goes to the wizard from the game, the launchpad or the islands overview.
        const bool toTheWizard =
            !listed ||
            (scene == Names::IslandsOverview && !sheet &&
             (ButtonOn("IslandsOverview", "phoneSettings") || ButtonOn("IslandsOverview", "tabletSettings")));
        if (Children() == 0 || (lonely && (!toTheWizard || Between(0, 2) > 0)))
            return;
        if (lonely && listed) {
            ++m_switchesSetOut;
            m_elsewhere.reset();
            WayBack way = TheWayBack();
            if (!MakeASecondChild(way))
                return;
        }
        if (listed) {
            if (!lonely)
                ++m_switchesSetOut;
            m_elsewhere.reset();
            if (const auto chosen = ChooseAnotherChild("on the list that shows"))
                PlayTheChosenChild(*chosen, "on the list that shows");
            return;
        }
        ++m_switchesSetOut;
        m_elsewhere.reset();
        WayBack way = TheWayBack();
        if (InTheGame() && !BackToTheTitlePage(way)) {
            m_elsewhere = "the way back to the title page ends elsewhere";
            GiveUpTheSwitch("on the way back");
            return;
        }
        if (lonely && !MakeASecondChild(way))
            return;
        enum class Place { QuickMenu, ProfileSheet, ProfileMenu };
        std::vector<Place> places;
        if (Engine::Scenes().Active().Name() == Family::SceneNames::Launchpad) {
            places = {Place::ProfileSheet};
        } else {
            if (!TheHostsButtonsShow(way))
                return;
            if (FamilyRun::Manager().Settings->quickGameProfileOnFocusEnabled)
                places.push_back(Place::QuickMenu);
            if (m_run->session.FindPicture(Planet))
                places.push_back(Place::ProfileSheet);
            const auto& access = *FamilyRun::Manager().LoginAccessController;
            // A family without an account of its own is offered the login's choices behind the cog instead.
            if (access.LoggedIn() && !access.CurrentUserIsStubUser())
                places.push_back(Place::ProfileMenu);
        }
        if (places.empty()) {
            m_elsewhere = "no place to choose a child shows yet";
            GiveUpTheSwitch("on the title page");
            return;
        }
        switch (OneOf(places)) {
        case Place::QuickMenu: SwitchOnTheQuickMenu(); break;
        case Place::ProfileSheet: SwitchOnTheProfileSheet(way); break;
        case Place::ProfileMenu: SwitchOnTheProfileMenu(way); break;
        }
    }

    /// The app goes to the background and comes back, and the list of children comes over the game.
    void SwitchOnTheQuickMenu()
    {
        Platform::HeadlessSession& session = m_run->session;
        session.GetRuntime().SetPaused(true);
        session.StepFrames(2);
        session.GetRuntime().SetPaused(false);
        if (const auto chosen = ChooseAnotherChild("on the quick menu"))
            PlayTheChosenChild(*chosen, "on the quick menu");
    }

    /// The planet leads to the launchpad, where the profile button opens the sheet of the family's children; once
    /// the sheet has slid away, the launchpad's play goes into the game.
    void SwitchOnTheProfileSheet(WayBack& way)
    {
        if (InTheGame() && !OnFromTheTitlePage(way, true)) {
            GiveUpTheSwitch("on the way to the launchpad");
            return;
        }
        CloseTheLaunchpadsDrawer();
        if (!PressWhenItShows("Launchpad", "profile")) {
            GiveUpTheSwitch("on the launchpad");
            return;
        }
        const auto chosen = ChooseAnotherChild("on the profile sheet");
        if (!chosen)
            return;
        PlayTheChosenChild(*chosen, "on the profile sheet");
    }

    /// The cog leads through the parents' gate to the profile menu, which lists the children of a family signed in
    /// with an account of its own.
    void SwitchOnTheProfileMenu(WayBack& way)
    {
        if (!OnFromTheTitlePage(way, false)) {
            GiveUpTheSwitch("on the way to the profile menu");
            return;
        }
        if (const auto chosen = ChooseAnotherChild("on the profile menu"))
            PlayTheChosenChild(*chosen, "on the profile menu");
    }

    /// Presses the button of a child other than the current one on the list that is up, once it shows, and gives
    /// the label of the child chosen; the program must make her the current child. A press on a list that is being
    /// drawn anew may meet a button that has gone, so a press that does not take is made again on the list as it
    /// then stands. A list that goes before the first press was left by a choice made before the walk set out (a
    /// press at random), on the program's way into the game.
    std::optional<std::string> ChooseAnotherChild(std::string_view where)
    {
        std::string label;
        bool pressed = false;
        bool listed = false;
        bool gone = false;
        const auto ready = [&] {
            gone = listed && !pressed && !AListOfChildrenIsUp();
            listed = listed || AListOfChildrenIsUp();
            return gone || (!ASpinnerShows() && !OtherChildrensButtons().empty());
        };
        for (int attempt = 0; attempt < ChoosingAttempts; ++attempt) {
            if (!WalkUntil(ready, StepLimit) || gone) {
                if (gone)
                    m_elsewhere = "the list of children has gone";
                GiveUpTheSwitch(where);
                return std::nullopt;
            }
            const auto chosen = OneOf(OtherChildrensButtons());
            label = chosen.second;
            Press(chosen.first);
            pressed = true;
            const auto taken = [&] {
                const auto current = CurrentChild();
                return current && LabelOf(*current) == label;
            };
            if (WalkUntil(taken, LeavingLimit))
                return label;
            if (m_elsewhere) {
                GiveUpTheSwitch(where);
                return std::nullopt;
            }
        }
        Fail(fmt::format("pressing the button of {} {} does not make her the current child", label, where));
        return std::nullopt;
    }

    /// The child chosen goes into the game, which must then play her, with every star that she was seen with. From
    /// the launchpad its play leads there.
    void PlayTheChosenChild(const std::string& chosen, std::string_view where)
    {
        const auto plays = [&] {
            const auto current = CurrentChild();
            return OnTheTitlePage() && current && PlayingChild() == current->Id() && LabelOf(*current) == chosen &&
                   Stars() >= 0;
        };
        const double began = Now();
        // The profile sheet slides away before the launchpad's play, which it covers, can be pressed.
        if (!PressUntil("ProfileSheet", "close",
                        [] { return !Engine::Scenes().Find(Family::ProfileSheetBehaviour::SceneName); })) {
            GiveUpTheSwitch(fmt::format("on the profile sheet, to close it, chosen {}", where));
            return;
        }
        if (PressUntil("Launchpad", "play", plays)) {
            CheckTheStars();
            ++m_switchesAimed;
            if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
                std::cout << fmt::format("{:.0f} s: {}, chosen {}, plays after {:.0f} s\n", Played(), chosen, where,
                                         Now() - began)
                          << std::flush;
            return;
        }
        // Another child may have become the current one meanwhile, by a deletion or in the family's other app.
        const auto current = CurrentChild();
        if (!m_elsewhere && current && LabelOf(*current) == chosen && InTheGame() && !PlayingChild().empty() &&
            PlayingChild() != current->Id()) {
            Fail(fmt::format("{}, chosen {}, is the current child, and the game plays another", chosen, where));
            return;
        }
        GiveUpTheSwitch(fmt::format("on the way into the game, chosen {}", where));
    }

    /// The planet leads to the launchpad, whose settings, as the islands overview's do, lead through the parents' gate
    /// to the settings page, and there the children's tab offers the wizard that makes a child. Gives whether the
    /// family has a second child, back where the settings were opened from.
    bool MakeASecondChild(WayBack& way)
    {
        if (InTheGame()) {
            if (!TheHostsButtonsShow(way))
                return false;
            if (!m_run->session.FindPicture(Planet)) {
                m_elsewhere = "the planet does not show yet";
                GiveUpTheSwitch("on the way to the wizard");
                return false;
            }
            if (!OnFromTheTitlePage(way, true))
                return false;
        }
        constexpr const char* Page = "SettingsPage";
        // The settings page's back leads where it was opened from: the launchpad or the islands overview.
        const std::string from = Engine::Scenes().Active().Name();
        const auto settings =
            from == Family::SceneNames::IslandsOverview
                ? std::pair{"IslandsOverview",
                            ButtonOn("IslandsOverview", "phoneSettings") ? "phoneSettings" : "tabletSettings"}
                : std::pair{"Launchpad", "settings"};
        CloseTheLaunchpadsDrawer();
        for (const auto& [object, button] : {settings, {Page, "myKidsTab"}, {Page, "addProfile"}})
            if (!PressWhenItShows(object, button)) {
                GiveUpTheSwitch(fmt::format("on the way to the wizard, at the {} of the {}", button, object));
                return false;
            }
        if (!WalkUntil([] { return Engine::Scenes().FindObject("ProfileCreate") != nullptr; }, StepLimit)) {
            GiveUpTheSwitch("on the way to the wizard, while it opens");
            return false;
        }
        // Each app of the family names its children apart from the other's, which has a seed of its own.
        std::string name;
        for (int more = 1; name.empty() || OtherChildNamed(name); ++more)
            name = fmt::format("Kid {} {}", m_seed, m_secondChildren + more);
        m_run->session.StepFrames(2);
        m_run->GoThroughTheWizard(name);
        // A creation that fails tells so in a dialog, and then the wizard goes.
        if (!WalkUntil([] { return !Engine::Scenes().FindObject("ProfileCreate") && Children() > 1; }, StepLimit)) {
            GiveUpTheSwitch("in the wizard");
            return false;
        }
        ++m_secondChildren;
        if (!PressUntil(Page, "back", [&] { return Engine::Scenes().Active().Name() == from; })) {
            GiveUpTheSwitch("on the way back from the settings page");
            return false;
        }
        return true;
    }

    static bool OtherChildNamed(const std::string& name)
    {
        return std::ranges::any_of(FamilyRun::Manager().ProfileManager->All(),
                                   [&](const auto& child) { return child->Nickname() == name; });
    }

    /// A grown-up goes from the title page into a chapter that is open, and wins a few of its levels.
    void PlayAFewLevels()
    {
        Platform::HeadlessSession& session = m_run->session;
        std::vector<std::size_t> open{0};
        for (const auto& bundle :
             Engine::Scenes().Active().Resolve<Algebra::ProgressionManager>().GetProgression().bundles)
            for (const auto& chapter : bundle.chapters)
                if (bundle.name == "AppStore" && chapter.lockState != Algebra::LockState::Locked)
                    open.push_back(static_cast<std::size_t>(chapter.index));
        try {
            Autoplay::PlayThrough grownUp{session};
            grownUp.EnterBundle(Levels::MainBundle);
            grownUp.EnterChapter(OneOf(open), Autoplay::PlayThrough::LevelChoice::FurthestOpen);
            for (int levels = Between(1, 4); levels > 0; --levels) {
                if (!WinTheLevelOnTheScreen())
                    break;
                const Engine::DrawItem* next = session.FindPicture("Images/Buttons/Play");
                if (!next)
                    break;
                session.Tap(next->rect.Center());
            }
        } catch (const std::exception& error) {
            // A dialog of the host over the game, or the map still moving: the grown-up leaves it to the child.
            if (std::getenv("GLIMMERAX_HOST_VERBOSE"))
                std::cout << Where() << ": the grown-up gives up: " << error.what() << '\n';
        }
    }

    bool WinTheLevelOnTheScreen()
    {
        if (!m_winner.WinTheLevelOnTheScreen(m_run->session))
            return false;
        ++m_levelsWon;
        CheckTheStars();
        return true;
    }

    unsigned m_seed;
    std::mt19937 m_random;
    const Levels::Course& m_course;
    /// The share of requests that meet a fault.
    float m_faultShare;
    /// The apps' data folders and the device's, when this process made them.
    std::unique_ptr<std::array<Platform::TemporaryFolder, 3>> m_folders;
    std::filesystem::path m_device;
    std::array<App, 2> m_apps;
    int m_app = 0;
    std::unique_ptr<FamilyRun> m_run;
    /// The second app, while it runs beside this one.
    std::unique_ptr<Beside> m_beside;
    int m_besideStarts = 0;
    int m_besideActions = 0;
    double m_besidePlayed = 0;
    /// In the second app's process: its ways to the first, the first's process, and whether it asked to stop.
    std::optional<MessageFile> m_toTheFirst;
    std::optional<MessageFile> m_fromTheFirst;
    pid_t m_firstApp = 0;
    bool m_stopped = false;
    Hosts::LevelWinner m_winner{m_course};
    /// The parents who made an account in the browser.
    std::vector<std::string> m_parents;
    std::size_t m_browsed = 0;
    std::deque<std::string> m_recent;
    std::optional<double> m_lastSpoiled;
    std::optional<double> m_spinnerSince;
    std::optional<double> m_noWaySince;
    std::optional<double> m_dialogWithoutButtonSince;
    std::optional<double> m_wronglySignedInSince;
    std::optional<double> m_hiddenDialogSince;
    /// What the check of the children shown remembers from one check to the next, for the program that runs.
    struct ChildrenSeen {
        const FamilyRun* run = nullptr;
        double startedAt = 0;
        ChildNames deviceBefore;
        /// The islands overview that is up, the children that the device has held since it came, and whether the
        /// device's list has stayed as it was then.
        const void* overview = nullptr;
        ChildNames sinceTheOverview;
        bool deviceSteady = true;
        /// The last screen that the check compared.
        const void* compared = nullptr;
        std::optional<double> unlikeSince;
    } m_childrenSeen;
    double m_playedBefore = 0;
    double m_nextTold = TellEvery;
    int m_failures = 0;
    int m_actions = 0;
    int m_pressed = 0;
    int m_levelsWon = 0;
    int m_browserOpened = 0;
    int m_browserSignIns = 0;
    int m_restarts = 0;
    int m_switches = 0;
    /// Changes of the child who plays, apart from the switches of app; the switches aimed at another child that
    /// made one, those set out on, those given up, and the second children made on the way.
    int m_childChanges = 0;
    int m_switchesAimed = 0;
    int m_switchesSetOut = 0;
    int m_switchesGivenUp = 0;
    int m_secondChildren = 0;
    /// Why the last step of an aimed switch stopped short, where the program was elsewhere.
    std::optional<std::string> m_elsewhere;
    int m_quits = 0;
    int m_spoiled = 0;
    int m_requests = 0;
    int m_walksBack = 0;
    int m_walksFromAway = 0;
    int m_onToTheLaunchpad = 0;
    int m_onToTheProfileMenu = 0;
    /// Ways on that met a logout or the like and came to another screen of the host.
    int m_onElsewhere = 0;
    /// Ways on given up where the title page left for one of the game's own screens.
    int m_onGivenUp = 0;
};

TEST(FamilyAtPlay, NeverCrashesLosesStarsLeavesAScreenWithoutAWayOnOrShowsASuccessThatFailed)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    if (const auto beside = BesideFolder()) {
        // The second app plays until the first closes it.
        constexpr double ADay = 24 * 3600;
        FamilyAtPlay{*beside, course}.PlayFor(ADay);
        return;
    }
    for (const unsigned seed : Seeds()) {
        FamilyAtPlay family{seed, course};
        family.PlayFor(RunHours() * 3600);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace Hosts
