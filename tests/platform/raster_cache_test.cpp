#include "platform/headless/headless_session.h"

// After the engine's events, whose names Qt's keywords would take.
#include "platform/display/raster_cache.h"

#include <QPainter>
#include <gmock/gmock.h>

namespace Glimmerax::Platform {
namespace {

using namespace Engine;

TEST(RasterCache, KeepsTheTurnsOfAPictureThatComesBackToThemAndNoneOfOneThatTurnsOn)
{
    const HeadlessSession session;
    RasterCache cache;
    const Picture& picture = *Resources::LoadPicture("Images/Icon");
    const QSize size{64, 64};
    const auto raster = cache.Exact(picture, size, RasterCache::NoTint);
    const QRect window{-100, -100, 300, 300};
    const auto turn = [&](float degrees) { return cache.Turned(raster, size, degrees, {}, window); };

    std::vector<RasterCache::Shared> rounds[3];
    for (auto& round : rounds) {
        for (const float degrees : {10.f, 20.f, 30.f})
            round.push_back(turn(degrees).raster);
    }
    // Painted anew in the first round and once more when it comes back, and then kept.
    EXPECT_NE(rounds[0], rounds[1]);
    EXPECT_EQ(rounds[1], rounds[2]);

    const auto once = turn(45).raster;
    for (int degrees = 50; degrees < 250; ++degrees)
        turn(static_cast<float>(degrees));
    EXPECT_NE(turn(45).raster, once);
}

TEST(RasterCache, MeasuresAPicturePaintedInTheBackgroundToBeTurnedAsItPaintsIt)
{
    const HeadlessSession session;
    RasterCache cache;
    const Picture& rays = *Resources::LoadPicture("Images/Title/Rays");
    const QSize size{300, 300};
    const QRect window{-100, -100, 600, 600};
    EXPECT_FALSE(cache.Prepare(rays, {200, 200}));
    EXPECT_FALSE(cache.Prepare(rays, size, RasterCache::Shown::Turned));
    cache.AwaitPaintings();
    const auto measured = cache.Exact(rays, size, RasterCache::NoTint);
    ASSERT_TRUE(measured->reach && measured->sameAfterHalfTurn && measured->opacities);
    EXPECT_TRUE(*measured->opacities) << "the rays are of one colour";
    EXPECT_FALSE(cache.Exact(rays, {200, 200}, RasterCache::NoTint)->reach) << "one shown upright is not measured";

    // A copy measured in the main thread as it is first turned turns alike.
    auto unmeasured = std::make_shared<Raster>(Raster{measured->image.copy()});
    for (const float degrees : {10.f, 100.f}) {
        const auto fromMeasured = cache.Turned(measured, size, degrees, {0.25, 0.5}, window);
        const auto fromUnmeasured = cache.Turned(unmeasured, size, degrees, {0.25, 0.5}, window);
        EXPECT_EQ(fromMeasured.offset, fromUnmeasured.offset) << degrees;
        EXPECT_EQ(fromMeasured.raster->image, fromUnmeasured.raster->image) << degrees;
    }
    EXPECT_EQ(*unmeasured->reach, *measured->reach);
}

TEST(PaintTurned, PaintsOfATurnOnlyWhatLiesInTheWindowAndThatAsIfWhole)
{
    const HeadlessSession session;
    RasterCache cache;
    const QImage& image = cache.Exact(*Resources::LoadPicture("Images/Icon"), {300, 300}, RasterCache::NoTint)->image;
    const float reach = Reach(image) + 1;
    const QRect everywhere{-1000, -1000, 3000, 3000};
    for (const float degrees : {10.f, 100.f, -150.f}) {
        QPoint wholeOrigin;
        const QImage whole = PaintTurned(image, {300, 300}, degrees, {0.25, 0.5}, reach, everywhere, Symmetry::None,
                                         nullptr, {}, wholeOrigin);
        // Windows that cut the circle: its left part, a corner, and a strip along the top, whose lowest rows hold none
        // of it but at its sides.
        const QRect turned{wholeOrigin, whole.size()};
        for (const QRect window : {turned.adjusted(0, 0, -turned.width() / 2, 0),
                                   turned.adjusted(turned.width() * 2 / 3, turned.height() * 2 / 3, 100, 100),
                                   QRect{turned.left() - 50, turned.top() - 50, turned.width() + 100, 80}}) {
            QPoint origin;
            const QImage cut = PaintTurned(image, {300, 300}, degrees, {0.25, 0.5}, reach, window, Symmetry::None,
                                           nullptr, {}, origin);
            const QRect painted{origin, cut.size()};
            EXPECT_TRUE(window.contains(painted)) << degrees;
            // A row that starts elsewhere may round a step differently: a pixel here and there takes its neighbour.
            const QImage expected = whole.copy(painted.translated(-wholeOrigin));
            int unlike = 0;
            for (int y = 0; y < cut.height(); ++y) {
                for (int x = 0; x < cut.width(); ++x)
                    unlike += cut.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
            }
            EXPECT_LT(unlike, cut.width() * cut.height() / 200) << degrees << " " << unlike;
        }
    }
}

/// How many pixels of two images of one size differ.
int Unlike(const QImage& a, const QImage& b)
{
    int unlike = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            unlike += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return unlike;
}

TEST(PaintTurned, PaintsAPictureThatLooksTheSameAfterHalfATurnAsIfItSampledEveryPixel)
{
    const HeadlessSession session;
    RasterCache cache;
    const QImage icon = cache.Exact(*Resources::LoadPicture("Images/Icon"), {300, 300}, RasterCache::NoTint)->image;
    EXPECT_FALSE(SameAfterHalfTurn(icon));
    // The icon's upper half, and the same turned by half a turn below it.
    QImage image = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter{&image};
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect{0, 150, 300, 150}, image.copy(0, 0, 300, 150).mirrored(true, true));
    }
    ASSERT_TRUE(SameAfterHalfTurn(image));

