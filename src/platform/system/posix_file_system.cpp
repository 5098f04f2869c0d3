/*
 * Reads, writes and arranges files through POSIX calls, and turns their errors into the engine's
 * exceptions by way of Fail. Read and the three ways to write open a FileDescriptor, which closes
 * itself, and then check that it is a regular file before they touch its contents. The lock on the
 * data folder first creates the folder if need be, then holds for as long as its descriptor is
 * open.
 */
#include "platform/system/posix_file_system.h"

#include "engine/errors.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Glimmerax::Platform {

namespace fs = std::filesystem;
using Engine::IOException;

namespace {

// The default argument reads errno at the call, so Fail must come straight after the call that
// failed; where something else runs in between, the caller saves the error and passes it.
[[noreturn]] void Fail(const char* verb, const fs::path& path, int error = errno)
{
    const auto message = fmt::format("Cannot {} {}: {}", verb, path.native(), std::generic_category().message(error));
    if (error == ENOENT)
        throw Engine::FileNotFoundException{message};
    if (error == EISDIR || error == EACCES || error == EPERM)
        throw Engine::UnusableFileException{message};
    throw IOException{message};
}

// A FIFO or a device in place of a file is opened without waiting for its other end, and then neither read nor written.
void RequireRegularFile(const FileDescriptor& file, const fs::path& path)
{
    struct stat status{};
    if (::fstat(file.Number(), &status) != 0)
        Fail("examine", path);
    // Opening a folder for reading succeeds, so it is refused here, with the same error that
    // opening it for writing gives.
    if (S_ISDIR(status.st_mode))
        Fail("open", path, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw Engine::UnusableFileException{fmt::format("Cannot open {}: it is not a regular file", path.native())};
}

void WriteAll(const fs::path& path, int mode, std::string_view bytes)
{
    const FileDescriptor file{path, O_WRONLY | O_CREAT | O_NONBLOCK | mode};
    RequireRegularFile(file, path);
    // One write may take only part: if 4 of 10 bytes are taken, the next round offers the other 6.
    // A call interrupted by a signal is repeated.
    while (!bytes.empty()) {
        const auto written = TEMP_FAILURE_RETRY(::write(file.Number(), bytes.data(), bytes.size()));
        if (written < 0)
            Fail("write", path);
        bytes.remove_prefix(written);
    }
}

/// Whether the folder, or the nearest one above it that exists, is one that its user may not write to. A path that
/// cannot be a folder at all is no such case.
bool LacksWriteAccess(const fs::path& folder)
{
    fs::path existing = folder;
    while (existing.has_relative_path() && ::access(existing.c_str(), F_OK) != 0)
        existing = existing.parent_path();
    std::error_code ignored;
    return fs::is_directory(existing, ignored) && ::access(existing.c_str(), W_OK | X_OK) != 0;
}

fs::path WritableFolder(const fs::path& folder)
{
    try {
        PosixFileSystem{}.CreateFolder(folder);
        // CreateFolder is content with any folder that exists, so whether it can be written to is
        // asked separately.
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            Fail("write to", folder);
    } catch (const IOException& error) {
        if (LacksWriteAccess(folder))
            throw UnwritableFolderException{error.what()};
        throw;
    }
    return folder;
}

} // namespace

FileDescriptor::FileDescriptor(const fs::path& path, int flags)
    : m_number(::open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR))
{
    if (m_number < 0)
        Fail("open", path);
}

FileDescriptor::~FileDescriptor()
{
    ::close(m_number);
}

