#pragma once

#include "engine/canvas/draw_list.h"

#include <optional>

namespace Glimmerax::Engine {

class IAudio;
class IClock;
class ICodecs;
class IDevice;
class IFileSystem;
class IHttpClient;
class IScreenLoader;
class IVideoPlayers;

/// Shows what the canvas records.
class IDisplay {
public:
    virtual ~IDisplay() = default;
    virtual Vector2 WindowSize() const = 0;
    virtual float Dpi() const = 0;
    virtual Vector2 MeasureText(std::string_view text, const TextStyle& style, std::optional<float> wrapWidth) = 0;
    /// Shows a list laid out for a screen of the given size, scaled to fit the window.
    virtual void Show(const DrawList& list, Vector2 screenSize) = 0;
    /// Whether the window still shows an earlier list while pictures of the last one are being painted. The frames
    /// stand still meanwhile, so that no scene moves on unseen.
    virtual bool HoldsBack() = 0;
    /// What the window shows, as the bytes of a PNG file.
    virtual std::string CapturePng() = 0;
    virtual std::string RawPixels(const Picture& picture) = 0;
    virtual void ReleaseUnusedPictures() = 0;
};

/// Everything that the engine asks of the machine.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual const IClock& Clock() = 0;
    virtual IDisplay& Display() = 0;
    virtual IScreenLoader& Screens() = 0;
    virtual IAudio& Audio() = 0;
    virtual IFileSystem& Files() = 0;
    virtual IHttpClient& Http() = 0;
    virtual const ICodecs& Codecs() = 0;
    virtual IDevice& Device() = 0;
    virtual IVideoPlayers& Videos() = 0;
};

} // namespace Glimmerax::Engine
