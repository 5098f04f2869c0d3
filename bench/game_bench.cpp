#include "app/program.h"
#include "autoplay/autoplayer.h"
#include "engine/application.h"
#include "engine/screen.h"
#include "equations/cards.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "foundation/scenes/scene_context_loader.h"
#include "game/play/play_controller.h"
#include "levels/commands.h"
#include "platform/desktop.h"
#include "platform/system/sdl_audio.h"
#include "replay/replay.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace Glimmerax {
namespace {

using Autoplay::PlayThrough;
using Platform::HeadlessSession;
using Milliseconds = std::chrono::duration<double, std::milli>;

const Levels::Course& TheCourse()
{
    static const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    return course;
}

/// A figure of /proc/self/status, such as "VmHWM:", in MiB.
double Memory(std::string_view name)
{
    std::ifstream status{"/proc/self/status"};
    double kibibytes = 0;
    for (std::string word; status >> word && word != name;) {
    }
    status >> kibibytes;
    return kibibytes / 1024;
}

/// What the program holds of what it has allocated, in MiB: unlike the resident memory, not what the allocator keeps.
double HeapInUse()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

/// The level whose first line and deck make the longest draw list.
const Levels::CourseEntry& BusiestLevel()
{
    const auto itemsDrawn = [](const Levels::CourseEntry& entry) {
        HeadlessSession session;
        Autoplay::StartInLevel(session, entry);
        session.RunFor(3);
        return session.Drawn().size();
    };
    std::vector<std::size_t> counts;
    std::ranges::transform(TheCourse().entries, std::back_inserter(counts), itemsDrawn);
    return TheCourse().entries.at(std::ranges::max_element(counts) - counts.begin());
}

void LogicAndDrawListMidDrag(benchmark::State& state)
{
    static const Levels::CourseEntry& entry = BusiestLevel();
    HeadlessSession session;
    Autoplay::StartInLevel(session, entry);
    Algebra::LevelController& level = PlayThrough::Play().Level();
    Autoplay::Autoplayer player{level, [&] { session.Step(); }};
    player.Settle();
    player.PickUp(level.GetDeck().Get(0));

    // Back and forth over both sides, so that targets catch the card and let it go.
    float phase = 0;
    for ([[maybe_unused]] auto frame : state)
        player.GetFinger().DragTo({512 + 450 * std::sin(phase += 0.05f), 300});

    const auto held = [&] { return level.GetRuleManager().dragCard->GetVisibleCardRect().Center(); };
    player.GetFinger().DragTo({300, 650});
    session.RunFor(1);
    const Engine::Vector2 before = held();
    player.GetFinger().DragTo({400, 650});
    state.counters["pixels_behind_after_one_frame"] = std::abs(held().x - before.x - 100);
    state.counters["items"] = static_cast<double>(session.Drawn().size());
    state.SetLabel(entry.name);
}
BENCHMARK(LogicAndDrawListMidDrag)->Unit(benchmark::kMillisecond);

/// What frames cost in each scene, painting included.
class FrameCosts {
public:
    void Add(Milliseconds cost)
    {
        // The time spent on the frame itself, by the main thread and by all, whatever else the machine was doing.
        const Milliseconds mainThread = CpuTime(CLOCK_THREAD_CPUTIME_ID) - m_mainThreadTime;
        const Milliseconds allThreads = CpuTime(CLOCK_PROCESS_CPUTIME_ID) - m_allThreadsTime;
        m_mainThreadTime += mainThread;
        m_allThreadsTime += allThreads;
        const std::string& name = Engine::Scenes().Active().Name();
        if (name != m_lastScene) {
            m_lastScene = name;
            m_frameInScene = 0;
        }
        ++m_frameInScene;
        if (cost > LongFrame && m_longFrames.size() < MostLongFramesTold)
            m_longFrames.push_back({name, m_frameInScene, cost, mainThread, allThreads});

        // Counted in steps, so that the benchmark's own memory does not grow.
        Scene& scene = m_scenes[name];
        ++scene.framesByCost[static_cast<int>(std::ceil(cost.count() * StepsPerMillisecond))];
        ++scene.frames;
    }

