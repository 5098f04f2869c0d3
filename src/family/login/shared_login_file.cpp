#include "family/login/shared_login_file.h"

#include "engine/errors.h"
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace Family {

namespace {

/// An exclusive lock on a file beside the list, which every app takes before it reads to write. It is held from a
/// successful `Take` until it goes.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file)
        : m_descriptor(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_descriptor < 0)
            throw Engine::IOException{"The shared login's lock cannot be opened"};
    }
    ~FileLock() { ::close(m_descriptor); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// False while another app holds it; never waits for that app.
    bool Take() const
    {
        int taken = -1;
        do
            taken = ::flock(m_descriptor, LOCK_EX | LOCK_NB);
        while (taken != 0 && errno == EINTR);
        if (taken != 0 && errno != EWOULDBLOCK)
            throw Engine::IOException{"The shared login's lock cannot be taken"};
        return taken == 0;
    }

private:
    int m_descriptor;
};

} // namespace

std::filesystem::path SharedLoginFileStorage::DefaultPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path folder =
        data && *data == '/' ? std::filesystem::path{data} : std::filesystem::path{home ? home : "/"} / ".local/share";
    return folder / "brimlo" / "shared-login.json";
}

std::string SharedLoginFileStorage::GetUsersListJson()
{
    auto& files = Engine::Files();
    return files.Exists(m_file) ? files.Read(m_file) : std::string{};
}

void SharedLoginFileStorage::SetUsersListJson(std::string json)
{
    Engine::ReplaceFile(Engine::Files(), m_file, json);
}

std::optional<ISharedLoginStorage::Hold> SharedLoginFileStorage::TryLock()
{
    Engine::Files().CreateFolder(m_file.parent_path());
    auto lockFile = m_file;
    lockFile += ".lock";
    auto lock = std::make_shared<FileLock>(lockFile);
    if (!lock->Take())
        return std::nullopt;
    return lock;
}

} // namespace Family
