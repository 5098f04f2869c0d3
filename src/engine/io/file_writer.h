#pragma once

#include "engine/io/files.h"
#include "engine/tasks/task.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace Glimmerax::Engine {

/// Replaces files away from the main thread, so that no frame waits for the disk. Each file is replaced as by
/// `ReplaceFile`, wholly or not at all. The saves of one file are written in the order in which they came, and one that
/// still waits gives way to a newer one of the same file: only the latest bytes are written. It is used from the main
/// thread, and what it writes goes to the file system that it is given, and only there.
class FileWriter {
public:
    enum class Running {
        /// On a thread of its own.
        InBackground,
        /// On the main thread, when something waits for it. Tests use it, so that they go the same way each time.
        WhenWaitedFor,
    };

    FileWriter(IFileSystem& files, Running running);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    /// Writes what is still waiting before it returns.
    ~FileWriter();

    /// Ends in the main thread, at the first `DeliverResults` after the file has been replaced, or fails with why it
    /// could not be. A save that gave way to a newer one ends with that one.
    Task<> Replace(const std::filesystem::path& file, std::string bytes);
    /// Returns when no save that waits or is being written touches the path: its file, its draft or a folder that
    /// holds it.
    void Wait(const std::filesystem::path& path);
    void WaitForAll();
    /// Ends the tasks of the saves that are done. The engine calls it in each frame's task step.
    void DeliverResults();
    /// Waits for all saves and ends their tasks, as the program does before it ends.
    void Flush()
    {
        WaitForAll();
        DeliverResults();
    }

private:
    struct Save {
        std::filesystem::path file;
        std::string bytes;
        std::vector<TaskSource<>> waiting;
    };
    struct Result {
        std::vector<TaskSource<>> waiting;
        std::exception_ptr error;
    };

    bool Touches(const std::filesystem::path& path) const;
    void WriteNext(std::unique_lock<std::mutex>& lock);
    void WriteUntilStopped();

    IFileSystem& m_files;
    const Running m_running;
    std::mutex m_mutex;
    /// Told of every save that comes and every save that ends.
    std::condition_variable m_changed;
    std::deque<Save> m_queue;
    /// The file that is being written.
    std::optional<std::filesystem::path> m_writing;
    std::vector<Result> m_results;
    bool m_stopping = false;
    std::thread m_thread;
};

/// The file system as the main thread sees it: each operation first waits for the writer's saves that touch its path,
/// so that nothing reads old bytes, or is overwritten by an older save afterwards.
class WaitingFileSystem : public IFileSystem {
public:
    WaitingFileSystem(IFileSystem& files, FileWriter& writer) : m_files(files), m_writer(writer) {}

    bool Exists(const Path& path) override { return m_files.Exists(Waited(path)); }
    std::uintmax_t Size(const Path& file) override { return m_files.Size(Waited(file)); }
    std::string Read(const Path& file) override { return m_files.Read(Waited(file)); }
    std::vector<Path> ListFiles(const Path& folder) override { return m_files.ListFiles(Waited(folder)); }
    void CreateFolder(const Path& folder) override { m_files.CreateFolder(Waited(folder)); }
    void Write(const Path& file, std::string_view bytes) override { m_files.Write(Waited(file), bytes); }
    void Append(const Path& file, std::string_view bytes) override { m_files.Append(Waited(file), bytes); }
    void Sync(const Path& path) override { m_files.Sync(Waited(path)); }
    void Rename(const Path& from, const Path& to) override { m_files.Rename(Waited(from), Waited(to)); }
    void Remove(const Path& file) override { m_files.Remove(Waited(file)); }

private:
    // Each caller hands on a parameter of its own, which outlives the call.
    const Path& Waited(const Path& path)
    {
        m_writer.Wait(path);
        return path; // NOLINT(bugprone-return-const-ref-from-parameter)
    }

    IFileSystem& m_files;
    FileWriter& m_writer;
};

/// The running program's writer.
FileWriter& Writer();

} // namespace Glimmerax::Engine