    /// A while in which the window went on showing an earlier list, for the pictures of the scene of the last frame.
    void AddHold(Milliseconds length)
    {
        Milliseconds& longest = m_scenes[m_lastScene].longestHold;
        longest = std::max(longest, length);
    }

    void Print() const
    {
        fmt::print("{:<16}{:>8}{:>10}{:>10}{:>10}{:>10}   (ms)\n", "scene", "frames", "median", "99th", "longest",
                   "held");
        for (const auto& [name, scene] : m_scenes) {
            fmt::print("{:<16}{:>8}{:>10.1f}{:>10.1f}{:>10.1f}{:>10.1f}\n", name, scene.frames, scene.Percentile(50),
                       scene.Percentile(99), scene.Percentile(100), scene.longestHold.count());
        }
        for (const Long& frame : m_longFrames) {
            fmt::print("over {} ms: frame {} of {}, {:.1f} ms; CPU {:.1f} ms on the main thread, {:.1f} ms on all\n",
                       LongFrame.count(), frame.number, frame.scene, frame.cost.count(), frame.mainThread.count(),
                       frame.allThreads.count());
        }
    }

private:
    static constexpr double StepsPerMillisecond = 10;
    static constexpr Milliseconds LongFrame{50};
    static constexpr std::size_t MostLongFramesTold = 40;

    static Milliseconds CpuTime(clockid_t clock)
    {
        timespec now{};
        ::clock_gettime(clock, &now);
        return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
    }

    struct Long {
        std::string scene;
        long number;
        Milliseconds cost;
        Milliseconds mainThread;
        Milliseconds allThreads;
    };

    struct Scene {
        double Percentile(long percent) const
        {
            long counted = 0;
            const auto reached = std::ranges::find_if(
                framesByCost, [&](const auto& entry) { return (counted += entry.second) * 100 >= frames * percent; });
            return reached->first / StepsPerMillisecond;
        }

        std::map<int, long> framesByCost;
        long frames = 0;
        Milliseconds longestHold{};
    };

    std::map<std::string, Scene> m_scenes;
    std::vector<Long> m_longFrames;
    std::string m_lastScene;
    long m_frameInScene = 0;
    Milliseconds m_mainThreadTime = CpuTime(CLOCK_THREAD_CPUTIME_ID);
    Milliseconds m_allThreadsTime = CpuTime(CLOCK_PROCESS_CPUTIME_ID);
};

/// Every frame painted in the window, and the saves written in the background, as the program does.
Platform::HeadlessSettings Painted()
{
    return {.audience = Platform::QtDisplay::Audience::Player, .writing = Engine::FileWriter::Running::InBackground};
}

/// Each kind of screen from a cold start, left to itself.
void EachScreenPainted(benchmark::State& state)
{
    FrameCosts costs;
    for ([[maybe_unused]] auto once : state) {
        for (const char* scene :
             {"Intro", "ScOption", "ScAbout", "ScMenuChap", "ScMenuLevel1", "RuziVeze", "ScVictory1", "ScVictory5"}) {
            HeadlessSession session{Painted()};
            const auto counting = session.frameTook.Subscribe([&](Milliseconds cost) { costs.Add(cost); });
            const auto holding = session.holdEnded.Subscribe([&](Milliseconds length) { costs.AddHold(length); });
            App::StartProgram(scene);
            session.RunFor(16);
        }
    }
    costs.Print();
}
BENCHMARK(EachScreenPainted)->Iterations(1)->Unit(benchmark::kSecond);

/// The family host's launchpad with its reel dragged one app further each second and back, its apps hub with the
/// carousel dragged likewise, and its video from start to end: each painted, as a phone's size shows them.
void FamilyScreensPainted(benchmark::State& state)
{
    FrameCosts costs;
    for ([[maybe_unused]] auto once : state) {
        Platform::HeadlessSettings settings = Painted();
        settings.display = {.size = {1080, 2340}, .dpi = 450};
        HeadlessSession session{settings};
        App::StartProgram({}, {}, App::CommandLine::Host::Family);
        const auto arrive = [&](const char* scene) {
            if (!session.RunUntil([&] { return Engine::Scenes().Active().Name() == scene; }, 30))
                throw std::runtime_error{std::string{"The family host did not come to "} + scene};
            session.RunFor(1);
        };
        const auto open = [&](const char* scene) {
            (void)Engine::Application::Services().Resolve<SceneContexts::ISceneContextLoader>().LoadSceneAsync(
                scene, Engine::LoadSceneMode::Single, SceneContexts::SceneContextRelationship::None);
            arrive(scene);
        };
        arrive(Family::SceneNames::OnboardingProfile);
        auto& manager = *Family::BrimloFamilyManager::Instance;
        manager.ProfileManager->SetCurrent(session.Await(manager.ProfileManager->SynchronizedCreate("Ann")));

        const auto counting = session.frameTook.Subscribe([&](Milliseconds cost) { costs.Add(cost); });
        const auto holding = session.holdEnded.Subscribe([&](Milliseconds length) { costs.AddHold(length); });
        const auto dragBackAndForth = [&] {
            const Engine::Vector2 size = Engine::Screen::Size();
            for (int drag = 0; drag < 10; ++drag) {
                const float from = size.x * (drag % 2 == 0 ? 0.8f : 0.2f);
                session.Drag({from, size.y / 2}, {size.x - from, size.y / 2}, 20);
                session.RunFor(1);
            }
        };
        manager.GoToLaunchpadMenu(false);
        arrive(Family::SceneNames::Launchpad);
        dragBackAndForth();
        open(Family::SceneNames::AppsHub);
        dragBackAndForth();
        open(Family::SceneNames::Video);
        // In real time, as the player decodes.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{6};
             std::chrono::steady_clock::now() < until && Engine::Scenes().Active().Name() == Family::SceneNames::Video;)
            session.Step();
    }
    costs.Print();
}
BENCHMARK(FamilyScreensPainted)->Iterations(1)->Unit(benchmark::kSecond);

