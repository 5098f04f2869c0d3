#include "platform/display/painting.h"

#include "platform/qt_application.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>
#include <sys/mman.h>

#include <array>
#include <cstring>
#include <new>
#include <span>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

constexpr auto Translucent = QImage::Format_ARGB32_Premultiplied;

QImage Blank(QSize size)
{
    QImage image{size, Translucent};
    image.fill(Qt::transparent);
    return image;
}

/// An image's pixels in anonymous memory of their own. The mapping starts with its length, so that the image's clean-up
/// can unmap it; the pixels start a cache line further.
QImage InOwnMapping(QSize size)
{
    constexpr std::size_t Header = 64;
    const qsizetype bytesPerLine = qsizetype{size.width()} * static_cast<qsizetype>(sizeof(QRgb));
    const std::size_t length =
        Header + static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
    void* start = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return {};
    ::new (start) std::size_t{length};
    const auto unmap = [](void* mapping) { ::munmap(mapping, *static_cast<const std::size_t*>(mapping)); };
    return {static_cast<uchar*>(start) + Header, size.width(), size.height(), bytesPerLine, Translucent, unmap, start};
}

/// An image whose pixels are yet to be painted.
QImage Unpainted(QSize size, PixelStore store)
{
    // Below some pages, a mapping of its own costs more than the heap's room that it would spare.
    constexpr qsizetype SmallestMapped = 128 << 10;
    const qsizetype bytes = qsizetype{size.width()} * size.height() * static_cast<qsizetype>(sizeof(QRgb));
    if (store == PixelStore::OwnMapping && bytes >= SmallestMapped) {
        if (QImage mapped = InOwnMapping(size); !mapped.isNull())
            return mapped;
    }
    return {size, Translucent};
}

std::span<QRgb> Pixels(QImage& image)
{
    return {reinterpret_cast<QRgb*>(image.bits()), static_cast<std::size_t>(image.sizeInBytes()) / sizeof(QRgb)};
}

QImage WithoutNeedlessAlpha(QImage image)
{
    if (std::ranges::all_of(Pixels(image), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
        image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

/// Mixes two premultiplied pixels, two channels at a time. `share` is that of the second, out of 256.
QRgb Mix(QRgb first, QRgb second, uint share)
{
    constexpr uint TwoChannels = 0x00ff00ff;
    const auto mix = [&](uint a, uint b) { return (a & TwoChannels) * (256 - share) + (b & TwoChannels) * share; };
    return (mix(first, second) >> 8 & TwoChannels) | (mix(first >> 8, second >> 8) & ~TwoChannels);
}

/// Where a row of pixels reads the image, in numbers with 16 bits after the point, which step along the row faster
/// than floating ones: the place of its first pixel, the step from one pixel to the next, and how far the rows some way
/// further down read from those of this one.
struct RowWalk {
    static constexpr int Bits = 16;
    static std::int32_t Fixed(double value) { return static_cast<std::int32_t>(std::lround(value * (1 << Bits))); }

    std::int32_t u;
    std::int32_t v;
    std::int32_t stepU;
    std::int32_t stepV;
    std::int32_t aheadU;
    std::int32_t aheadV;
};

/// A turned row reads a slanted line of the image, which the processor cannot foresee: each group of pixels asks for
/// what the same pixels of a row further down will read, so that it is at hand when that row comes.
constexpr int PixelsPerForesight = 8;
constexpr int RowsForeseen = 6;

/// An address, not a pointer: near the image's edges it may lie outside it, which a prefetch allows.
void Foresee(std::intptr_t address)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the address may lie outside the image, which a pointer may not.
    __builtin_prefetch(reinterpret_cast<const void*>(address));
}

void Foresee(const QRgb* source, int stride, std::int32_t u, std::int32_t v)
{
    const auto offset = static_cast<std::intptr_t>(v >> RowWalk::Bits) * stride + (u >> RowWalk::Bits);
    Foresee(reinterpret_cast<std::intptr_t>(source) + offset * static_cast<std::intptr_t>(sizeof(QRgb)));
}

void Foresee(const std::uint8_t* bytes, std::int32_t offset)
{
    Foresee(reinterpret_cast<std::intptr_t>(bytes) + offset);
}

/// Each of the `count` pixels of the row takes the image's pixel under it.
void SampleRowPlainly(const QRgb* source, int stride, RowWalk walk, QRgb* row, int count)
{
    for (int x = 0; x < count; ++x, walk.u += walk.stepU, walk.v += walk.stepV) {
        if (x % PixelsPerForesight == 0)
            Foresee(source, stride, walk.u + walk.aheadU, walk.v + walk.aheadV);
        row[x] = source[(walk.v >> RowWalk::Bits) * stride + (walk.u >> RowWalk::Bits)];
    }
}

#if defined(__x86_64__)
/// The same, eight pixels at a time, gathered by one instruction: the places are the same sums of the same steps.
[[gnu::target("avx2")]] void SampleRowGathering(const QRgb* source, int stride, RowWalk walk, QRgb* row, int count)
{
    constexpr int Lanes = PixelsPerForesight;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(walk.u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(walk.stepU)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(walk.v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(walk.stepV)));
    const __m256i stepU = _mm256_set1_epi32(walk.stepU * Lanes);
    const __m256i stepV = _mm256_set1_epi32(walk.stepV * Lanes);
    const __m256i rowLength = _mm256_set1_epi32(stride);
    int x = 0;
    for (; x + Lanes <= count; x += Lanes) {
        Foresee(source, stride, walk.u + x * walk.stepU + walk.aheadU, walk.v + x * walk.stepV + walk.aheadV);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, RowWalk::Bits), rowLength),
                                               _mm256_srai_epi32(u, RowWalk::Bits));
        const __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(source), index, sizeof(QRgb));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), pixels);
        u = _mm256_add_epi32(u, stepU);
        v = _mm256_add_epi32(v, stepV);
    }
    walk.u += x * walk.stepU;
    walk.v += x * walk.stepV;
    SampleRowPlainly(source, stride, walk, row + x, count - x);
}