    const float reach = Reach(image) + 1;
    const QSizeF size{300, 300};
    // Where the picture's corner lies for its centre to fall on that point.
    const auto cornerFor = [&](float degrees, QPointF centre) {
        return centre - QTransform{}.rotate(degrees).map(QPointF{size.width() / 2, size.height() / 2});
    };
    const auto paint = [&](const QImage& picture, float degrees, QPointF corner, QRect window, Symmetry symmetry) {
        QPoint origin;
        QImage turned = PaintTurned(picture, size, degrees, corner, reach, window, symmetry, nullptr, {}, origin);
        return std::pair{turned, origin};
    };
    // Turned about a whole pixel and about a half one, in the open and cut by windows on one side or across the centre.
    for (const QPointF centre : {QPointF{200, 150}, QPointF{200.5, 150.5}, QPointF{200, 150.5}}) {
        for (const float degrees : {10.f, 100.f, -150.f}) {
            for (const QRect window : {QRect{-1000, -1000, 3000, 3000}, QRect{-1000, -1000, 3000, 1200},
                                       QRect{-1000, -1000, 1260, 3000}, QRect{-1000, 100, 3000, 100}}) {
                const QPointF corner = cornerFor(degrees, centre);
                const auto [once, origin] = paint(image, degrees, corner, window, Symmetry::None);
                const auto [mirrored, mirroredOrigin] = paint(image, degrees, corner, window, Symmetry::HalfTurn);
                ASSERT_EQ(mirroredOrigin, origin);
                ASSERT_EQ(mirrored.size(), once.size());
                // Where a step rounds the other way, a pixel takes its neighbour.
                EXPECT_LT(Unlike(mirrored, once), once.width() * once.height() / 200) << degrees;
                // The icon itself does not look the same after half a turn: it shows that the half was mirrored.
                EXPECT_GT(Unlike(paint(icon, degrees, corner, window, Symmetry::HalfTurn).first,
                                 paint(icon, degrees, corner, window, Symmetry::None).first),
                          once.width() * once.height() / 50)
                    << degrees;
            }
        }
    }
    // About any other point, every pixel is sampled.
    const QPointF corner = cornerFor(10, {200.3, 150});
    EXPECT_EQ(paint(icon, 10, corner, {-1000, -1000, 3000, 3000}, Symmetry::HalfTurn).first,
              paint(icon, 10, corner, {-1000, -1000, 3000, 3000}, Symmetry::None).first);
}