/// One frame of the title page, painted, once it has run for a while. Apart from the frame it does nothing, so that
/// `valgrind --tool=callgrind --toggle-collect='*PaintedFrame*'` counts what the frames cost.
[[gnu::noinline]] void PaintedFrame(HeadlessSession& session)
{
    session.Step();
}

void TitlePageFrames(benchmark::State& state)
{
    HeadlessSession session{Painted()};
    App::StartProgram();
    session.RunFor(5);
    for ([[maybe_unused]] auto frame : state)
        PaintedFrame(session);
}
// Ten seconds of frames: the rays' slowest repeat is a few seconds long.
BENCHMARK(TitlePageFrames)->Iterations(600)->Unit(benchmark::kMillisecond);

/// From the call that starts the program to its first scene on the screen with its pictures: the first frame painted
/// in that scene, or, when the window held that frame back while its pictures were painted, the moment it showed it.
/// The title page standing alone, or the login scene of the account host in its offline mode; and what the resident
/// memory has grown by once the scene has shown for two seconds. Run each on its own, so that neither finds the
/// other's pictures and fonts already loaded.
void StartToFirstPicture(benchmark::State& state, App::CommandLine::Host host, const std::string& scene)
{
    using Clock = std::chrono::steady_clock;
    for ([[maybe_unused]] auto once : state) {
        HeadlessSession session{Painted()};
        const double before = Memory("VmRSS:");
        std::optional<Clock::time_point> painted;
        std::optional<Clock::time_point> pictured;
        const auto frames = session.frameTook.Subscribe([&](Milliseconds) {
            if (!painted && !Engine::Scenes().Loaded().empty() && Engine::Scenes().Active().Name() == scene)
                painted = Clock::now();
        });
        const auto holds = session.holdEnded.Subscribe([&](Milliseconds) {
            if (painted && !pictured)
                pictured = Clock::now();
        });
        const auto start = Clock::now();
        App::StartProgram({}, {}, host, host == App::CommandLine::Host::Account ? "offline" : "");
        while (!painted)
            session.Step();
        // A hold, if there is one, ends within a few frames.
        for (int frame = 0; frame < 30 && !pictured; ++frame)
            session.Step();
        state.SetIterationTime(std::chrono::duration<double>{pictured.value_or(*painted) - start}.count());
        state.counters["first_frame_ms"] = std::chrono::duration<double, std::milli>{*painted - start}.count();
        session.RunFor(2);
        state.counters["MiB_added"] = Memory("VmRSS:") - before;
    }
}
BENCHMARK_CAPTURE(StartToFirstPicture, TitlePage, App::CommandLine::Host::Standalone, "Intro")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToFirstPicture, AccountLogin, App::CommandLine::Host::Account, "ScLoginAccess")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// The course, and then 200 further levels, with every frame painted in the window.
void WholeGamePainted(benchmark::State& state)
{
    HeadlessSession session{Painted()};
    FrameCosts costs;
    const auto counting = session.frameTook.Subscribe([&](Milliseconds cost) {
        costs.Add(cost);
        session.log.clear();
        session.audio.effects.clear();
    });
    const auto holding = session.holdEnded.Subscribe([&](Milliseconds length) { costs.AddHold(length); });
    App::StartProgram();
    PlayThrough player{session};

    for ([[maybe_unused]] auto once : state) {
        player.AwaitScene("Intro");
        session.RunFor(10);
        player.PlayBundle(TheCourse(), Levels::MainBundle);
        state.counters["peak_MiB_course"] = Memory("VmHWM:");
        state.counters["MiB_after_100"] = Memory("VmRSS:");
        state.counters["heap_MiB_after_100"] = HeapInUse();
        player.PlayBundle(TheCourse(), Levels::PracticeBundle);
        state.counters["MiB_after_200"] = Memory("VmRSS:");
        state.counters["heap_MiB_after_200"] = HeapInUse();
        player.PlayBundle(TheCourse(), Levels::MainBundle);
        state.counters["MiB_after_300"] = Memory("VmRSS:");
        state.counters["heap_MiB_after_300"] = HeapInUse();
        state.counters["peak_MiB"] = Memory("VmHWM:");
    }
    costs.Print();
}
BENCHMARK(WholeGamePainted)->Iterations(1)->Unit(benchmark::kSecond);

