#pragma once

#include "engine/platform.h"
#include "platform/display/qt_display.h"
#include "platform/media/qt_video.h"
#include "platform/system/posix_file_system.h"
#include "platform/system/qt_codecs.h"
#include "platform/system/qt_http_client.h"

namespace Glimmerax::Platform {

/// What the desktop and the headless session have in common.
class QtPlatform : public Engine::IPlatform {
public:
    QtPlatform(DisplaySettings settings, QtDisplay::Audience audience, QtHttpClient::Answers answers)
        : m_display(settings, audience), m_http(answers)
    {}

    QtDisplay& Display() override { return m_display; }
    Engine::IScreenLoader& Screens() override { return m_display; }
    Engine::IFileSystem& Files() override { return m_files; }
    Engine::IHttpClient& Http() override { return m_http; }
    /// The client that speaks to the network, whatever `Http` gives.
    QtHttpClient& Network() { return m_http; }
    const Engine::ICodecs& Codecs() override { return m_codecs; }
    Engine::IVideoPlayers& Videos() override { return m_videos; }

private:
    QtDisplay m_display;
    PosixFileSystem m_files;
    QtHttpClient m_http;
    QtCodecs m_codecs;
    QtVideoPlayers m_videos;
};

} // namespace Glimmerax::Platform
