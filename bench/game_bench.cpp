#include "app/program.h"
#include "autoplay/autoplayer.h"
#include "bench/measures.h"
#include "bench/running_program.h"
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

#include <fstream>

namespace Glimmerax {
namespace {

using Autoplay::PlayThrough;
using namespace Bench;
using Platform::HeadlessSession;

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
/// The title page standing alone, the login scene of the account host in its offline mode, or the family host's splash;
/// and what the resident memory has grown by once the scene has shown for two seconds. Run each on its own, so that
/// neither finds the other's pictures and fonts already loaded.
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
BENCHMARK_CAPTURE(StartToFirstPicture, FamilySplash, App::CommandLine::Host::Family, "BrimloFamilyIntro")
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
        // The span of the hosts' figure: the title page that the last victory brings, for the five seconds in which a
        // host's sign-out settles. The page keeps its swirl's turns in its first seconds.
        session.RunFor(5);
        state.counters["peak_MiB_course_settled"] = Memory("VmHWM:");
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

/// The home of a family that has turned the tutorials off in the options.
void WithoutTutorials(const std::filesystem::path& home)
{
    std::filesystem::create_directories(home / "data");
    std::ofstream{home / "data" / "app.json"}
        << R"({"dataKeys":["AppStatus"],"dataValues":[{"$type":"AppStatus","showTutorials":false}]})";
}

void CpuAtRest(benchmark::State& state, std::vector<std::string> options, bool minimised, bool tutorials = true)
{
    MeasureAtRest(
        state, [&] { return std::make_unique<RunningProgram>(options, tutorials ? nullptr : WithoutTutorials); },
        minimised);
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
