/*
 * Paints a band of rows of a packed image through the window's QPainter. Show sets the image and
 * Cut the band, both marking the node dirty; render then blends the pixels straight into the
 * window's image where they match one to one, and otherwise lets the painter draw the unpacked
 * picture.
 */
#include "platform/display/packed_node.h"

#include <QPainter>
#include <QQuickWindow>

namespace Glimmerax::Platform {

namespace {

bool WholePixel(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-3;
}

} // namespace

void PackedNode::Show(std::shared_ptr<const PackedImage> image, QRectF whole)
{
    const bool first = !m_image;
    m_image = std::move(image);
    m_whole = whole;
    const int height = m_image->Size().height();
    // A later image keeps the band, shortened to fit: rows 10 to 40 become 10 to 30 for a height
    // of 30, and an empty band for a height of 5.
    m_bottom = first ? height : std::min(m_bottom, height);
    m_top = std::min(m_top, m_bottom);
    markDirty(DirtyMaterial);
}

bool PackedNode::Cut(int top, int bottom)
{
    if (top == m_top && bottom == m_bottom)
        return false;
    m_top = top;
    m_bottom = bottom;
    markDirty(DirtyMaterial);
    return true;
}

QRectF PackedNode::rect() const
{
    return {m_whole.x(), m_whole.y() + m_top, m_whole.width(), static_cast<qreal>(m_bottom - m_top)};
}

void PackedNode::render(const RenderState* state)
{
    auto* painter = static_cast<QPainter*>(
        m_window.rendererInterface()->getResource(&m_window, QSGRendererInterface::PainterResource));
    if (!m_image || !painter)
        return;
    // The clip is in the window's coordinates, and holds what the window paints again.
    const QTransform world = matrix()->toTransform();
    const QRect shown = world.mapRect(rect()).toAlignedRect();
    const QRegion clip = state->clipRegion() ? *state->clipRegion() & shown : QRegion{shown};
    auto* window = painter->device()->devType() == QInternal::Image ? static_cast<QImage*>(painter->device()) : nullptr;
    const bool pixelForPixel =
        window && window->devicePixelRatio() == 1 && world.type() <= QTransform::TxTranslate &&
        WholePixel(world.dx()) && WholePixel(world.dy()) && m_whole.size() == QSizeF{m_image->Size()} &&
        inheritedOpacity() == 1 &&
        (window->format() == QImage::Format_RGB32 || window->format() == QImage::Format_ARGB32_Premultiplied);
    if (pixelForPixel) {
        // The origin is that of the whole image, not of the band: with it at row 100, window row
        // 110 is image row 10.
        const QPoint origin = world.map(m_whole.topLeft()).toPoint();
        m_image->BlendOnto(*window, origin, (clip & window->rect()).translated(-origin));
        return;
    }
    // Elsewhere, as when the window is scaled or fading, the window blends it as a picture.
    painter->save();
    // Set before the transform, which would otherwise apply to this clip too; it also limits the
    // whole image drawn below to the band.
    painter->setClipRegion(clip, Qt::ReplaceClip);
    painter->setTransform(world);
    painter->setOpacity(inheritedOpacity());
    painter->drawImage(m_whole, m_image->Unpacked());
    painter->restore();
}

} // namespace Glimmerax::Platform
