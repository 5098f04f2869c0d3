#pragma once

#include "engine/io/files.h"
#include "engine/tasks/task.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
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

    /// How long quitting waits for the saves, on a disk that may hang: long enough for many slow syncs.
    static constexpr std::chrono::milliseconds DefaultFlushLimit{10'000};

    FileWriter(IFileSystem& files, Running running, std::chrono::milliseconds flushLimit = DefaultFlushLimit);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    /// Writes what is still waiting before it returns, unless `Flush` has already given up on it.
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
    /// Waits for all saves and ends their tasks, as the program does before it ends. In the background it waits no
    /// longer than its limit: a save that hangs is then logged with those behind it, and left to its thread, so that
    /// the program can still end.
    void Flush();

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
    /// What the writing thread shares with the main one. The thread holds it too, so that one left hanging at quit
    /// never touches a writer that is gone.
    struct Queue {
        explicit Queue(IFileSystem& files) : files(files) {}

        bool Touches(const std::filesystem::path& path) const;
        bool IsIdle() const { return saves.empty() && !writing; }
        void WriteNext(std::unique_lock<std::mutex>& lock);
        void WriteUntilStopped();

        IFileSystem& files;
        std::mutex mutex;
        /// Told of every save that comes and every save that ends.
        std::condition_variable changed;
        std::deque<Save> saves;
        /// The file that is being written.
        std::optional<std::filesystem::path> writing;
        std::vector<Result> results;
        bool stopping = false;
    };

    const Running m_running;
    const std::chrono::milliseconds m_flushLimit;
    std::shared_ptr<Queue> m_queue;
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
    void Create(const Path& file, std::string_view bytes) override { m_files.Create(Waited(file), bytes); }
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
