#pragma once

#include "engine/canvas/draw_list.h"

#include <memory>
#include <string>

namespace Glimmerax::Engine {

/// Plays one video with its sound, if the machine has a way to play sound. Its state is read once a frame, so that
/// what it does never reaches the game between frames.
class IVideoPlayer {
public:
    enum class State { Stopped, Playing, Ended, Failed };

    virtual ~IVideoPlayer() = default;
    /// A file's path or an address; stops what played.
    virtual void SetSource(const std::string& address) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual State GetState() const = 0;
    /// Why it failed; empty while it has not.
    virtual std::string Error() const = 0;
    /// Seconds into the video.
    virtual double Time() const = 0;
    /// Seconds; 0 until the video has told.
    virtual double Length() const = 0;
    /// Moves on by one frame's time.
    virtual void StepForward() = 0;
    /// The frame to show; null before the first.
    virtual std::shared_ptr<const FrameImage> Frame() const = 0;
};

class IVideoPlayers {
public:
    virtual ~IVideoPlayers() = default;
    virtual std::unique_ptr<IVideoPlayer> Make() = 0;
};

IVideoPlayers& Videos();

} // namespace Glimmerax::Engine
