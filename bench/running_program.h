#pragma once

#include "platform/headless/headless_session.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace Glimmerax::Bench {

/// A program started as a family starts it, in a window of the display that the benchmarks run on, with a home and a
/// data folder of its own.
class RunningProgram {
public:
    /// The game, with these options, on a home that `prepare` may first fill as earlier runs would have.
    explicit RunningProgram(std::vector<std::string> options,
                            const std::function<void(const std::filesystem::path& home)>& prepare = {})
    {
        if (prepare)
            prepare(m_home.Path());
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

    /// A tap of the mouse at that point of the window, in its pixels.
    void Tap(int x, int y) const { OnTheWindow(fmt::format("mousemove --window %1 {} {} click 1", x, y), "tapped"); }

    /// A card carried with the mouse from the first point of the window to the second, and dropped there. The press
    /// becomes a drag only once the pointer has moved on from it, and the card follows it frame by frame.
    void Drag(int x, int y, int toX, int toY) const
    {
        constexpr int Steps = 8;
        std::string way;
        for (int step = 1; step <= Steps; ++step)
            way += fmt::format(" sleep 0.05 mousemove --window %1 {} {}", x + (toX - x) * step / Steps,
                               y + (toY - y) * step / Steps);
        OnTheWindow(fmt::format("mousemove --window %1 {} {} mousedown 1{} sleep 0.2 mouseup 1", x, y, way),
                    "dragged over");
    }

    /// Keys typed into the window, as a person types them.
    void Type(const std::string& text) const { OnTheWindow(fmt::format("type --window %1 '{}'", text), "typed into"); }

    /// How many lines of the program's own log hold `words`; none while it has written no log.
    long LogLines(std::string_view words) const
    {
        std::ifstream log{m_home.Path() / "data" / "debugger.log"};
        long count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(words) != std::string::npos ? 1 : 0;
        return count;
    }

    /// Waits until more lines of the log than `before` hold `words`, for `most` at the longest; whether they came.
    bool AwaitLog(std::string_view words, long before, std::chrono::seconds most) const
    {
        const auto until = std::chrono::steady_clock::now() + most;
        while (LogLines(words) <= before) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds{100});
        }
        return true;
    }

    /// As a window manager minimises it: the window is unmapped.
    void Minimise()
    {
        const std::string search =
            fmt::format("xdotool search --sync --onlyvisible --pid {} . 2>/dev/null | head -n 1", m_process);
        if (FILE* found = ::popen(search.c_str(), "r")) {
            std::array<char, 32> line{};
            if (std::fgets(line.data(), line.size(), found))
                m_window = std::string{line.data()};
            ::pclose(found);
        }
        std::erase(m_window, '\n');
        const std::string command = fmt::format("xdotool windowunmap --sync {} >/dev/null 2>&1", m_window);
        if (m_window.empty() || std::system(command.c_str()) != 0)
            throw std::runtime_error{"The window could not be minimised"};
    }

    /// Brought back after `Minimise`: the same window is mapped again.
    void Restore() const
    {
        const std::string command = fmt::format("xdotool windowmap --sync {} >/dev/null 2>&1", m_window);
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error{"The window could not be brought back"};
    }

private:
    /// Runs xdotool's `actions` on the program's window once it shows; when they fail, it "could not be" `failure`.
    void OnTheWindow(const std::string& actions, std::string_view failure) const
    {
        const std::string command =
            fmt::format("xdotool search --sync --onlyvisible --pid {} . {} >/dev/null 2>&1", m_process, actions);
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error{fmt::format("The window could not be {}", failure)};
    }

    void Spawn(std::vector<std::string>& arguments)
    {
        std::vector<char*> pointers;
        pointers.reserve(arguments.size() + 1);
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
        variables.reserve(environment.size() + 1);
        for (std::string& variable : environment)
            variables.push_back(variable.data());
        variables.push_back(nullptr);

        if (posix_spawnp(&m_process, pointers[0], nullptr, nullptr, pointers.data(), variables.data()) != 0)
            throw std::runtime_error{fmt::format("{} could not be started", arguments[0])};
    }

    Platform::TemporaryFolder m_home;
    pid_t m_process = 0;
    // The window that `Minimise` put aside.
    std::string m_window;
};

/// The display that the benchmarks run on as it shows, into the folder that GLIMMERAX_BENCH_SHOTS names, if any: the
/// run's first is shot-1.png, and the row's counter `shot` gives its number.
inline void TakeScreenshot(benchmark::State& state)
{
    const char* folder = std::getenv("GLIMMERAX_BENCH_SHOTS");
    if (!folder || !*folder)
        return;
    static int taken = 0;
    const auto file = std::filesystem::path{folder} / fmt::format("shot-{}.png", ++taken);
    const std::string command = fmt::format("import -window root '{}' >/dev/null 2>&1", file.string());
    if (std::system(command.c_str()) == 0)
        state.counters["shot"] = taken;
}

/// The share of one core that a program takes while nobody touches it, after it has settled.
inline void MeasureAtRest(benchmark::State& state, const std::function<std::unique_ptr<RunningProgram>()>& start,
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
        TakeScreenshot(state);
    }
}

} // namespace Glimmerax::Bench