#endif

/// `x` times `share` out of 255, on each channel, rounded as the window rounds when it blends.
QRgb Scaled(QRgb x, uint share)
{
    std::uint64_t t =
        ((static_cast<std::uint64_t>(x) | static_cast<std::uint64_t>(x) << 24) & 0x00ff00ff00ff00ff) * share;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ff) + 0x0080008000800080) >> 8 & 0x00ff00ff00ff00ff;
    return static_cast<QRgb>(t) | static_cast<QRgb>(t >> 24);
}

/// Each of the `count` premultiplied pixels laid over the backdrop's, as the window lays one picture over another, so
/// that the result has the very pixels that the window would show.
void BlendOverPlainly(const QRgb* over, const QRgb* backdrop, QRgb* row, int count)
{
    for (int x = 0; x < count; ++x)
        row[x] = over[x] + Scaled(backdrop[x], 255 - qAlpha(over[x]));
}

#if defined(__x86_64__)
/// The same, eight pixels at a time.
[[gnu::target("avx2")]] void BlendOverEightAtATime(const QRgb* over, const QRgb* backdrop, QRgb* row, int count)
{
    constexpr int Lanes = 8;
    const __m256i redAndBlue = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000));
    int x = 0;
    for (; x + Lanes <= count; x += Lanes) {
        const __m256i top = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + x));
        const __m256i bottom = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(backdrop + x));
        // Most of a picture that turns over a backdrop is wholly transparent, or wholly opaque.
        if (_mm256_testz_si256(top, top)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), bottom);
            continue;
        }
        if (_mm256_testc_si256(top, alphas)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), top);
            continue;
        }
        __m256i share = _mm256_sub_epi32(opaque, _mm256_srli_epi32(top, 24));
        share = _mm256_or_si256(share, _mm256_slli_epi32(share, 16));
        __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(bottom, redAndBlue), share);
        __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(bottom, 8), share);
        rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
        ag = _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half);
        const __m256i under = _mm256_or_si256(_mm256_andnot_si256(redAndBlue, ag), rb);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_add_epi32(top, under));
    }
    BlendOverPlainly(over + x, backdrop + x, row + x, count - x);
}
#endif

