#pragma once
// A second app of the maker on the same device, running at the same moment as the first: this test program again, in
// a process of its own, since one process holds one program. The two speak through two files of lines in a folder
// of messages, one for each way.

#include "engine/json.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Hosts {

/// Lines that one process appends to a file and another reads as they come.
class MessageFile {
public:
    explicit MessageFile(std::filesystem::path file) : m_file(std::move(file)) {}

    void Append(std::string line) const
    {
        for (auto at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 2))
            line.replace(at, 1, "\\n");
        std::ofstream{m_file, std::ios::app} << line << '\n' << std::flush;
    }

    /// The whole lines that came since the last call.
    std::vector<std::string> ReadNew()
    {
        std::ifstream in{m_file};
        in.seekg(m_read);
        std::vector<std::string> lines;
        std::string line;
        while (in.good()) {
            const auto start = in.tellg();
            if (!std::getline(in, line) || in.eof()) {
                // A line still being written is read next time.
                m_read = start;
                break;
            }
            m_read = in.tellg();
            for (auto at = line.find("\\n"); at != std::string::npos; at = line.find("\\n", at + 1))
                line.replace(at, 2, "\n");
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::filesystem::path m_file;
    std::streamoff m_read = 0;
};

/// The folder of messages that a process runs beside the first app in, when it does: named by
/// GLIMMERAX_FAMILY_BESIDE, which the first app sets for it alone.
inline std::optional<std::filesystem::path> BesideFolder()
{
    const char* folder = std::getenv("GLIMMERAX_FAMILY_BESIDE");
    return folder ? std::optional<std::filesystem::path>{folder} : std::nullopt;
}

/// The first app's side: starts the second in its process, reads what it tells, and stops it.
class AppBeside {
public:
    /// `spec` is what the second app starts from; `filter` picks the test that, in the new process, runs it.
    AppBeside(const std::filesystem::path& folder, const Glimmerax::Engine::Json& spec, const std::string& filter)
        : m_folder(folder), m_toIt(folder / "to-beside"), m_fromIt(folder / "from-beside")
    {
        std::filesystem::create_directories(folder);
        std::ofstream{folder / "spec.json"} << spec.dump();
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string filterArgument = "--gtest_filter=" + filter;
        const std::string besideVariable = "GLIMMERAX_FAMILY_BESIDE=" + folder.string();
        std::vector<char*> environment;
        for (char** variable = environ; *variable; ++variable)
            if (!std::string_view{*variable}.starts_with("GLIMMERAX_FAMILY_BESIDE=") &&
                !std::string_view{*variable}.starts_with("GTEST_OUTPUT="))
                environment.push_back(*variable);
        environment.push_back(const_cast<char*>(besideVariable.c_str()));
        environment.push_back(nullptr);
        std::vector<char*> arguments{const_cast<char*>(self.c_str()), const_cast<char*>(filterArgument.c_str()),
                                     nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = (folder / "output").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int failed =
            posix_spawn(&m_process, self.c_str(), &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            m_process = 0;
    }

    AppBeside(const AppBeside&) = delete;
    AppBeside& operator=(const AppBeside&) = delete;

    ~AppBeside()
    {
        if (Running()) {
            Stop(std::chrono::seconds{30});
            // It did not stop when asked: this run started it, and ends it.
            if (Running()) {
                ::kill(m_process, SIGKILL);
                ::waitpid(m_process, nullptr, 0);
            }
        }
    }

    bool Started() const { return m_process != 0; }

    bool Running()
    {
        if (!m_process || m_status)
            return false;
        int status = 0;
        if (::waitpid(m_process, &status, WNOHANG) == m_process)
            m_status = status;
        return !m_status;
    }

    /// Asks it to stop as a person closes an app, and waits for it to end.
    void Stop(std::chrono::seconds wait)
    {
        Tell("stop");
        const auto until = std::chrono::steady_clock::now() + wait;
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }

    /// Whether it ended as a test that passed; it reports its findings as it meets them.
    bool EndedWell() const { return m_status && WIFEXITED(*m_status) && WEXITSTATUS(*m_status) == 0; }

    /// The last lines of its output, for a failure's message.
    std::string OutputTail(std::size_t lines) const
    {
        std::ifstream in{m_folder / "output"};
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        std::string tail;
        for (auto line = all.size() > lines ? all.end() - static_cast<std::ptrdiff_t>(lines) : all.begin();
             line != all.end(); ++line)
            tail += "\n    " + *line;
        return tail;
    }

    void Tell(const std::string& line) const { m_toIt.Append(line); }
    std::vector<std::string> Heard() { return m_fromIt.ReadNew(); }

private:
    std::filesystem::path m_folder;
    MessageFile m_toIt;
    MessageFile m_fromIt;
    pid_t m_process = 0;
    std::optional<int> m_status;
};

} // namespace Hosts
