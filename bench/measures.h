#pragma once

#include "bench/process_memory.h"
#include "engine/scenes/scene_manager.h"
#include "levels/course/course.h"
#include "platform/headless/headless_session.h"

#include <fmt/format.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

/// What the benchmarks read of the program as it runs: its memory and the cost of its frames.
namespace Glimmerax::Bench {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// The levels of both bundles, read once.
inline const Levels::Course& TheCourse()
{
    static const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    return course;
}

/// What has been spent so far by the main thread (`CLOCK_THREAD_CPUTIME_ID`) or by all (`CLOCK_PROCESS_CPUTIME_ID`).
inline Milliseconds CpuTime(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

/// What the program holds of what it has allocated, in MiB: unlike the resident memory, not what the allocator keeps.
inline double HeapInUse()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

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
        const std::string& name = m_showing.empty() ? Engine::Scenes().Active().Name() : m_showing;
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
        if (cost > scene.longest) {
            scene.longest = cost;
            scene.longestMainThread = mainThread;
        }
        scene.mostMainThread = std::max(scene.mostMainThread, mainThread);
        scene.framesOverOneSixtieth += cost > OneSixtieth ? 1 : 0;
        if (m_frameInScene > 1)
            scene.longestAfterFirst = std::max(scene.longestAfterFirst, cost);
    }

    /// What the threads spent until now counts for no frame, such as a session run unpainted before the one counted.
    void ForgetSpent()
    {
        m_mainThreadTime = CpuTime(CLOCK_THREAD_CPUTIME_ID);
        m_allThreadsTime = CpuTime(CLOCK_PROCESS_CPUTIME_ID);
    }

    /// From now on the frames count for what is named, a screen within a scene or a flow across scenes, until an
    /// empty name gives them back to each frame's scene.
    void Showing(std::string name) { m_showing = std::move(name); }

    /// A while in which the window went on showing an earlier list, for the pictures of the scene of the last frame.
    void AddHold(Milliseconds length)
    {
        Milliseconds& longest = m_scenes[m_lastScene].longestHold;
        longest = std::max(longest, length);
    }

    void Print() const
    {
        fmt::print("{:<36}{:>8}{:>10}{:>10}{:>10}{:>10}{:>10}{:>10}{:>10}{:>10}   (ms)\n", "scene", "frames", "median",
                   "99th", "longest", "its CPU", "most CPU", "but 1st", "> 1/60 s", "held");
        for (const auto& [name, scene] : m_scenes) {
            fmt::print("{:<36}{:>8}{:>10.1f}{:>10.1f}{:>10.1f}{:>10.1f}{:>10.1f}{:>10.1f}{:>10}{:>10.1f}\n", name,
                       scene.frames, scene.Percentile(50), scene.Percentile(99), scene.Percentile(100),
                       scene.longestMainThread.count(), scene.mostMainThread.count(), scene.longestAfterFirst.count(),
                       scene.framesOverOneSixtieth, scene.longestHold.count());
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
    static constexpr Milliseconds OneSixtieth{1000.0 / 60};
    static constexpr std::size_t MostLongFramesTold = 40;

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
        long framesOverOneSixtieth = 0;
        /// The longest frame, and what the main thread spent in it ("its CPU" in the table).
        Milliseconds longest{};
        Milliseconds longestMainThread{};
        /// The most that the main thread spent since the frame before, in any frame ("most CPU"): it holds what the
        /// thread did between the frames too, which a frame's own length leaves out.
        Milliseconds mostMainThread{};
        /// The first frame of a scene also loads it.
        Milliseconds longestAfterFirst{};
        Milliseconds longestHold{};
    };

    std::map<std::string, Scene> m_scenes;
    std::vector<Long> m_longFrames;
    std::string m_showing;
    std::string m_lastScene;
    long m_frameInScene = 0;
    Milliseconds m_mainThreadTime = CpuTime(CLOCK_THREAD_CPUTIME_ID);
    Milliseconds m_allThreadsTime = CpuTime(CLOCK_PROCESS_CPUTIME_ID);
};

/// Every frame painted in the window, and the saves written in the background, as the program does.
inline Platform::HeadlessSettings Painted()
{
    return {.audience = Platform::QtDisplay::Audience::Player, .writing = Engine::FileWriter::Running::InBackground};
}

} // namespace Glimmerax::Bench
