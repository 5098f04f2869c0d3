#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Glimmerax::Engine {

/// Every access to the program's own files. Failures are `IOException`s, and what it creates only the user can read.
class IFileSystem {
public:
    using Path = std::filesystem::path;

    virtual ~IFileSystem() = default;
    virtual bool Exists(const Path& path) = 0;
    virtual std::uintmax_t Size(const Path& file) = 0;
    /// Throws `FileNotFoundException` when there is no such file.
    virtual std::string Read(const Path& file) = 0;
    /// The regular files in and below a folder, sorted; links are not followed. None when the folder is missing.
    virtual std::vector<Path> ListFiles(const Path& folder) = 0;

    /// Creates the folder and its parents, as far as they are missing.
    virtual void CreateFolder(const Path& folder) = 0;
    /// Writes in place, so a failure can leave half a file. Anything worth keeping goes through `ReplaceFile`.
    virtual void Write(const Path& file, std::string_view bytes) = 0;
    /// Makes a new file, and fails when anything at all, even a dangling link, already has the name.
    virtual void Create(const Path& file, std::string_view bytes) = 0;
    virtual void Append(const Path& file, std::string_view bytes) = 0;
    /// Returns when the file or folder is on the disk.
    virtual void Sync(const Path& path) = 0;
    /// Replaces `to` in one step when it exists.
    virtual void Rename(const Path& from, const Path& to) = 0;
    /// Does nothing when there is no such file.
    virtual void Remove(const Path& file) = 0;
};

IFileSystem& Files();

/// Writes a file and its missing folders so that, whatever fails or whenever the process dies, the file is either
/// wholly the old one or wholly the new one. Whatever lies at the draft's name is removed, never written through.
void ReplaceFile(IFileSystem& files, const std::filesystem::path& file, std::string_view bytes);
/// Where `ReplaceFile` writes the new bytes before they take the file's name.
std::filesystem::path DraftOf(const std::filesystem::path& file);

} // namespace Glimmerax::Engine