TEST(PaintTurned, PaintsATurnOntoAnOpaquePictureUnderMostOfItAsTheWindowWouldLayItOver)
{
    const HeadlessSession session;
    RasterCache cache;
    const QImage image =
        cache.Exact(*Resources::LoadPicture("Images/Title/Rays"), {300, 300}, RasterCache::NoTint)->image;
    const QImage backdrop =
        cache.Exact(*Resources::LoadPicture("Images/Title/Background"), {480, 360}, RasterCache::NoTint)->image;
    ASSERT_FALSE(backdrop.hasAlphaChannel());
    const float reach = Reach(image) + 1;
    const QRect window{-20, -10, 380, 300};
    const QPoint place{-60, -60};
    // The rays look the same after half a turn: their lower half is painted from the upper one.
    ASSERT_TRUE(SameAfterHalfTurn(image));
    for (const Symmetry symmetry : {Symmetry::None, Symmetry::HalfTurn}) {
        for (const float degrees : {10.f, 100.f, -150.f}) {
            const QPointF corner = QPointF{150, 120} - QTransform{}.rotate(degrees).map(QPointF{150, 150});
            QPoint origin;
            const QImage alone =
                PaintTurned(image, {300, 300}, degrees, corner, reach, window, symmetry, nullptr, {}, origin);
            QPoint ontoOrigin;
            const QImage onto = PaintTurned(image, {300, 300}, degrees, corner, reach, window, symmetry, nullptr,
                                            {&backdrop, place}, ontoOrigin);

            // All of the backdrop within the window, with the turn laid over it.
            EXPECT_EQ(QRect(ontoOrigin, onto.size()), window & QRect(place, backdrop.size())) << degrees;
            EXPECT_FALSE(onto.hasAlphaChannel());
            QImage expected = backdrop.copy(QRect{ontoOrigin - place, onto.size()});
            QPainter{&expected}.drawImage(origin - ontoOrigin, alone);
            EXPECT_EQ(Unlike(onto, expected), 0) << degrees;
        }
    }

    // A turn that covers little of the backdrop is painted alone.
    const QImage wide = backdrop.scaled(1600, 1200);
    QPoint origin;
    const QImage alone = PaintTurned(image, {300, 300}, 10, {}, reach, {-1000, -1000, 3000, 3000}, Symmetry::None,
                                     nullptr, {&wide, {-500, -500}}, origin);
    EXPECT_TRUE(alone.hasAlphaChannel());
    EXPECT_LT(alone.width(), 500);
}

/// How many pixels of two images of one size differ by more than `levels` in some channel.
int Apart(const QImage& a, const QImage& b, int levels)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb first = a.pixel(x, y);
            const QRgb second = b.pixel(x, y);
            bool far = false;
            for (int shift = 0; shift < 32; shift += 8)
                far = far || std::abs(static_cast<int>(first >> shift & 0xff) -
                                      static_cast<int>(second >> shift & 0xff)) > levels;
            apart += far ? 1 : 0;
        }
    }
    return apart;
}

TEST(OneColour, KeepsTheOpacitiesOfAPictureOfOneColourOnly)
{
    const HeadlessSession session;
    RasterCache cache;
    const auto painted = [&](const char* name, QSize size) {
        return cache.Exact(*Resources::LoadPicture(name), size, RasterCache::NoTint)->image;
    };
    const QImage rays = painted("Images/Title/Rays", {300, 300});
    QImage stained = rays;
    stained.setPixel(150, 150, qPremultiply(qRgba(0, 0, 255, qAlpha(rays.pixel(150, 150)))));
    QImage clear{40, 40, QImage::Format_ARGB32_Premultiplied};
    clear.fill(Qt::transparent);
    const struct {
        const char* what;
        QImage image;
        bool oneColour;
    } cases[] = {
        {"the rays", rays, true},
        {"the rays, large", painted("Images/Title/Rays", {900, 900}), true},
        {"the rays with a pixel of another colour", stained, false},
        {"the icon", painted("Images/Icon", {300, 300}), false},
        {"the sky, opaque", painted("Images/Title/Background", {480, 360}), false},
        {"nothing that shows", clear, false},
    };
    for (const auto& c : cases) {
        const auto opacities = OneColour(c.image);
        ASSERT_EQ(opacities.has_value(), c.oneColour) << c.what;
        if (!opacities)
            continue;
        EXPECT_EQ(qAlpha(opacities->colour), 255) << c.what;
        for (const QPoint at : {QPoint{0, 0}, QPoint{c.image.width() / 2, c.image.height() / 3}})
            EXPECT_EQ(opacities->At(at.x(), at.y()), qAlpha(c.image.pixel(at))) << c.what;
    }
}

