/*
 * Queues file saves and writes them one at a time, either on a background thread or inside the
 * calls that wait for them. Both sides share one `Queue` under its mutex, and its condition
 * variable wakes them when a save comes or ends. A finished save only leaves a result behind: its
 * tasks end when `DeliverResults` collects it.
 */
#include "engine/io/file_writer.h"

#include "engine/log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace Glimmerax::Engine {

namespace {

// Compares whole path components, so "a/b" holds "a/b/c" but neither "a/bc" nor "a/b" itself.
bool HoldsFile(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    const auto [inFolder, inFile] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return inFolder == folder.end() && inFile != file.end();
}

/// Whether waiting for the path means waiting for a save of the file.
bool Concerns(const std::filesystem::path& file, const std::filesystem::path& path)
{
    return path == file || path == DraftOf(file) || HoldsFile(path, file);
}

} // namespace

FileWriter::FileWriter(IFileSystem& files, Running running, std::chrono::milliseconds flushLimit)
    : m_running(running), m_flushLimit(flushLimit), m_queue(std::make_shared<Queue>(files))
{
    // The thread captures the shared queue and not `this`, so it can outlive the writer once
    // `Flush` has detached it.
    if (m_running == Running::InBackground)
        m_thread = std::thread{[queue = m_queue] { queue->WriteUntilStopped(); }};
}

FileWriter::~FileWriter()
{
    if (m_running == Running::WhenWaitedFor) {
        WaitForAll();
        return;
    }
    {
        // Setting the flag under the mutex keeps the thread from missing it between testing its
        // condition and falling asleep.
        const std::lock_guard lock{m_queue->mutex};
        m_queue->stopping = true;
    }
    m_queue->changed.notify_all();
    // After a `Flush` that gave up, the thread is detached and no longer joinable, so nothing
    // waits for it here.
    if (m_thread.joinable())
        m_thread.join();
}

Task<> FileWriter::Replace(const std::filesystem::path& file, std::string bytes)
{
    const TaskSource<> source;
    {
        const std::lock_guard lock{m_queue->mutex};
        auto& saves = m_queue->saves;
        // Finds only saves that have not begun, since `WriteNext` takes a save off the queue
        // first. A newer save of the file being written is therefore queued behind it.
        const auto waiting = std::ranges::find(saves, file, &Save::file);
        if (waiting == saves.end()) {
            saves.push_back({file, std::move(bytes), {source}});
        } else {
            // The newer bytes take over the older save's place: A1, B, A2 writes A2 and then B.
            // The tasks of A1 and A2 end together.
            waiting->bytes = std::move(bytes);
            waiting->waiting.push_back(source);
        }
    }
    m_queue->changed.notify_all();
    return source.GetTask();
}

void FileWriter::Wait(const std::filesystem::path& path)
{
    std::unique_lock lock{m_queue->mutex};
    if (m_running == Running::InBackground) {
        m_queue->changed.wait(lock, [&] { return !m_queue->Touches(path); });
        return;
    }
    // The saves are written in the order in which they came, so those before the one waited for go first.
    while (m_queue->Touches(path))
        m_queue->WriteNext(lock);
}

void FileWriter::WaitForAll()
{
    std::unique_lock lock{m_queue->mutex};
    if (m_running == Running::InBackground) {
        m_queue->changed.wait(lock, [&] { return m_queue->IsIdle(); });
        return;
    }
    while (!m_queue->saves.empty())
        m_queue->WriteNext(lock);
}

void FileWriter::Flush()
{
    if (m_running == Running::WhenWaitedFor) {
        WaitForAll();
        DeliverResults();
        return;
    }
    std::vector<std::string> unwritten;
    {
        std::unique_lock lock{m_queue->mutex};
        // On a timeout the names are gathered before the queue is cleared. With no saves left and
        // `stopping` set, the thread ends if its hanging write ever returns.
        if (!m_queue->changed.wait_for(lock, m_flushLimit, [&] { return m_queue->IsIdle(); })) {
            if (m_queue->writing)
                unwritten.push_back(m_queue->writing->string());
            for (const Save& save : m_queue->saves)
                unwritten.push_back(save.file.string());
            m_queue->saves.clear();
            m_queue->stopping = true;
        }
    }
    // Runs outside the block above because `DeliverResults` locks the same mutex, which is not
    // recursive.
    DeliverResults();
    if (unwritten.empty())
        return;
    Log::Error(fmt::format("These files could not be written within {} s, and keep what they held before: {}",
                           m_flushLimit.count() / 1000.0, fmt::join(unwritten, ", ")));
    m_thread.detach();
}

void FileWriter::DeliverResults()
{
    std::vector<Result> results;
    {
        const std::lock_guard lock{m_queue->mutex};
        // Takes the results out under the lock but ends their tasks after releasing it, so that
        // code resumed by a task can call `Replace` or `Wait` without a deadlock.
        results.swap(m_queue->results);
    }
    for (const Result& result : results) {
        for (const TaskSource<>& source : result.waiting) {
            if (result.error)
                source.SetException(result.error);
            else
                source.SetResult();
        }
    }
}

bool FileWriter::Queue::Touches(const std::filesystem::path& path) const
{
    return (writing && Concerns(*writing, path)) ||
           std::ranges::any_of(saves, [&](const Save& save) { return Concerns(save.file, path); });
}

// Needs the lock held and at least one save queued. It releases the lock during the disk work, so
// `Replace` can go on queuing, and holds it again on return.
void FileWriter::Queue::WriteNext(std::unique_lock<std::mutex>& lock)
{
    Save save = std::move(saves.front());
    saves.pop_front();
    // Set before unlocking, so that `Touches` and `IsIdle` still count the save while it is in
    // neither the queue nor the results.
    writing = save.file;
    lock.unlock();

    std::exception_ptr error;
    try {
        ReplaceFile(files, save.file, save.bytes);
    } catch (...) {
        // Kept for `DeliverResults` to hand on; an exception that escaped the background thread
        // would end the program.
        error = std::current_exception();
    }

    lock.lock();
    // Done under the same lock as adding the result, so whoever sees the queue idle also finds the
    // result there.
    writing.reset();
    results.push_back({std::move(save.waiting), error});
    changed.notify_all();
}

void FileWriter::Queue::WriteUntilStopped()
{
    std::unique_lock lock{mutex};
    for (;;) {
        changed.wait(lock, [&] { return stopping || !saves.empty(); });
        // Stopping alone does not end the loop: what is still queued is written first.
        if (saves.empty())
            return;
        WriteNext(lock);
    }
}

} // namespace Glimmerax::Engine
