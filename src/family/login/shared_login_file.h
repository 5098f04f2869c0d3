#pragma once

#include "family/login/shared_login.h"

#include <filesystem>

namespace Family {

/// The device-wide list on a desktop: one file for the user, outside every app's own data folder, so that each of
/// the maker's apps that the user runs finds the same accounts. Only the user can read it; it is replaced whole, and
/// `TryLock` keeps the other apps out of it from a read to the write that follows, by an exclusive lock on a file
/// beside it that every app takes.
class SharedLoginFileStorage : public ISharedLoginStorage {
public:
    explicit SharedLoginFileStorage(std::filesystem::path file) : m_file(std::move(file)) {}

    /// "brimlo/shared-login.json" in the user's data folder ($XDG_DATA_HOME, or ~/.local/share).
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& File() const { return m_file; }
    /// Empty when there is no file yet. Throws `IOException` when it cannot be read.
    std::string GetUsersListJson() override;
    void SetUsersListJson(std::string json) override;
    /// Throws `IOException` when the lock's file cannot be opened.
    std::optional<Hold> TryLock() override;

private:
    std::filesystem::path m_file;
};

} // namespace Family