DataFolderLock::DataFolderLock(const fs::path& folder) : m_folder(WritableFolder(folder), O_RDONLY | O_DIRECTORY)
{
    // Does not wait for the lock: another holder is reported at once. The kernel drops the lock
    // with the descriptor, so a crash leaves none behind.
    if (::flock(m_folder.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw IOException{"The game is already running with the data folder " + folder.native()};
}

bool PosixFileSystem::Exists(const Path& path)
{
    if (::access(path.c_str(), F_OK) == 0)
        return true;
    // ENOTDIR means that a file stands where the path needs a folder, so nothing can exist below
    // it. Other errors, such as a folder that may not be searched, leave the answer unknown and
    // throw.
    if (errno != ENOENT && errno != ENOTDIR)
        Fail("look for", path);
    return false;
}

std::uintmax_t PosixFileSystem::Size(const Path& file)
{
    struct stat status{};
    if (::stat(file.c_str(), &status) != 0)
        Fail("measure", file);
    return status.st_size;
}

std::string PosixFileSystem::Read(const Path& file)
{
    const FileDescriptor source{file, O_RDONLY | O_NONBLOCK};
    RequireRegularFile(source, file);
    std::string bytes;
    char buffer[16 * 1024];
    // A read of 0 bytes is the end: 40000 bytes may come as 16384, 16384 and 7232, and then 0.
    while (const auto count = TEMP_FAILURE_RETRY(::read(source.Number(), buffer, sizeof buffer))) {
        if (count < 0)
            Fail("read", file);
        bytes.append(buffer, count);
    }
    return bytes;
}

std::vector<fs::path> PosixFileSystem::ListFiles(const Path& folder)
{
    std::vector<Path> files;
    if (!Exists(folder))
        return files;
    try {
        for (const auto& entry :
             fs::recursive_directory_iterator{folder, fs::directory_options::skip_permission_denied}) {
            // The status of the entry itself, so symbolic links are left out even when they lead
            // to files.
            if (fs::is_regular_file(entry.symlink_status()))
                files.push_back(entry.path());
        }
    } catch (const fs::filesystem_error& error) {
        Fail("list", folder, error.code().value());
    }
    // Folders are walked in no set order; sorting gives the same list each time.
    std::ranges::sort(files);
    return files;
}

void PosixFileSystem::CreateFolder(const Path& folder)
{
    std::error_code ignored;
    // Ends the recursion: for a/b/c it climbs to the nearest folder that exists, or to the empty
    // path above a.
    if (folder.empty() || fs::is_directory(folder, ignored))
        return;
    CreateFolder(folder.parent_path());
    if (::mkdir(folder.c_str(), S_IRWXU) != 0) {
        // Saved because the check below may change errno. A folder that has appeared meanwhile,
        // made by another process, counts as success.
        const int error = errno;
        if (!fs::is_directory(folder, ignored))
            Fail("create the folder", folder, error);
    }
}

void PosixFileSystem::Write(const Path& file, std::string_view bytes)
{
    // Empties an existing file on opening, so an error part way leaves only what was written until
    // then.
    WriteAll(file, O_TRUNC, bytes);
}

void PosixFileSystem::Create(const Path& file, std::string_view bytes)
{
    // Whatever is already there, a link above all, is neither followed nor written through.
    WriteAll(file, O_EXCL | O_NOFOLLOW, bytes);
}

void PosixFileSystem::Append(const Path& file, std::string_view bytes)
{
    WriteAll(file, O_APPEND, bytes);
}

void PosixFileSystem::Sync(const Path& path)
{
    // Open for reading is enough to sync, and the only way to open a folder, which is why the
    // check for a regular file is absent.
    const FileDescriptor file{path, O_RDONLY | O_NONBLOCK};
    // Some file systems cannot sync a folder, and say so with EINVAL.
    if (::fsync(file.Number()) != 0 && errno != EINVAL)
        Fail("sync", path);
}

void PosixFileSystem::Rename(const Path& from, const Path& to)
{
    // Replaces an existing target in one step, but only within one file system.
    if (::rename(from.c_str(), to.c_str()) != 0)
        Fail("rename", from);
}

void PosixFileSystem::Remove(const Path& file)
{
    // A file that is already gone counts as removed.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        Fail("remove", file);
}

} // namespace Glimmerax::Platform