/// Each of the `count` pixels of the row takes the colour at the opacity under it, premultiplied as the window
/// multiplies a pixel by an opacity.
void SampleOpacitiesPlainly(const Opacities& opacities, RowWalk walk, QRgb* row, int count)
{
    const auto* alphas = reinterpret_cast<const std::uint8_t*>(opacities.tiles.data());
    for (int x = 0; x < count; ++x, walk.u += walk.stepU, walk.v += walk.stepV) {
        const auto at = [&](std::int32_t u, std::int32_t v) {
            return Opacities::Offset(u >> RowWalk::Bits, v >> RowWalk::Bits, opacities.tilesAcross);
        };
        if (x % PixelsPerForesight == 0)
            Foresee(alphas, at(walk.u + walk.aheadU, walk.v + walk.aheadV));
        row[x] = Scaled(opacities.colour, alphas[at(walk.u, walk.v)]);
    }
}

#if defined(__x86_64__)
/// The same, eight pixels at a time: four bytes gathered from each place, of which the first is its opacity.
[[gnu::target("avx2")]] void SampleOpacitiesGathering(const Opacities& opacities, RowWalk walk, QRgb* row, int count)
{
    static_assert(Opacities::TileSide == 8 && sizeof(Opacities::Tile) == 64);
    constexpr int Lanes = PixelsPerForesight;
    const auto* alphas = reinterpret_cast<const std::uint8_t*>(opacities.tiles.data());
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(walk.u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(walk.stepU)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(walk.v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(walk.stepV)));
    const __m256i stepU = _mm256_set1_epi32(walk.stepU * Lanes);
    const __m256i stepV = _mm256_set1_epi32(walk.stepV * Lanes);
    const __m256i tilesAcross = _mm256_set1_epi32(opacities.tilesAcross);
    const __m256i withinTile = _mm256_set1_epi32(Opacities::TileSide - 1);
    const __m256i redAndBlue = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i opacity = _mm256_set1_epi32(0xff);
    const __m256i colourRedAndBlue = _mm256_set1_epi32(static_cast<int>(opacities.colour & 0x00ff00ff));
    const __m256i colourAlphaAndGreen = _mm256_set1_epi32(static_cast<int>(opacities.colour >> 8 & 0x00ff00ff));
    int x = 0;
    for (; x + Lanes <= count; x += Lanes) {
        const std::int32_t aheadU = walk.u + x * walk.stepU + walk.aheadU;
        const std::int32_t aheadV = walk.v + x * walk.stepV + walk.aheadV;
        Foresee(alphas, Opacities::Offset(aheadU >> RowWalk::Bits, aheadV >> RowWalk::Bits, opacities.tilesAcross));
        // The tile's first byte, and the pixel's within it: ((v / 8 * tilesAcross + u / 8) * 8 + v % 8) * 8 + u % 8.
        const __m256i across = _mm256_srai_epi32(u, RowWalk::Bits);
        const __m256i down = _mm256_srai_epi32(v, RowWalk::Bits);
        const __m256i tile =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(down, 3), tilesAcross), _mm256_srai_epi32(across, 3));
        const __m256i index = _mm256_or_si256(
            _mm256_slli_epi32(_mm256_or_si256(_mm256_slli_epi32(tile, 3), _mm256_and_si256(down, withinTile)), 3),
            _mm256_and_si256(across, withinTile));
        u = _mm256_add_epi32(u, stepU);
        v = _mm256_add_epi32(v, stepV);
        __m256i share =
            _mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(alphas), index, 1), opacity);
        // Most of the turn is wholly transparent.
        if (_mm256_testz_si256(share, share)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), share);
            continue;
        }
        share = _mm256_or_si256(share, _mm256_slli_epi32(share, 16));
        __m256i rb = _mm256_mullo_epi16(colourRedAndBlue, share);
        __m256i ag = _mm256_mullo_epi16(colourAlphaAndGreen, share);
        rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
        ag = _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x),
                            _mm256_or_si256(_mm256_andnot_si256(redAndBlue, ag), rb));
    }
    walk.u += x * walk.stepU;
    walk.v += x * walk.stepV;
    SampleOpacitiesPlainly(opacities, walk, row + x, count - x);
}
#endif

