#pragma once

#include "engine/canvas/draw_list.h"

#include <QImage>

#include <span>

/// Makes the images that the scene graph cannot make itself.
namespace Glimmerax::Platform {

struct SizedPicture {
    const Engine::Picture* picture;
    QSize size;
    bool operator==(const SizedPicture&) const = default;
};

/// Paints on all cores, and returns when all are done.
/// An opaque picture comes without an alpha channel, which lets the software renderer copy instead of blend.
std::vector<QImage> PaintPictures(std::span<const SizedPicture> pictures);
QImage PaintPicture(const Engine::Picture& picture, QSize size);
/// Multiplies the colours; alpha stays.
QImage Tinted(QImage image, QRgb tint);
QImage PaintBlurred(const Engine::Picture& picture, QSize size);
/// `sharp` inside the spot and `blurred`, which is as large, around it.
QImage PaintFocused(const QImage& sharp, QImage blurred, const Engine::ClearSpot& spot);
/// `picture` placed as `item` says on a screen of the given size, seen through `mask`. The result is as large as the
/// mask, and stands for the whole screen.
QImage PaintMasked(const QImage& picture, const QImage& mask, const Engine::DrawItem& item, Engine::Vector2 screenSize);

} // namespace Glimmerax::Platform
