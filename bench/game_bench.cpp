#include "app/program.h"
#include "autoplay/autoplayer.h"
#include "equations/cards.h"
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
        // Counted in steps, so that the benchmark's own memory does not grow.
        Scene& scene = m_scenes[Engine::Scenes().Active().Name()];
        ++scene.framesByCost[static_cast<int>(std::ceil(cost.count() * StepsPerMillisecond))];
        ++scene.frames;
    }

    void Print() const
    {
        fmt::print("{:<16}{:>8}{:>10}{:>10}{:>10}   (ms)\n", "scene", "frames", "median", "99th", "longest");
        for (const auto& [name, scene] : m_scenes) {
            fmt::print("{:<16}{:>8}{:>10.1f}{:>10.1f}{:>10.1f}\n", name, scene.frames, scene.Percentile(50),
                       scene.Percentile(99), scene.Percentile(100));
        }
    }

private:
    static constexpr double StepsPerMillisecond = 10;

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
    };

    std::map<std::string, Scene> m_scenes;
};

/// Each kind of screen from a cold start, left to itself.
void EachScreenPainted(benchmark::State& state)
{
    FrameCosts costs;
    for ([[maybe_unused]] auto once : state) {
        for (const char* scene :
             {"Intro", "ScOption", "ScAbout", "ScMenuChap", "ScMenuLevel1", "RuziVeze", "ScVictory1", "ScVictory5"}) {
            HeadlessSession session{{.audience = Platform::QtDisplay::Audience::Player}};
            const auto counting = session.frameTook.Subscribe([&](Milliseconds cost) { costs.Add(cost); });
            App::StartProgram(scene);
            session.RunFor(16);
        }
    }
    costs.Print();
}
BENCHMARK(EachScreenPainted)->Iterations(1)->Unit(benchmark::kSecond);

/// The course, and then 200 further levels, with every frame painted in the window.
void WholeGamePainted(benchmark::State& state)
{
    HeadlessSession session{{.audience = Platform::QtDisplay::Audience::Player}};
    FrameCosts costs;
    const auto counting = session.frameTook.Subscribe([&](Milliseconds cost) {
        costs.Add(cost);
        session.log.clear();
        session.audio.effects.clear();
    });
    App::StartProgram();
    PlayThrough player{session};

    for ([[maybe_unused]] auto once : state) {
        player.AwaitScene("Intro");
        session.RunFor(10);
        player.PlayBundle(TheCourse(), Levels::MainBundle);
        state.counters["peak_MiB_course"] = Memory("VmHWM:");
        state.counters["MiB_after_100"] = Memory("VmRSS:");
        player.PlayBundle(TheCourse(), Levels::PracticeBundle);
        state.counters["MiB_after_200"] = Memory("VmRSS:");
        player.PlayBundle(TheCourse(), Levels::MainBundle);
        state.counters["MiB_after_300"] = Memory("VmRSS:");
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

} // namespace
} // namespace Glimmerax

int main(int argc, char** argv)
{
    Glimmerax::Platform::ConnectToDesktop();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