using RowSampler = void (*)(const QRgb* source, int stride, RowWalk walk, QRgb* row, int count);
using OpacitiesSampler = void (*)(const Opacities& opacities, RowWalk walk, QRgb* row, int count);
using RowBlender = void (*)(const QRgb* over, const QRgb* backdrop, QRgb* row, int count);

#if defined(__x86_64__)
bool HasAvx2()
{
    // Static objects may be made before the processor's features are known.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const RowSampler SampleRow = HasAvx2() ? SampleRowGathering : SampleRowPlainly;
const OpacitiesSampler SampleOpacities = HasAvx2() ? SampleOpacitiesGathering : SampleOpacitiesPlainly;
const RowBlender BlendOver = HasAvx2() ? BlendOverEightAtATime : BlendOverPlainly;
#else
const RowSampler SampleRow = SampleRowPlainly;
const OpacitiesSampler SampleOpacities = SampleOpacitiesPlainly;
const RowBlender BlendOver = BlendOverPlainly;
#endif

qint64 Area(const QRect& rect)
{
    return static_cast<qint64>(rect.width()) * rect.height();
}

/// The `count` pixels from `from` on, in the other order.
void CopyReversed(const QRgb* from, int count, QRgb* to)
{
    using Eight = std::uint32_t __attribute__((vector_size(32)));
    constexpr int Lanes = sizeof(Eight) / sizeof(QRgb);
    int x = 0;
    for (; x + Lanes <= count; x += Lanes) {
        Eight pixels;
        std::memcpy(&pixels, from + count - x - Lanes, sizeof pixels);
        pixels = __builtin_shufflevector(pixels, pixels, 7, 6, 5, 4, 3, 2, 1, 0);
        std::memcpy(to + x, &pixels, sizeof pixels);
    }
    for (; x < count; ++x)
        to[x] = from[count - 1 - x];
}

/// The steps from `start`, of `step` each, among the first `count`, that stay inside an image of the given size:
/// [first, last). A little room is left at its edges, so that no sum of fixed-point steps falls outside it.
std::pair<int, int> StepsWithin(QPointF start, QPointF step, QSizeF size, int count)
{
    // Each step may be off by half of the fixed point's least bit.
    const double margin = (count + 1) / 65536.0;
    double first = 0;
    double last = count - 1;
    const auto keepWithin = [&](double from, double by, double length) {
        if (std::abs(by) < 1e-12) {
            if (from < margin || from > length - margin)
                last = -1;
            return;
        }
        const double a = (margin - from) / by;
        const double b = (length - margin - from) / by;
        first = std::max(first, std::ceil(std::min(a, b)));
        last = std::min(last, std::floor(std::max(a, b)));
    };
    keepWithin(start.x(), step.x(), size.width());
    keepWithin(start.y(), step.y(), size.height());
    return last < first ? std::pair{0, 0} : std::pair{static_cast<int>(first), static_cast<int>(last) + 1};
}

} // namespace

/// Some rows of the image, which one thread paints. Each band reads and outlines the whole picture again.
struct Painting::Band {
    void Paint() const
    {
        QImage rows{pixels, size.width(), height, Translucent};
        rows.fill(Qt::transparent);
        QPainter painter{&rows};
        QSvgRenderer{file}.render(&painter, QRect{{0, -top}, size});
    }

    QString file;
    QSize size;
    uchar* pixels;
    int top;
    int height;
};