/// An effect is decoded in the frame in which it is first played; the frames above play no sound.
void FirstPlayOfLongestEffect(benchmark::State& state)
{
    const HeadlessSession session;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for ([[maybe_unused]] auto once : state) {
        Platform::SdlAudio audio;
        audio.PlayEffect(*Engine::Resources::LoadSound("Sons/click_sound"), 0);
        const auto start = std::chrono::steady_clock::now();
        audio.PlayEffect(*Engine::Resources::LoadSound("Sons/win_game_clap"), 0);
        state.SetIterationTime(std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count());
    }
}
BENCHMARK(FirstPlayOfLongestEffect)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A program started as a family starts it, in a window of the display that the benchmarks run on, with a home and a
/// data folder of its own.
class RunningProgram {
public:
    /// The game, with these options; without `tutorials`, as a family that has turned them off in the options.
    explicit RunningProgram(std::vector<std::string> options, bool tutorials = true)
    {
        if (!tutorials) {
            std::filesystem::create_directories(m_home.Path() / "data");
            std::ofstream{m_home.Path() / "data" / "app.json"}
                << R"({"dataKeys":["AppStatus"],"dataValues":[{"$type":"AppStatus","showTutorials":false}]})";
        }
        options.insert(options.begin(), {GLIMMERAX_PROGRAM, "--data-dir", m_home.Path().string()});
        Spawn(options);
    }
    /// Another program, found on the path.
    RunningProgram(std::string program, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), std::move(program));
        Spawn(arguments);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    ~RunningProgram()
    {
        ::kill(m_process, SIGTERM);
        ::waitpid(m_process, nullptr, 0);
    }

    /// What it has spent so far, on all of its threads.
    std::chrono::duration<double> CpuTime() const
    {
        std::ifstream stat{fmt::format("/proc/{}/stat", m_process)};
        std::string line;
        std::getline(stat, line);
        // The fields after the name, which may hold spaces, start with the state; the CPU times are the 12th and 13th.
        std::istringstream fields{line.substr(line.rfind(')') + 2)};
        std::string field;
        for (int skipped = 0; skipped < 11; ++skipped)
            fields >> field;
        double userTicks = 0;
        double systemTicks = 0;
        fields >> userTicks >> systemTicks;
        return std::chrono::duration<double>{(userTicks + systemTicks) / static_cast<double>(::sysconf(_SC_CLK_TCK))};
    }

    /// As a window manager minimises it: the window is unmapped.
    void Minimise() const
    {
        const std::string command =
            fmt::format("xdotool search --sync --onlyvisible --pid {} . windowunmap --sync >/dev/null 2>&1", m_process);
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error{"The window could not be minimised"};
    }

