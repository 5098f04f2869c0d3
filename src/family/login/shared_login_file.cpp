#include "family/login/shared_login_file.h"

#include "engine/errors.h"
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace Family {

namespace {

/// An exclusive lock on a file beside the list, which every app takes before it reads to write.
class FileLock {
public:
    FileLock(const std::filesystem::path& file, double timeLimit)
    {
        m_descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_descriptor < 0)
            throw Engine::IOException{"The shared login's lock cannot be opened"};
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeLimit);
        while (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
                ::close(m_descriptor);
                throw Engine::IOException{"Another app holds the shared login"};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        }
    }
    ~FileLock() { ::close(m_descriptor); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_descriptor = -1;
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

std::shared_ptr<void> SharedLoginFileStorage::Lock()
{
    Engine::Files().CreateFolder(m_file.parent_path());
    auto lockFile = m_file;
    lockFile += ".lock";
    return std::make_shared<FileLock>(lockFile, LockTimeLimit);
}

} // namespace Family