// On any thread but those of its pool, Qt shares out every single fill, which costs more than the fill itself: even a
// small picture is painted there.
Painting::Painting(const Picture& picture, QSize size, WhenPainted whenPainted, PixelStore store)
    : m_image(Unpainted(size, store)), m_whenPainted(std::move(whenPainted)), m_done(m_painted.get_future())
{
    // Only a large picture gains by being split.
    constexpr int PixelsPerBand = 150'000;
    constexpr int MostBands = 4;
    const int count = std::clamp(size.width() * size.height() / PixelsPerBand, 1, MostBands);
    const int height = (size.height() + count - 1) / count;
    const QString file = ToQt(picture.file.native());
    for (int top = 0; top < size.height(); top += height)
        m_bands.push_back({file, size, m_image.scanLine(top), top, std::min(height, size.height() - top)});

    const auto finish = [this] {
        if (!m_image.isNull())
            m_image = WithoutNeedlessAlpha(std::move(m_image));
        if (m_whenPainted)
            m_whenPainted(m_image);
        m_painted.set_value();
    };
    m_bandsLeft = static_cast<int>(m_bands.size());
    if (m_bands.empty())
        finish();
    for (const Band& band : m_bands) {
        QThreadPool::globalInstance()->start([this, &band, finish] {
            band.Paint();
            if (m_bandsLeft.fetch_sub(1, std::memory_order_acq_rel) == 1)
                finish();
        });
    }
}

Painting::~Painting()
{
    m_done.wait();
}

bool Painting::AwaitUntil(Deadline deadline) const
{
    return m_done.wait_until(deadline) == std::future_status::ready;
}

QImage Painting::TakeImage()
{
    m_done.wait();
    return std::move(m_image);
}

PackedImage::PackedImage(const QImage& image) : m_size(image.size()), m_format(image.format())
{
    // A run goes on over a gap shorter than this, which costs less than a run of its own.
    constexpr int ShortestGap = 4;
    for (int y = 0; y < image.height(); ++y) {
        m_rowStarts.emplace_back(m_runs.size(), m_pixels.size());
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            for (int next = end; next < image.width() && next - end < ShortestGap; ++next) {
                if (row[next] != 0)
                    end = next + 1;
            }
            m_runs.push_back({y, x, end - x});
            m_pixels.insert(m_pixels.end(), row + x, row + end);
            x = end;
        }
    }
    m_rowStarts.emplace_back(m_runs.size(), m_pixels.size());
}

void PackedImage::BlendOnto(QImage& target, QPoint origin, const QRegion& clip) const
{
    for (const QRect& rect : clip& QRect{{}, m_size}) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* const row = reinterpret_cast<QRgb*>(target.scanLine(origin.y() + y)) + origin.x();
            const QRgb* pixels = m_pixels.data() + m_rowStarts[y].second;
            for (std::size_t run = m_rowStarts[y].first; run < m_rowStarts[y + 1].first; ++run) {
                const Run& each = m_runs[run];
                const int from = std::max(each.x, rect.left());
                const int to = std::min(each.x + each.length, rect.right() + 1);
                if (from < to)
                    BlendOver(pixels + (from - each.x), row + from, row + from, to - from);
                pixels += each.length;
            }
        }
    }
}

QImage PackedImage::Unpacked() const
{
    // Each pixel is written once, the gaps too, so that the image need not be cleared first.
    QImage image{m_size, m_format};
    auto run = m_runs.begin();
    const QRgb* pixels = m_pixels.data();
    for (int y = 0; y < m_size.height(); ++y) {
        auto* const row = reinterpret_cast<QRgb*>(image.scanLine(y));
        int x = 0;
        for (; run != m_runs.end() && run->y == y; ++run) {
            std::fill(row + x, row + run->x, 0);
            std::copy_n(pixels, run->length, row + run->x);
            pixels += run->length;
            x = run->x + run->length;
        }
        std::fill(row + x, row + m_size.width(), 0);
    }
    return image;
}

std::optional<std::pair<int, int>> PackedImage::RowExtent(int y) const
{
    const auto [first, firstPixel] = m_rowStarts[y];
    const std::size_t end = m_rowStarts[y + 1].first;
    if (first == end)
        return std::nullopt;
    return std::pair{m_runs[first].x, m_runs[end - 1].x + m_runs[end - 1].length};
}

OpaqueRows::OpaqueRows(const QImage& image) : m_size(image.size())
{
    const QImage pixels = image.convertToFormat(Translucent);
    for (int y = 0; y < pixels.height(); ++y) {
        m_rowStarts.push_back(m_runs.size());
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width();) {
            if (qAlpha(row[x]) != 255) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < pixels.width() && qAlpha(row[x]) == 255)
                ++x;
            m_runs.emplace_back(from, x);
        }
    }
    m_rowStarts.push_back(m_runs.size());
}

