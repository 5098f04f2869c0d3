#pragma once

#include "engine/errors.h"
#include "platform/system/posix_file_system.h"

#include <functional>

namespace Glimmerax::Testing {

/// The real file system, on which a test can make any operation fail. A write that fails leaves half of its bytes
/// behind, as on a full disk.
class FaultyFileSystem : public Platform::PosixFileSystem {
public:
    /// Asked before each operation, with its name ("Write", "Rename", ...) and path. Empty while all is well.
    std::function<bool(std::string_view operation, const Path& path)> fails;

    /// Lets so many operations pass, and fails the one after them.
    void FailOnceAfter(int operations)
    {
        fails = [operations](std::string_view, const Path&) mutable { return operations-- == 0; };
    }
    void FailEvery(std::string operation)
    {
        fails = [failing = std::move(operation)](std::string_view name, const Path&) { return name == failing; };
    }
    void Heal() { fails = nullptr; }
    int FailureCount() const { return m_failureCount; }

    std::uintmax_t Size(const Path& file) override { return PosixFileSystem::Size(Checked("Size", file)); }
    std::string Read(const Path& file) override { return PosixFileSystem::Read(Checked("Read", file)); }
    std::vector<Path> ListFiles(const Path& folder) override
    {
        return PosixFileSystem::ListFiles(Checked("ListFiles", folder));
    }
    void CreateFolder(const Path& folder) override { PosixFileSystem::CreateFolder(Checked("CreateFolder", folder)); }
    void Write(const Path& file, std::string_view bytes) override
    {
        Checked("Write", file, [&] { PosixFileSystem::Write(file, bytes.substr(0, bytes.size() / 2)); });
        PosixFileSystem::Write(file, bytes);
    }
    /// Fails as "Write" does, since a save's draft is made with it.
    void Create(const Path& file, std::string_view bytes) override
    {
        Checked("Write", file, [&] { PosixFileSystem::Create(file, bytes.substr(0, bytes.size() / 2)); });
        PosixFileSystem::Create(file, bytes);
    }
    void Append(const Path& file, std::string_view bytes) override
    {
        Checked("Append", file, [&] { PosixFileSystem::Append(file, bytes.substr(0, bytes.size() / 2)); });
        PosixFileSystem::Append(file, bytes);
    }
    void Sync(const Path& path) override { PosixFileSystem::Sync(Checked("Sync", path)); }
    void Rename(const Path& from, const Path& to) override { PosixFileSystem::Rename(from, Checked("Rename", to)); }
    void Remove(const Path& file) override { PosixFileSystem::Remove(Checked("Remove", file)); }

private:
    Path Checked(const std::string& operation, const Path& path, const std::function<void()>& beforeFailing = {})
    {
        if (!fails || !fails(operation, path))
            return path;
        ++m_failureCount;
        if (beforeFailing)
            beforeFailing();
        throw Engine::IOException{operation + " failed on " + path.string()};
    }

    int m_failureCount = 0;
};

} // namespace Glimmerax::Testing
