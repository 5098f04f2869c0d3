#include "engine/io/file_writer.h"

#include <algorithm>

namespace Glimmerax::Engine {

namespace {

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

FileWriter::FileWriter(IFileSystem& files, Running running) : m_files(files), m_running(running)
{
    if (m_running == Running::InBackground)
        m_thread = std::thread{[this] { WriteUntilStopped(); }};
}

FileWriter::~FileWriter()
{
    if (m_running == Running::WhenWaitedFor) {
        WaitForAll();
        return;
    }
    {
        const std::lock_guard lock{m_mutex};
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

Task<> FileWriter::Replace(const std::filesystem::path& file, std::string bytes)
{
    const TaskSource<> source;
    {
        const std::lock_guard lock{m_mutex};
        const auto waiting = std::ranges::find(m_queue, file, &Save::file);
        if (waiting == m_queue.end()) {
            m_queue.push_back({file, std::move(bytes), {source}});
        } else {
            waiting->bytes = std::move(bytes);
            waiting->waiting.push_back(source);
        }
    }
    m_changed.notify_all();
    return source.GetTask();
}

void FileWriter::Wait(const std::filesystem::path& path)
{
    std::unique_lock lock{m_mutex};
    if (m_running == Running::InBackground) {
        m_changed.wait(lock, [&] { return !Touches(path); });
        return;
    }
    // The saves are written in the order in which they came, so those before the one waited for go first.
    while (Touches(path))
        WriteNext(lock);
}

void FileWriter::WaitForAll()
{
    std::unique_lock lock{m_mutex};
    if (m_running == Running::InBackground) {
        m_changed.wait(lock, [&] { return m_queue.empty() && !m_writing; });
        return;
    }
    while (!m_queue.empty())
        WriteNext(lock);
}

void FileWriter::DeliverResults()
{
    std::vector<Result> results;
    {
        const std::lock_guard lock{m_mutex};
        results.swap(m_results);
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

bool FileWriter::Touches(const std::filesystem::path& path) const
{
    return (m_writing && Concerns(*m_writing, path)) ||
           std::ranges::any_of(m_queue, [&](const Save& save) { return Concerns(save.file, path); });
}

void FileWriter::WriteNext(std::unique_lock<std::mutex>& lock)
{
    Save save = std::move(m_queue.front());
    m_queue.pop_front();
    m_writing = save.file;
    lock.unlock();

    std::exception_ptr error;
    try {
        ReplaceFile(m_files, save.file, save.bytes);
    } catch (...) {
        error = std::current_exception();
    }

    lock.lock();
    m_writing.reset();
    m_results.push_back({std::move(save.waiting), error});
    m_changed.notify_all();
}

void FileWriter::WriteUntilStopped()
{
    std::unique_lock lock{m_mutex};
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        WriteNext(lock);
    }
}

} // namespace Glimmerax::Engine
