#include "platform/display/painting.h"

#include "platform/qt_application.h"

#include <QPainter>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QThreadPool>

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

/// Some rows of an image, which one thread paints.
struct Band {
    void Paint() const
    {
        QImage rows{pixels, size.width(), height, Translucent};
        rows.fill(Qt::transparent);
        QPainter painter{&rows};
        QSvgRenderer{ToQt(picture->file.native())}.render(&painter, QRect{{0, -top}, size});
    }

    const Picture* picture;
    QSize size;
    uchar* pixels;
    int top;
    int height;
};

void AddBands(std::vector<Band>& bands, const Picture& picture, QImage& image)
{
    // Each band reads and outlines the whole picture again, so only a large one gains by being split.
    constexpr int PixelsPerBand = 150'000;
    constexpr int MostBands = 4;
    const int count = std::clamp(image.width() * image.height() / PixelsPerBand, 1, MostBands);
    const int height = (image.height() + count - 1) / count;
    for (int top = 0; top < image.height(); top += height)
        bands.push_back({&picture, image.size(), image.scanLine(top), top, std::min(height, image.height() - top)});
}

// On any thread but those of its pool, Qt shares out every single fill, which costs more than the fill itself.
std::vector<QImage> Rasterise(std::span<const SizedPicture> pictures)
{
    std::vector<QImage> images;
    std::vector<Band> bands;
    for (const auto& [picture, size] : pictures)
        AddBands(bands, *picture, images.emplace_back(size, Translucent));

    QSemaphore painted;
    for (const Band& band : bands) {
        QThreadPool::globalInstance()->start([&] {
            band.Paint();
            painted.release();
        });
    }
    painted.acquire(static_cast<int>(bands.size()));
    return images;
}

QImage Rasterise(const Picture& picture, QSize size)
{
    return std::move(Rasterise({{SizedPicture{&picture, size}}}).front());
}

/// Paints the picture small, and enlarges it in steps so that no blocks show.
QImage Blurred(const Picture& picture, QSize size)
{
    constexpr int Coarseness = 8;
    QImage image = Rasterise(picture, QSize{picture.width, picture.height} / Coarseness + QSize{1, 1});
    for (const QSize step : {image.size() * 2, image.size() * 4, size})
        image = image.scaled(step, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

/// Keeps the inside of the ellipse, with a soft edge around it.
void KeepSpot(QImage& image, const ClearSpot& spot)
{
    constexpr qreal SoftEdge = 1.3;
    constexpr float SmallestRadius = 0.001f;
    QRadialGradient gradient{QPointF{}, SoftEdge};
    gradient.setStops({{1 / SoftEdge, Qt::black}, {1, Qt::transparent}});
    QBrush brush{gradient};
    brush.setTransform(QTransform::fromScale(image.width(), image.height())
                           .translate(spot.center.x, 1 - spot.center.y)
                           .scale(std::max(spot.radius.x, SmallestRadius), std::max(spot.radius.y, SmallestRadius)));
    QPainter painter{&image};
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(image.rect(), brush);
}

} // namespace

std::vector<QImage> PaintPictures(std::span<const SizedPicture> pictures)
{
    auto images = Rasterise(pictures);
    for (QImage& image : images)
        image = WithoutNeedlessAlpha(std::move(image));
    return images;
}

QImage PaintPicture(const Picture& picture, QSize size)
{
    return WithoutNeedlessAlpha(Rasterise(picture, size));
}

QImage Tinted(QImage image, QRgb tint)
{
    for (QRgb& pixel : Pixels(image)) {
        pixel = qRgba(qRed(pixel) * qRed(tint) / 255, qGreen(pixel) * qGreen(tint) / 255,
                      qBlue(pixel) * qBlue(tint) / 255, qAlpha(pixel));
    }
    return image;
}

QImage PaintFocused(const FocusedDrawing& drawing, QSize size)
{
    QImage sharp = Rasterise(*drawing.picture, size);
    KeepSpot(sharp, drawing.spot);
    QImage inside = Blank(size);
    inside.fill(Qt::black);
    KeepSpot(inside, drawing.spot);

    // The blurred picture is cut away where the sharp one shows, or its fringe would shine round a figure's edge.
    QImage image = Blurred(*drawing.blurred, size);
    QPainter painter{&image};
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.drawImage(0, 0, inside);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.drawImage(0, 0, sharp);
    painter.end();
    return WithoutNeedlessAlpha(std::move(image));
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
