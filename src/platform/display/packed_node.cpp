#include "platform/display/packed_node.h"

#include <QPainter>
#include <QQuickWindow>

namespace Glimmerax::Platform {

namespace {

bool Whole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-3;
}

} // namespace

void PackedNode::Show(std::shared_ptr<const PackedImage> image, QRectF rect)
{
    m_image = std::move(image);
    m_rect = rect;
    markDirty(DirtyMaterial);
}

void PackedNode::render(const RenderState* state)
{
    auto* painter = static_cast<QPainter*>(
        m_window.rendererInterface()->getResource(&m_window, QSGRendererInterface::PainterResource));
    if (!m_image || !painter)
        return;
    // The clip is in the window's coordinates, and holds what the window paints again.
    const QTransform world = matrix()->toTransform();
    const QRect shown = world.mapRect(m_rect).toAlignedRect();
    const QRegion clip = state->clipRegion() ? *state->clipRegion() & shown : QRegion{shown};
    auto* window = painter->device()->devType() == QInternal::Image ? static_cast<QImage*>(painter->device()) : nullptr;
    const bool pixelForPixel =
        window && window->devicePixelRatio() == 1 && world.type() <= QTransform::TxTranslate && Whole(world.dx()) &&
        Whole(world.dy()) && m_rect.size() == QSizeF{m_image->Size()} && inheritedOpacity() == 1 &&
        (window->format() == QImage::Format_RGB32 || window->format() == QImage::Format_ARGB32_Premultiplied);
    if (pixelForPixel) {
        const QRect inWindow = clip.boundingRect() & window->rect();
        m_image->BlendOnto(*window, shown.topLeft(), (clip & inWindow).translated(-shown.topLeft()));
        return;
    }
    // Elsewhere, as when the window is scaled or fading, the window blends it as a picture.
    painter->save();
    painter->setClipRegion(clip, Qt::ReplaceClip);
    painter->setTransform(world);
    painter->setOpacity(inheritedOpacity());
    painter->drawImage(m_rect, m_image->Unpacked());
    painter->restore();
}

} // namespace Glimmerax::Platform