bool OpaqueRows::Cover(int y, int from, int to) const
{
    if (y < 0 || y >= m_size.height())
        return false;
    const auto runs = std::span{m_runs}.subspan(m_rowStarts[y], m_rowStarts[y + 1] - m_rowStarts[y]);
    return std::ranges::any_of(runs, [&](const auto& run) { return run.first <= from && to <= run.second; });
}

qsizetype PackedImage::Bytes() const
{
    return static_cast<qsizetype>(m_runs.size() * sizeof(Run)) + static_cast<qsizetype>(m_pixels.size() * sizeof(QRgb));
}

QImage PaintPicture(const Picture& picture, QSize size)
{
    return Painting{picture, size}.TakeImage();
}

QImage Tinted(QImage image, QRgb tint)
{
    for (QRgb& pixel : Pixels(image)) {
        pixel = qRgba(qRed(pixel) * qRed(tint) / 255, qGreen(pixel) * qGreen(tint) / 255,
                      qBlue(pixel) * qBlue(tint) / 255, qAlpha(pixel));
    }
    return image;
}

// The picture is painted small, and enlarged in steps so that no blocks show.
QImage PaintBlurred(const Picture& picture, QSize size)
{
    constexpr int Coarseness = 8;
    QImage image = PaintPicture(picture, QSize{picture.width, picture.height} / Coarseness + QSize{1, 1})
                       .convertToFormat(Translucent);
    for (const QSize step : {image.size() * 2, image.size() * 4, size})
        image = image.scaled(step, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage PaintFocused(const QImage& sharp, QImage blurred, const ClearSpot& spot)
{
    // The width of the soft edge around the spot, in its radii.
    constexpr float Falloff = 0.3f;
    const Vector2 size{static_cast<float>(sharp.width()), static_cast<float>(sharp.height())};
    const Vector2 center = Vector2{spot.center.x, 1 - spot.center.y} * size;
    const Vector2 radiiPerPixel{1 / std::max(spot.radius.x * size.x, 1.f), 1 / std::max(spot.radius.y * size.y, 1.f)};

    for (int y = 0; y < sharp.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(sharp.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(blurred.scanLine(y));
        for (int x = 0; x < sharp.width(); ++x) {
            const float radii =
                ((Vector2{static_cast<float>(x), static_cast<float>(y)} - center) * radiiPerPixel).Length();
            to[x] = Mix(from[x], to[x], static_cast<uint>(std::clamp((radii - 1) / Falloff, 0.f, 1.f) * 256));
        }
    }
    return WithoutNeedlessAlpha(std::move(blurred));
}

float Reach(const QImage& image)
{
    const QPointF centre{image.width() / 2.0, image.height() / 2.0};
    double farthest = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const double down = std::max(std::abs(y - centre.y()), std::abs(y + 1 - centre.y()));
        // Only the outermost pixels of a row that are not transparent can be the farthest.
        int left = 0;
        while (left < image.width() && qAlpha(row[left]) == 0)
            ++left;
        int right = image.width() - 1;
        while (right > left && qAlpha(row[right]) == 0)
            --right;
        if (left == image.width())
            continue;
        const double across = std::max({std::abs(left - centre.x()), std::abs(right + 1 - centre.x())});
        farthest = std::max(farthest, std::hypot(across, down));
    }
    return static_cast<float>(farthest);
}

bool SameAfterHalfTurn(const QImage& image)
{
    constexpr int MostLevels = 1;
    const auto near = [](QRgb a, QRgb b) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)) > MostLevels)
                return false;
        }
        return true;
    };
    for (int y = 0; y < (image.height() + 1) / 2; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* opposite = reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1 - y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != opposite[image.width() - 1 - x] && !near(row[x], opposite[image.width() - 1 - x]))
                return false;
        }
    }
    return true;
}

