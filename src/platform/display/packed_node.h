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

    /// Shows the image over `whole`, in the item's coordinates, pixel for pixel. The rows that it is cut to stay, as
    /// far as the image has them.
    void Show(std::shared_ptr<const PackedImage> image, QRectF whole);
    const std::shared_ptr<const PackedImage>& Shown() const { return m_image; }
    QRectF Whole() const { return m_whole; }
    /// Shows only rows [top, bottom) of the image, the others being hidden. Returns whether that changed.
    bool Cut(int top, int bottom);

    void render(const RenderState* state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    /// The rows that it is cut to.
    QRectF rect() const override;

private:
    QQuickWindow& m_window;
    std::shared_ptr<const PackedImage> m_image;
    QRectF m_whole;
    int m_top = 0;
    int m_bottom = 0;
};

} // namespace Glimmerax::Platform
