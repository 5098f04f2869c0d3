#pragma once

#include "engine/errors.h"
#include "engine/io/files.h"

namespace Glimmerax::Platform {

class PosixFileSystem : public Engine::IFileSystem {
public:
    bool Exists(const Path& path) override;
    std::uintmax_t Size(const Path& file) override;
    std::string Read(const Path& file) override;
    std::vector<Path> ListFiles(const Path& folder) override;
    void CreateFolder(const Path& folder) override;
    void Write(const Path& file, std::string_view bytes) override;
    void Create(const Path& file, std::string_view bytes) override;
    void Append(const Path& file, std::string_view bytes) override;
    void Sync(const Path& path) override;
    void Rename(const Path& from, const Path& to) override;
    void Remove(const Path& file) override;
};

/// An open file or folder. Throws `IOException` when it cannot be opened.
class FileDescriptor {
public:
    FileDescriptor(const std::filesystem::path& path, int flags);
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Number() const { return m_number; }

private:
    int m_number;
};

/// The data folder cannot be made or written to, for want of the right to.
using UnwritableFolderException = Engine::NamedException<"UnwritableFolderException", Engine::IOException>;

/// Claims the data folder for this process, creating it if need be. The claim ends with the process, however that
/// ends, and leaves no file behind. Throws `UnwritableFolderException` when the user may not write there, and an
/// `IOException` when the path cannot be a folder or another process has it.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& folder);

private:
    FileDescriptor m_folder;
};

} // namespace Glimmerax::Platform