TEST(PaintTurned, PaintsAPictureOfOneColourFromItsOpacitiesAsFromItsPixels)
{
    const HeadlessSession session;
    RasterCache cache;
    const QImage backdrop =
        cache.Exact(*Resources::LoadPicture("Images/Title/Background"), {1024, 768}, RasterCache::NoTint)->image;
    for (const int side : {300, 900}) {
        const QImage image =
            cache.Exact(*Resources::LoadPicture("Images/Title/Rays"), {side, side}, RasterCache::NoTint)->image;
        const auto opacities = OneColour(image);
        ASSERT_TRUE(opacities) << side;
        const float reach = Reach(image) + 1;
        const QSizeF size{static_cast<double>(side), static_cast<double>(side)};
        // About a whole pixel, a half one and neither, in the open, cut by the window, and onto an opaque picture.
        for (const QPointF centre : {QPointF{512, 384}, QPointF{400.5, 300.5}, QPointF{511.3, 380.8}}) {
            for (const float degrees : {0.5f, 10.f, 100.f, -150.f, 237.25f}) {
                const QPointF corner = centre - QTransform{}.rotate(degrees).map(QPointF{side / 2.0, side / 2.0});
                for (const Symmetry symmetry : {Symmetry::None, Symmetry::HalfTurn}) {
                    for (const Backdrop under : {Backdrop{}, Backdrop{&backdrop, {}}}) {
                        const QRect window{0, 0, 1024, 768};
                        QPoint origin;
                        const QImage plain =
                            PaintTurned(image, size, degrees, corner, reach, window, symmetry, nullptr, under, origin);
                        QPoint fromOpacitiesOrigin;
                        const QImage fromOpacities = PaintTurned(image, size, degrees, corner, reach, window, symmetry,
                                                                 &*opacities, under, fromOpacitiesOrigin);
                        ASSERT_EQ(fromOpacitiesOrigin, origin);
                        ASSERT_EQ(fromOpacities.size(), plain.size());
                        // Within a level, but where the rays' gradient rounded a pixel on its own.
                        EXPECT_EQ(Apart(fromOpacities, plain, 2), 0) << side << " " << degrees;
                        EXPECT_LE(Apart(fromOpacities, plain, 1), 16) << side << " " << degrees;
                    }
                }
            }
        }
    }
}

TEST(PackedImage, GivesBackEveryPixelOfAMostlyTransparentImageInLittleRoom)
{
    QImage image{200, 50, QImage::Format_ARGB32_Premultiplied};
    image.fill(Qt::transparent);
    const auto line = [&](int y, int from, int to, QRgb colour) {
        for (int x = from; x < to; ++x)
            image.setPixel(x, y, colour);
    };
    // Runs apart and nearly touching, a faint one, a whole row, and runs at both edges.
    line(3, 10, 20, 0xff'ff0000);
    line(3, 22, 30, 0x80'008000);
    line(3, 60, 61, 0x01'010101);
    line(10, 0, 200, 0xff'0000ff);
    line(20, 0, 1, 0xff'ffffff);
    line(20, 199, 200, 0xff'ffffff);
    line(49, 150, 200, 0x40'404040);

    const PackedImage packed{image};
    EXPECT_EQ(packed.Unpacked(), image);
    EXPECT_LT(packed.Bytes(), image.sizeInBytes() / 8);

    // Laid over an opaque image where the window paints again, it gives the window's own pixels there, and leaves
    // the rest alone: clips that cut runs, rows and the image's edges.
    QImage ground{240, 80, QImage::Format_RGB32};
    for (int y = 0; y < ground.height(); ++y) {
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb(x, 3 * y, (x + y) % 256));
    }
    const QPoint origin{15, 12};
    const QRegion clips[] = {QRect{{}, image.size()}, QRegion{QRect{15, 0, 10, 50}} | QRect{100, 8, 150, 4},
                             QRect{-20, -20, 300, 200}, QRect{70, 30, 5, 5}};
    for (const QRegion& clip : clips) {
        QImage shown = ground;
        packed.BlendOnto(shown, origin, clip & QRect{{}, image.size()});
        QImage expected = ground;
        QPainter painter{&expected};
        painter.setClipRegion(clip.translated(origin));
        painter.drawImage(origin, image);
        painter.end();
        EXPECT_EQ(shown, expected) << clip.boundingRect().x();
    }
}

} // namespace
} // namespace Glimmerax::Platform
