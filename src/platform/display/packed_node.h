#pragma once

#include "platform/display/painting.h"

#include <QSGRenderNode>

#include <memory>

class QQuickWindow;

namespace Glimmerax::Platform {

/// Without a GPU, shows a mostly transparent picture that is kept packed, such as a turn of the title page's swirl,
/// by laying its runs straight over the window's pixels where the window paints again: the picture is not unpacked
/// for the window to blend, and its transparent pixels are not visited at all.
class PackedNode : public QSGRenderNode {
public:
    explicit PackedNode(QQuickWindow& window) : m_window(window) {}

    /// Shows the image over `rect`, in the item's coordinates, pixel for pixel.
    void Show(std::shared_ptr<const PackedImage> image, QRectF rect);
    const std::shared_ptr<const PackedImage>& Shown() const { return m_image; }

    void render(const RenderState* state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_rect; }

private:
    QQuickWindow& m_window;
    std::shared_ptr<const PackedImage> m_image;
    QRectF m_rect;
};

} // namespace Glimmerax::Platform
