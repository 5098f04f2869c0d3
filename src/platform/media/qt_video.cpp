/*
 * Plays video and its sound through Qt Multimedia and hands out the latest decoded frame as an
 * image. Make starts Qt before it builds a player, whose signal handlers then fill the frame, the
 * state and the error that the getters read. Frames and state therefore move on only as Qt
 * delivers its signals. A failure lasts until SetSource clears it, and Play does nothing until
 * then.
 */
#include "platform/media/qt_video.h"

#include "platform/qt_application.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QUrl>
#include <QVideoFrame>

namespace Glimmerax::Platform {

namespace {

/// A frame's time at the rate of the clips that the program plays.
constexpr qint64 FrameMilliseconds = 40;

QUrl SourceUrl(const std::string& address)
{
    const QString text = QString::fromStdString(address);
    const QUrl url{text};
    // A scheme counts from two letters on, so C:/a.webm is a path, just as clips/a.webm is, while
    // an https address stays as it is.
    return url.scheme().size() > 1 ? url : QUrl::fromLocalFile(QFileInfo{text}.absoluteFilePath());
}

} // namespace

QtVideoPlayer::QtVideoPlayer()
{
    m_player.setVideoSink(&m_sink);
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        m_audio = std::make_unique<QAudioOutput>();
        m_player.setAudioOutput(m_audio.get());
    }
    QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_player, [this](const QVideoFrame& frame) {
        if (frame.isValid())
            m_frame = std::make_shared<QtFrameImage>(frame.toImage());
    });
    QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && m_state == State::Playing)
            m_state = State::Ended;
        else if (status == QMediaPlayer::InvalidMedia)
            Fail(m_player.errorString().isEmpty() ? QStringLiteral("The video cannot be read")
                                                  : m_player.errorString());
    });
    QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                     [this](QMediaPlayer::Error, const QString& message) { Fail(message); });
}

void QtVideoPlayer::SetSource(const std::string& address)
{
    m_state = State::Stopped;
    m_error.clear();
    m_frame.reset();
    const QUrl url = SourceUrl(address);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        // The back end would tell only later, or not at all.
        Fail(QStringLiteral("No video at %1").arg(url.toLocalFile()));
        return;
    }
    m_player.setSource(url);
}

void QtVideoPlayer::Play()
{
    if (m_state == State::Failed)
        return;
    // Set before the call, so that an error raised during play leaves Failed in place instead of
    // being overwritten by Playing.
    m_state = State::Playing;
    m_player.play();
}

void QtVideoPlayer::Stop()
{
    m_player.stop();
    // Ended and Failed outlast a stop, so that a caller still sees how playback finished.
    if (m_state == State::Playing)
        m_state = State::Stopped;
}

void QtVideoPlayer::StepForward()
{
    m_player.setPosition(m_player.position() + FrameMilliseconds);
}

std::unique_ptr<Engine::IVideoPlayer> QtVideoPlayers::Make()
{
    EnsureQt();
    return std::make_unique<QtVideoPlayer>();
}

void QtVideoPlayer::Fail(const QString& message)
{
    if (m_state == State::Failed)
        return;
    // Set before the stop, so that an error reported meanwhile returns at the check above and the
    // first message stays.
    m_state = State::Failed;
    m_error = message.toStdString();
    m_player.stop();
}

} // namespace Glimmerax::Platform
