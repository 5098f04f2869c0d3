#pragma once

#include "engine/canvas/draw_list.h"

#include <QQuickItem>

#include <optional>
#include <span>

namespace Glimmerax::Platform {

class RasterCache;
class Typesetter;

/// Shows a draw list, stretched over the item, through a pool of nodes that OpenGL and the software renderer draw
/// alike. Only the nodes whose entries changed are touched, so only their part of the window is painted again.
class CanvasItem : public QQuickItem {
public:
    CanvasItem(RasterCache& rasters, Typesetter& typesetter, QQuickItem* parent);

    /// Starts painting the pictures that the list would show at sizes not yet painted. Returns whether it can be shown
    /// at once: whether each new picture has a size near enough already, or is on the screen and lends its own.
    bool Prepare(std::span<const Engine::DrawItem> items, Engine::Vector2 screenSize);
    /// Whether the items change what is seen.
    bool Show(std::span<const Engine::DrawItem> items, Engine::Vector2 screenSize);
    /// What the last list that changed what is seen changed, in the item's coordinates: the part of the window that
    /// was painted again for it.
    QRectF ChangedArea() const { return m_changedArea; }

private:
    class Slot;
    struct Root;
    struct Beneath;
    struct Placement;

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    /// Gives each entry of the list a slot, keeping those of the entries that stay; a new slot is not yet in the tree.
    /// Returns what the slots that went covered.
    QRectF Rearrange(Root& root);
    float PixelsPerUnit(Engine::Vector2 screenSize) const;
    /// Whether the item would show the same pixels as the one shown now, which differs from it in its place only.
    bool LooksSame(const Engine::DrawItem& item, const Engine::DrawItem& shown);
    /// Whether a picture, not turned, lies wholly outside the screen.
    bool OffScreen(const Engine::DrawItem& picture) const;
    bool Shows(const Engine::Picture& picture) const;
    /// `beneath` is the slot of the entry before, under this one.
    void Fill(Slot& slot, const Engine::DrawItem& item, const Slot* beneath);
    /// A picture whose angle `standing` has kept for some frames is turned smoothly by the window. One painted turned
    /// is painted onto `backdrop`, when that lies under all of it.
    Placement Place(const Engine::DrawItem& item, bool settled, bool standing, const std::optional<Beneath>& backdrop);
    /// Whether the picture is painted turned by the canvas instead of by the window.
    bool PaintsTurned(const Engine::DrawItem& item, const QRectF& rect) const;
    Placement PlaceTurned(const Placement& placement, const std::optional<Beneath>& backdrop);
    Placement PlaceLabel(const Engine::DrawItem& item);
    /// Where the label's rim begins, in screen pixels.
    Engine::Vector2 LabelCorner(const Engine::DrawItem& item);
    Placement PlaceMasked(const Engine::DrawItem& item, const Engine::MaskedDrawing& drawing);
    Placement PlaceFrame(const Engine::DrawItem& item, const Engine::FrameDrawing& drawing);

    RasterCache& m_rasters;
    Typesetter& m_typesetter;
    Engine::DrawList m_items;
    Engine::Vector2 m_screenSize{1, 1};
    QRectF m_changedArea;
    /// Device pixels to a pixel of the screen that the scene is laid out for.
    float m_pixelsPerUnit = 0;
    /// Some picture is still shown scaled from another size.
    bool m_unsettled = false;
    bool m_software = false;
};

} // namespace Glimmerax::Platform
