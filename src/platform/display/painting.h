#pragma once

#include "engine/canvas/draw_list.h"

#include <QImage>
#include <QRegion>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <vector>

/// Makes the images that the scene graph cannot make itself.
namespace Glimmerax::Platform {

/// Where an image keeps its pixels. The heap's free room goes back to the system only when the program hands it back,
/// after it lets pictures go; an image that is let go at a moment of someone else's choosing, on a thread of theirs,
/// keeps a large picture's pixels in memory of their own, which goes back the moment its last copy goes.
enum class PixelStore { Heap, OwnMapping };

/// A picture being painted on Qt's pool of threads, a large one in bands on several. It starts at once, and waits for
/// its threads when it is destroyed. Nothing of it is shared with them but its own pixels. An opaque picture comes
/// without an alpha channel, which lets the software renderer copy instead of blend.
class Painting {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    /// Called on the thread that paints the last band, with the finished image, which it may take; the painting counts
    /// as done only once it returns.
    using WhenPainted = std::function<void(QImage& image)>;

    Painting(const Engine::Picture& picture, QSize size, WhenPainted whenPainted = {},
             PixelStore store = PixelStore::Heap);
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    ~Painting();

    /// Returns whether it is done.
    bool AwaitUntil(Deadline deadline) const;
    /// Waits for it to be done.
    QImage TakeImage();

private:
    struct Band;

    QImage m_image;
    WhenPainted m_whenPainted;
    std::vector<Band> m_bands;
    std::atomic<int> m_bandsLeft;
    std::promise<void> m_painted;
    std::future<void> m_done;
};

/// An image with much transparency, kept in little room: of each row, only the runs of pixels that are not wholly
/// transparent.
class PackedImage {
public:
    explicit PackedImage(const QImage& image);

    QImage Unpacked() const;
    qsizetype Bytes() const;
    QSize Size() const { return m_size; }
    /// Where the pixels of row `y` that are not wholly transparent lie: [first, last), if it has any.
    std::optional<std::pair<int, int>> RowExtent(int y) const;
    /// Lays the image over `target` within `clip`, as the window lays one picture over another, without unpacking it:
    /// only its runs are visited. `origin` is where its first pixel lies in the target, and the clip is in the image's
    /// pixels. The image is premultiplied, and the target of a format of 32 bits that is.
    void BlendOnto(QImage& target, QPoint origin, const QRegion& clip) const;

private:
    struct Run {
        int y;
        int x;
        int length;
    };

    QSize m_size;
    QImage::Format m_format;
    std::vector<Run> m_runs;
    /// Those of all runs, one after another.
    std::vector<QRgb> m_pixels;
    /// For each row, and one past the last, its first run and where that run's pixels start.
    std::vector<std::pair<std::size_t, std::size_t>> m_rowStarts;
};

/// The runs of wholly opaque pixels of each row of an image, which hide whatever lies under them.
class OpaqueRows {
public:
    explicit OpaqueRows(const QImage& image);

    /// Whether pixels [from, to) of row `y` are all wholly opaque.
    bool Cover(int y, int from, int to) const;

private:
    QSize m_size;
    /// For each row, and one past the last, its first run.
    std::vector<std::size_t> m_rowStarts;
    /// [from, to) of each run.
    std::vector<std::pair<int, int>> m_runs;
};

QImage PaintPicture(const Engine::Picture& picture, QSize size);
/// Multiplies the colours; alpha stays.
QImage Tinted(QImage image, QRgb tint);
QImage PaintBlurred(const Engine::Picture& picture, QSize size);
/// `sharp` inside the spot and `blurred`, which is as large, around it.
QImage PaintFocused(const QImage& sharp, QImage blurred, const Engine::ClearSpot& spot);
/// How far from the image's centre its farthest pixel that is not wholly transparent lies, in pixels.
float Reach(const QImage& image);
/// Whether the image looks the same after half a turn about its centre: no channel of a pixel is more than a level
/// from that of the pixel opposite.
bool SameAfterHalfTurn(const QImage& image);
enum class Symmetry { None, HalfTurn };
/// A picture of one colour whose pixels differ only in how opaque they are, kept as that colour and each pixel's
/// opacity: a quarter of its bytes, in tiles of 8 × 8 pixels that each fill one line of the processor's cache, so that
/// a turned row, which reads a slanted line of the picture, and the rows beside it read few lines, and those again.
struct Opacities {
    static constexpr int TileSide = 8;
    struct alignas(64) Tile {
        std::array<std::array<std::uint8_t, TileSide>, TileSide> rows;
    };

    /// Where the opacity of that pixel lies among the tiles' bytes.
    static std::int32_t Offset(std::int32_t x, std::int32_t y, std::int32_t tilesAcross)
    {
        return ((y / TileSide * tilesAcross + x / TileSide) * TileSide + y % TileSide) * TileSide + x % TileSide;
    }
    std::uint8_t At(int x, int y) const
    {
        return reinterpret_cast<const std::uint8_t*>(tiles.data())[Offset(x, y, tilesAcross)];
    }

    /// Opaque.
    QRgb colour = 0;
    int width = 0;
    int height = 0;
    int tilesAcross = 0;
    /// Row after row of tiles, and one more, so that four bytes can be read from any pixel's.
    std::vector<Tile> tiles;
};
/// The image's opacities, if each of its pixels is one colour at the pixel's own opacity, within two levels; an image
/// with no pixel that shows has none.
std::optional<Opacities> OneColour(const QImage& image);
/// An opaque image that lies under a turned picture, pixel for pixel: where its first pixel lies, in the coordinates of
/// the turn's window.
struct Backdrop {
    const QImage* image = nullptr;
    QPoint place;
};
/// `image` stretched over `size` and turned by `degrees` about its corner, which lies at `corner`, sampled plainly as
/// the software renderer samples a picture that turns. Only what lies within `reach` of its centre, and `within`, is
/// painted: `origin` is where the result's first pixel lies. An image that looks the same after half a turn is
/// sampled only about half as much, and one given with its opacities is read from those, to the same pixels within as
/// many levels as they were found within. Given a backdrop that it covers most of, the result is the turn laid over all
/// of the backdrop that lies within `within`, opaque, with the pixels that the window would show.
QImage PaintTurned(const QImage& image, QSizeF size, float degrees, QPointF corner, float reach, QRect within,
                   Symmetry symmetry, const Opacities* opacities, const Backdrop& backdrop, QPoint& origin);
/// `picture` placed as `item` says on a screen of the given size, seen through `mask`. The result is as large as the
/// mask, and stands for the whole screen.
QImage PaintMasked(const QImage& picture, const QImage& mask, const Engine::DrawItem& item, Engine::Vector2 screenSize);

} // namespace Glimmerax::Platform
