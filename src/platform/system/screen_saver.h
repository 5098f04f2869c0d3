#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace Glimmerax::Platform {

/// Keeps the desktop's screensaver and sleep away through the session's standard screensaver service on D-Bus. A
/// desktop without that service or without a session bus stays as it is, with one line in the log.
class ScreenSaverInhibitor : public std::enable_shared_from_this<ScreenSaverInhibitor> {
public:
    void KeepAwake(bool awake);

private:
    void Inhibit();
    void Release();
    void Unavailable(const char* why);

    bool m_wanted = false;
    bool m_asking = false;
    bool m_told = false;
    std::optional<std::uint32_t> m_cookie;
};

} // namespace Glimmerax::Platform
