#pragma once

#include "platform/display/painting.h"

#include <QImage>
#include <QSGTexture>

#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace Glimmerax::Platform {

/// An image, with the texture that shows it once it has been on the screen.
struct Raster {
    QImage image;
    std::unique_ptr<QSGTexture> texture;
    long lastUse = 0;
    /// How far from the image's centre its last pixel that is not transparent lies, once a turned copy asked for it
    /// (found as it was painted, where it was painted to be turned).
    std::optional<float> reach;
    /// Whether it looks the same after half a turn, once a turned copy asked.
    std::optional<bool> sameAfterHalfTurn;
    /// Its opacities, if it is of one colour, once a turned copy asked: none if it is not.
    std::optional<std::shared_ptr<const Opacities>> opacities;
    /// Its wholly opaque pixels, once something beneath asked what it hides.
    std::shared_ptr<const OpaqueRows> opaqueRows;
};

/// A picture painted turned, and where its image lies from the whole device pixel that the picture's corner turns to.
struct TurnedRaster {
    std::shared_ptr<Raster> raster;
    /// Instead of the raster, the kept turn as it is kept, when it is asked for so.
    std::shared_ptr<const PackedImage> packed;
    QPoint offset;
};

/// Keeps painted pictures and labels. Those that are not on the screen are dropped, longest unused first, when they
/// outgrow a budget. Pictures can be painted in the background; the cache itself belongs to the thread that shows it.
class RasterCache {
public:
    using Shared = std::shared_ptr<Raster>;
    static constexpr QRgb NoTint = 0xffffffff;
    /// How a picture asked for is to be shown. What a turned copy needs to know of its picture is found, for one
    /// painted in the background, by the thread that paints it.
    enum class Shown { Upright, Turned };

    /// Starts painting the picture in the background unless `Near` has a size for it, or one is being painted. Returns
    /// whether `Near` has one already.
    bool Prepare(const Engine::Picture& picture, QSize size, Shown shown = Shown::Upright);
    /// Takes in what has been painted in the background.
    void Collect();
    /// Waits until the paintings in the background are done, or the deadline has passed, and takes them in.
    void AwaitPaintings(Painting::Deadline deadline = Painting::Deadline::max());
    /// The picture painted for exactly this size, painted now if need be.
    Shared Exact(const Engine::Picture& picture, QSize size, QRgb tint);
    /// The picture at any size that looks well when scaled to this one, for a picture that is changing its size. While
    /// there is none, such a size is painted in the background, and the nearest is lent; only a picture that has never
    /// been painted is painted now.
    Shared Near(const Engine::Picture& picture, QSize size, QRgb tint, Shown shown = Shown::Upright);
    /// The picture painted for exactly this size once that has been painted in the background; until then, `Near`.
    Shared Sharpest(const Engine::Picture& picture, QSize size, QRgb tint, Shown shown = Shown::Upright);
    Shared Focused(const Engine::FocusedDrawing& drawing, QSize size, QRgb tint);
    Shared Label(const Engine::LabelDrawing& label, std::optional<float> wrapWidth, float pixelsPerUnit, QRgb tint);
    /// `raster` shown over `size` device pixels and turned by `degrees` about its corner, which then lies `fraction`
    /// of a pixel from a whole one, and cut to `within`, the window's pixels from that whole one. Kept for reuse only
    /// where the same turn has come back lately, as it does for a picture that repeats itself after a part of a turn;
    /// one that turns on is painted anew at each angle. A kept turn is packed, and unpacked whenever it is shown again.
    /// Painted onto `backdrop`, an opaque raster that lies under it at `backdropPlace`, when the turn covers most of
    /// it. A kept turn comes packed, without a raster, when `kept` asks for it so.
    enum class Kept { Unpacked, Packed };
    TurnedRaster Turned(const Shared& raster, QSize size, float degrees, QPointF fraction, QRect within,
                        const Shared& backdrop = {}, QPoint backdropPlace = {}, Kept kept = Kept::Unpacked);

    void KeepToBudget();
    void DropUnused();

private:
    struct Key {
        const Engine::Picture* picture;
        /// What else the image depends on; empty for a plain picture.
        std::string details;
        QRgb tint;
        int width;
        int height;
        auto operator<=>(const Key&) const = default;
    };

    enum class Fit { SharpEnough, Any };
    /// The size nearest to this one among those of the entries for the picture, of those that fit.
    template <typename Entries>
    static std::optional<QSize> BestSize(const Entries& entries, const Engine::Picture& picture, QSize size, Fit fit);
    std::optional<QSize> NearSize(const Engine::Picture& picture, QSize size) const;
    Shared Obtain(const Key& key, const std::function<QImage()>& paintUntinted);
    /// An untinted picture being painted, and what a turned copy needs to know of it, if it is to be turned: the
    /// painting's thread finds that once it has painted the picture.
    struct InFlight {
        std::unique_ptr<Painting> painting;
        std::shared_ptr<Raster> measures;
    };
    using PaintingEntry = std::map<Key, InFlight>::iterator;
    /// Waits for the painting, and keeps its picture. Returns the next painting.
    PaintingEntry TakeIn(PaintingEntry painting);
    void PaintInBackground(const Engine::Picture& picture, QSize size, Shown shown);

    struct TurnKey {
        const Raster* raster;
        int width;
        int height;
        float degrees;
        /// The fraction of a pixel, in steps of a 64th.
        int x;
        int y;
        int left;
        int top;
        int right;
        int bottom;
        const Raster* backdrop;
        int backdropX;
        int backdropY;
        auto operator<=>(const TurnKey&) const = default;
    };
    struct Turn {
        /// Keep the key's rasters alive, so that no other one takes their addresses.
        Shared source;
        Shared backdrop;
        std::shared_ptr<const PackedImage> packed;
        QPoint offset;
        /// The turn unpacked, while it is shown.
        std::weak_ptr<Raster> shown;
        long lastUse = 0;
    };
    void KeepTurnsToBudget();

    std::map<Key, Shared> m_rasters;
    std::map<TurnKey, Turn> m_turns;
    /// The latest turns painted, oldest first.
    std::deque<TurnKey> m_recentTurns;
    /// Untinted pictures being painted, and not yet in `m_rasters`.
    std::map<Key, InFlight> m_paintings;
    long m_uses = 0;
    bool m_grown = false;
};

} // namespace Glimmerax::Platform
