#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Glimmerax::Testing {

/// Keeps one person of the local services' fixtures for this test alone while it lives: tests run side by side
/// against one set of services, and those that change what the person has (their classes, their blobs) take turns.
/// The lock lies beside the services file, so that runs against other services do not wait.
class FixtureLock {
public:
    explicit FixtureLock(const std::string& who)
    {
        const char* services = std::getenv("GLIMMERAX_SERVICES");
        const std::filesystem::path folder =
            services ? std::filesystem::path{services}.parent_path() : std::filesystem::temp_directory_path();
        const auto path = folder / ("fixture-" + who + ".lock");
        m_file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_file >= 0)
            ::flock(m_file, LOCK_EX);
    }
    ~FixtureLock()
    {
        if (m_file >= 0)
            ::close(m_file);
    }
    FixtureLock(const FixtureLock&) = delete;
    FixtureLock& operator=(const FixtureLock&) = delete;

private:
    int m_file = -1;
};

} // namespace Glimmerax::Testing
