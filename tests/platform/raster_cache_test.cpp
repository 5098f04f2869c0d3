#include "platform/headless/headless_session.h"

// After the engine's events, whose names Qt's keywords would take.
#include "platform/display/raster_cache.h"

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
    for (float degrees = 50; degrees < 250; ++degrees)
        turn(degrees);
    EXPECT_NE(turn(45).raster, once);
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
        const QImage whole = PaintTurned(image, {300, 300}, degrees, {0.25, 0.5}, reach, everywhere, wholeOrigin);
        // Windows that cut the circle: its left part, a corner, and a strip along the top, whose lowest rows hold none
        // of it but at its sides.
        const QRect turned{wholeOrigin, whole.size()};
        for (const QRect window : {turned.adjusted(0, 0, -turned.width() / 2, 0),
                                   turned.adjusted(turned.width() * 2 / 3, turned.height() * 2 / 3, 100, 100),
                                   QRect{turned.left() - 50, turned.top() - 50, turned.width() + 100, 80}}) {
            QPoint origin;
            const QImage cut = PaintTurned(image, {300, 300}, degrees, {0.25, 0.5}, reach, window, origin);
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
}

} // namespace
} // namespace Glimmerax::Platform