std::optional<Opacities> OneColour(const QImage& image)
{
    if (image.format() != Translucent || image.isNull())
        return std::nullopt;
    // The colour that fits the pixels best, weighed by how much each shows of it.
    std::array<double, 3> sums{};
    double weights = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double alpha = qAlpha(row[x]);
            sums[0] += qRed(row[x]) * alpha;
            sums[1] += qGreen(row[x]) * alpha;
            sums[2] += qBlue(row[x]) * alpha;
            weights += alpha * alpha;
        }
    }
    if (weights == 0)
        return std::nullopt;
    const auto channel = [&](double sum) {
        return std::clamp(static_cast<int>(std::lround(sum * 255 / weights)), 0, 255);
    };
    Opacities opacities{.colour = qRgb(channel(sums[0]), channel(sums[1]), channel(sums[2])),
                        .width = image.width(),
                        .height = image.height(),
                        .tilesAcross = (image.width() + Opacities::TileSide - 1) / Opacities::TileSide,
                        .tiles = {}};
    const int tilesDown = (image.height() + Opacities::TileSide - 1) / Opacities::TileSide;
    // One tile more, for reads of four bytes from the last pixel's.
    opacities.tiles.resize(static_cast<std::size_t>(opacities.tilesAcross) * tilesDown + 1);
    auto* const alphas = reinterpret_cast<std::uint8_t*>(opacities.tiles.data());
    // The gradients that paint such a picture round their colours on their own: a few pixels lie two levels off.
    constexpr int MostLevels = 2;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto alpha = static_cast<std::uint8_t>(qAlpha(row[x]));
            const QRgb expected = Scaled(opacities.colour, alpha);
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(static_cast<int>(row[x] >> shift & 0xff) - static_cast<int>(expected >> shift & 0xff)) >
                    MostLevels)
                    return std::nullopt;
            }
            alphas[Opacities::Offset(x, y, opacities.tilesAcross)] = alpha;
        }
    }
    return opacities;
}