private:
    void Spawn(std::vector<std::string>& arguments)
    {
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);

        // Settings that a program writes stay in its own home, and no sound device is needed.
        std::vector<std::string> environment{"HOME=" + m_home.Path().string(), "SDL_AUDIODRIVER=dummy"};
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text{*variable};
            if (!text.starts_with("HOME=") && !text.starts_with("SDL_AUDIODRIVER=") && !text.starts_with("XDG_"))
                environment.emplace_back(text);
        }
        std::vector<char*> variables;
        for (std::string& variable : environment)
            variables.push_back(variable.data());
        variables.push_back(nullptr);

        if (posix_spawnp(&m_process, pointers[0], nullptr, nullptr, pointers.data(), variables.data()) != 0)
            throw std::runtime_error{fmt::format("{} could not be started", arguments[0])};
    }

    Platform::TemporaryFolder m_home;
    pid_t m_process = 0;
};

/// The share of one core that a program takes while nobody touches it, after it has settled.
void MeasureAtRest(benchmark::State& state, const std::function<std::unique_ptr<RunningProgram>()>& start,
                   bool minimised)
{
    using namespace std::chrono_literals;
    for ([[maybe_unused]] auto once : state) {
        const auto program = start();
        std::this_thread::sleep_for(5s);
        if (minimised) {
            program->Minimise();
            std::this_thread::sleep_for(1s);
        }
        const auto before = program->CpuTime();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(10s);
        state.counters["percent_of_a_core"] =
            100 * (program->CpuTime() - before) / (std::chrono::steady_clock::now() - start);
    }
}

void CpuAtRest(benchmark::State& state, std::vector<std::string> options, bool minimised, bool tutorials = true)
{
    MeasureAtRest(state, [&] { return std::make_unique<RunningProgram>(options, tutorials); }, minimised);
}
BENCHMARK_CAPTURE(CpuAtRest, TitlePage, {}, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, StillMenu, {"--scene", "ScMenuChap"}, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, LevelMenu, {"--scene", "ScMenuLevel1"}, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, BoardAtRest, {"--scene", "RuziVeze"}, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, BoardWithoutTutorial, {"--scene", "RuziVeze"}, false, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, Options, {"--scene", "ScOption"}, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, About, {"--scene", "ScAbout"}, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, FirstVictory, {"--scene", "ScVictory1"}, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, LastVictory, {"--scene", "ScVictory5"}, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(CpuAtRest, Minimised, {}, true)->Iterations(1)->Unit(benchmark::kSecond);

/// The first screens of two other children's programs, measured alongside on the same display.
void YardstickAtRest(benchmark::State& state, std::string program, std::vector<std::string> arguments)
{
    if (::access(program.c_str(), X_OK) != 0) {
        state.SkipWithError(fmt::format("{} is not installed", program).c_str());
        return;
    }
    MeasureAtRest(state, [&] { return std::make_unique<RunningProgram>(program, arguments); }, false);
}
BENCHMARK_CAPTURE(YardstickAtRest, Tuxmath, "/usr/games/tuxmath", {})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(YardstickAtRest, GcomprisQt, "/usr/games/gcompris-qt", {"--software-renderer"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace Glimmerax

int main(int argc, char** argv)
{
    Glimmerax::Platform::ConnectToDesktop();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
