#pragma once

#include "engine/video.h"

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QVideoSink>

#include <memory>

namespace Glimmerax::Platform {

/// A frame as the canvas shows it.
class QtFrameImage : public Engine::FrameImage {
public:
    explicit QtFrameImage(QImage image) : image(std::move(image)) {}
    Engine::Vector2 Size() const override
    {
        return {static_cast<float>(image.width()), static_cast<float>(image.height())};
    }

    const QImage image;
};

/// Decodes into frames that the canvas draws, since a video item of the window draws nothing without a GPU.
class QtVideoPlayer : public Engine::IVideoPlayer {
public:
    QtVideoPlayer();

    void SetSource(const std::string& address) override;
    void Play() override;
    void Stop() override;
    State GetState() const override { return m_state; }
    std::string Error() const override { return m_error; }
    double Time() const override { return static_cast<double>(m_player.position()) / 1000; }
    double Length() const override { return static_cast<double>(m_player.duration()) / 1000; }
    void StepForward() override;
    std::shared_ptr<const Engine::FrameImage> Frame() const override { return m_frame; }

private:
    void Fail(const QString& message);

    QMediaPlayer m_player;
    QVideoSink m_sink;
    /// Only where the machine has a device for sound.
    std::unique_ptr<QAudioOutput> m_audio;
    std::shared_ptr<const QtFrameImage> m_frame;
    State m_state = State::Stopped;
    std::string m_error;
};

class QtVideoPlayers : public Engine::IVideoPlayers {
public:
    /// Starts Qt first, if nothing has yet.
    std::unique_ptr<Engine::IVideoPlayer> Make() override;
};

} // namespace Glimmerax::Platform