QImage PaintTurned(const QImage& image, QSizeF size, float degrees, QPointF corner, float reach, QRect within,
                   Symmetry symmetry, const Opacities* opacities, const Backdrop& backdrop, QPoint& origin)
{
    QTransform turn;
    turn.translate(corner.x(), corner.y());
    turn.rotate(degrees);
    const QPointF centre = turn.map(QPointF{size.width() / 2, size.height() / 2});
    const QRectF reached{centre - QPointF{reach, reach}, QSizeF{2 * reach, 2 * reach}};
    QRect pixels = (turn.mapRect(QRectF{{}, size}) & reached).toAlignedRect() & within;
    // Painted onto what lies under it, the turn is opaque, and the window copies it instead of blending it. It then
    // covers all that is seen of the backdrop, which the window need not paint at all: where the backdrop showed around
    // it, what the window painted again would be many rectangles, which it paints slowly, on several threads.
    // Only a turn that covers most of it is painted onto it, since the window then paints all of it again at each turn.
    const QRect under = backdrop.image ? QRect{backdrop.place, backdrop.image->size()} & within : QRect{};
    const bool onto = under.contains(pixels) && 2 * Area(pixels) >= Area(under);
    if (onto)
        pixels = under;
    origin = pixels.topLeft();
    // Each pixel is written once, the transparent ones too, so that the image need not be cleared first.
    QImage turned{pixels.size().expandedTo({1, 1}), onto ? QImage::Format_RGB32 : Translucent};

    // Each pixel takes the image's pixel under its centre, as the software renderer samples a picture that turns. Only
    // the pixels within reach are visited: this costs a fraction of what drawing the image turned with a painter does.
    const QTransform toImage = (QTransform::fromScale(size.width() / image.width(), size.height() / image.height()) *
                                turn * QTransform::fromTranslate(-pixels.x(), -pixels.y()))
                                   .inverted();
    const QPointF local = centre - QPointF{pixels.topLeft()};
    const auto* source = reinterpret_cast<const QRgb*>(image.constBits());
    const int sourceStride = static_cast<int>(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)));
    const QSizeF sourceSize = image.size();
    // Pixels [from, to) of row y.
    const auto sample = [&](QRgb* row, int y, int from, int to) {
        if (from >= to)
            return;
        const double down = y + 0.5 - local.y();
        const double across = std::sqrt(std::max(0.0, static_cast<double>(reach) * reach - down * down));
        // The window may cut the circle so that a row holds none of it.
        const int left = std::clamp(static_cast<int>(std::floor(local.x() - across)), from, to);
        const int right = std::clamp(static_cast<int>(std::ceil(local.x() + across)), left, to);
        const QPointF start = toImage.map(QPointF{left + 0.5, y + 0.5});
        const auto [first, last] = StepsWithin(start, {toImage.m11(), toImage.m12()}, sourceSize, right - left);
        const RowWalk walk{RowWalk::Fixed(start.x() + first * toImage.m11()),
                           RowWalk::Fixed(start.y() + first * toImage.m12()),
                           RowWalk::Fixed(toImage.m11()),
                           RowWalk::Fixed(toImage.m12()),
                           RowWalk::Fixed(RowsForeseen * toImage.m21()),
                           RowWalk::Fixed(RowsForeseen * toImage.m22())};
        std::fill(row + from, row + left + first, 0);
        if (opacities)
            SampleOpacities(*opacities, walk, row + left + first, last - first);
        else
            SampleRow(source, sourceStride, walk, row + left + first, last - first);
        std::fill(row + left + std::max(first, last), row + to, 0);
    };

    const int width = turned.width();
    // Onto a backdrop, the turn's own pixels of a row, and of the row opposite, are sampled here first.
    std::vector<QRgb> own(onto ? 2 * width : 0);
    const auto ownRow = [&](int y, int which) {
        return onto ? own.data() + which * width : reinterpret_cast<QRgb*>(turned.scanLine(y));
    };
    const auto show = [&](int y, const QRgb* row) {
        if (!onto)
            return;
        const auto* under =
            reinterpret_cast<const QRgb*>(backdrop.image->constScanLine(pixels.y() + y - backdrop.place.y()));
        BlendOver(row, under + pixels.x() - backdrop.place.x(), reinterpret_cast<QRgb*>(turned.scanLine(y)), width);
    };

    // A picture that looks the same after half a turn, turned about a whole or half pixel, looks the same in the
    // window after half a turn about that point too: a row takes the pixels of the row opposite in the other order.
    const auto whole = [](double value) { return std::abs(value - std::round(value)) < 1e-3; };
    const bool mirrors = symmetry == Symmetry::HalfTurn && whole(2 * local.x()) && whole(2 * local.y());
    // The pixel opposite x is oppositeX - x, and the row opposite y oppositeY - y.
    const int oppositeX = static_cast<int>(std::lround(2 * local.x())) - 1;
    const int oppositeY = static_cast<int>(std::lround(2 * local.y())) - 1;
    // The columns whose opposites lie in the image.
    const int firstMirrored = std::clamp(oppositeX - (width - 1), 0, width);
    const int lastMirrored = std::clamp(oppositeX + 1, firstMirrored, width);
    for (int y = 0; y < turned.height(); ++y) {
        const int opposite = oppositeY - y;
        const bool paired = mirrors && opposite >= 0 && opposite < turned.height() && opposite != y;
        // Painted with the row opposite.
        if (paired && opposite < y)
            continue;
        QRgb* const row = ownRow(y, 0);
        sample(row, y, 0, width);
        show(y, row);
        if (!paired)
            continue;
        QRgb* const mirrored = ownRow(opposite, 1);
        sample(mirrored, opposite, 0, firstMirrored);
        CopyReversed(row + oppositeX - (lastMirrored - 1), lastMirrored - firstMirrored, mirrored + firstMirrored);
        sample(mirrored, opposite, lastMirrored, width);
        show(opposite, mirrored);
    }
    return turned;
}

QImage PaintMasked(const QImage& picture, const QImage& mask, const DrawItem& item, Vector2 screenSize)
{
    QImage image = Blank(mask.size());
    QPainter painter{&image};
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.scale(static_cast<qreal>(mask.width()) / screenSize.x, static_cast<qreal>(mask.height()) / screenSize.y);
    painter.translate(item.transform.shift.x, item.transform.shift.y);
    painter.rotate(item.transform.degrees);
    painter.drawImage(QRectF{item.rect.x, item.rect.y, item.rect.width, item.rect.height}, picture);
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    painter.end();
    return image;
}

} // namespace Glimmerax::Platform
