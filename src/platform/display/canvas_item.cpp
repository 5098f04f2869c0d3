#include "platform/display/canvas_item.h"

#include "platform/display/packed_node.h"
#include "platform/display/painting.h"
#include "platform/display/raster_cache.h"
#include "platform/display/typesetter.h"
#include "platform/media/qt_video.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

#include <cstdint>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

/// A picture is painted for its exact size once it has kept that size for so many frames.
constexpr int FramesToSettle = 3;
/// A turned picture is sampled smoothly, and a large one painted turned is left to the window to turn smoothly, once
/// it has kept its angle so long. The title page's rays keep theirs for two frames at a time.
constexpr int FramesToStand = 30;
constexpr int LongestRasterSide = 8192;
/// What is seen through a mask is a soft glow, made anew in each frame: a coarse image serves.
constexpr int MaskedRasterWidth = 384;
/// Closer than this to a whole device pixel, a place is taken as whole.
constexpr double WholePixelTolerance = 1e-3;
/// Without a GPU, a turned picture at least this large, in device pixels, is painted turned by the canvas, so that
/// the window only blends it, and the parts of the window that it covers cost little to paint again.
constexpr double LeastPixelsPaintedTurned = 256 * 256;

/// Few enough shades that a fading colour does not flood the cache. Alpha is the node's business.
QRgb QuantisedTint(Color tint)
{
    const auto channel = [](float value) { return qRound(std::clamp(value, 0.f, 1.f) * 15) * 17; };
    return qRgb(channel(tint.r), channel(tint.g), channel(tint.b));
}

/// Whole pixels, so that the image is copied and not resampled. Sizes round up: pieces that meet leave no gap.
QRectF ToPixels(const Rect& rect, float pixelsPerUnit)
{
    constexpr float Tolerance = 0.01f;
    const auto length = [&](float units) { return std::ceil(std::abs(units) * pixelsPerUnit - Tolerance); };
    return {std::round(std::min(rect.x, rect.Right()) * pixelsPerUnit),
            std::round(std::min(rect.y, rect.Bottom()) * pixelsPerUnit), length(rect.width), length(rect.height)};
}

QSize RasterSize(QSizeF pixels)
{
    return pixels.boundedTo({LongestRasterSide, LongestRasterSide}).toSize().expandedTo({1, 1});
}

std::optional<float> WrapWidth(const DrawItem& label)
{
    return label.GetLabel()->style.wordWrap ? std::optional{label.rect.width} : std::nullopt;
}

bool SameButForPlace(const DrawItem& a, const DrawItem& b)
{
    return a.content == b.content && a.rect.Size() == b.rect.Size() && QuantisedTint(a.tint) == QuantisedTint(b.tint);
}

/// What an entry shows, apart from where and how: entries of one kind may take each other's slots.
struct EntryKind {
    Layer layer;
    float order;
    std::size_t content;
    const Picture* picture;

    explicit EntryKind(const DrawItem& item)
        : layer(item.layer), order(item.order), content(item.content.index()), picture(item.GetPicture())
    {}
    bool operator==(const EntryKind&) const = default;
};

/// Beyond this many pairs of entries, the middles of two lists are not matched by kind.
constexpr std::size_t LongestMatch = 1 << 16;

/// Pairs as many entries of one kind in the middles of two lists as can be, in their order.
void MatchKinds(std::span<const EntryKind> old, std::span<const EntryKind> now, std::size_t first,
                std::vector<std::optional<std::size_t>>& taken)
{
    if (old.empty() || now.empty() || old.size() * now.size() > LongestMatch)
        return;
    // longest[i][j]: how many can be paired from old i and new j on.
    const std::size_t columns = now.size() + 1;
    std::vector<std::uint16_t> longest((old.size() + 1) * columns);
    for (std::size_t i = old.size(); i-- > 0;) {
        for (std::size_t j = now.size(); j-- > 0;) {
            longest[i * columns + j] = old[i] == now[j]
                                           ? longest[(i + 1) * columns + j + 1] + 1
                                           : std::max(longest[(i + 1) * columns + j], longest[i * columns + j + 1]);
        }
    }
    for (std::size_t i = 0, j = 0; i < old.size() && j < now.size();) {
        if (old[i] == now[j])
            taken[first + j++] = first + i++;
        else if (longest[(i + 1) * columns + j] >= longest[i * columns + j + 1])
            ++i;
        else
            ++j;
    }
}

/// For each new entry, the place of the old one whose slot it takes, if any. Entries of one kind keep their slots, as
/// many as can in their order, so that one that comes or goes in the middle of the list, such as a spark that is born
/// or burns out, leaves the others' slots as they are. The others take the slots left between them in turn, as a
/// flip-book's next picture takes its last one's.
std::vector<std::optional<std::size_t>> Match(std::span<const EntryKind> old, std::span<const EntryKind> now)
{
    std::vector<std::optional<std::size_t>> taken(now.size());
    std::size_t first = 0;
    for (; first < old.size() && first < now.size() && old[first] == now[first]; ++first)
        taken[first] = first;
    std::size_t last = 0;
    for (; last < std::min(old.size(), now.size()) - first && old[old.size() - 1 - last] == now[now.size() - 1 - last];
         ++last)
        taken[now.size() - 1 - last] = old.size() - 1 - last;
    MatchKinds(old.subspan(first, old.size() - first - last), now.subspan(first, now.size() - first - last), first,
               taken);

    // The slots left between two that are kept go to the new entries between them.
    std::vector<std::size_t> nextKept(now.size() + 1, old.size());
    for (std::size_t j = now.size(); j-- > 0;)
        nextKept[j] = taken[j] ? *taken[j] : nextKept[j + 1];
    std::size_t free = 0;
    for (std::size_t j = 0; j < now.size(); ++j) {
        if (taken[j])
            free = *taken[j] + 1;
        else if (free < nextKept[j + 1])
            taken[j] = free++;
    }
    return taken;
}

} // namespace

/// An opaque picture that a slot shows pixel for pixel, and where its first device pixel lies in the window.
struct CanvasItem::Beneath {
    RasterCache::Shared raster;
    QPoint place;
    bool operator==(const Beneath&) const = default;
};

struct CanvasItem::Placement {
    RasterCache::Shared raster;
    /// In device pixels, before the transform.
    QRectF rect;
    Transform transform;
    bool scaledFromOtherSize = false;
    bool paintedTurned = false;
    /// Instead of a raster, a turn kept packed, which the window is to show as it is kept.
    std::shared_ptr<const PackedImage> packed;
};

/// The nodes of one entry of the draw list.
class CanvasItem::Slot : public QSGTransformNode {
public:
    Slot(QQuickWindow& window, const DrawItem& item) : kind(item), m_window(window), m_image(window.createImageNode())
    {
        m_opacity->appendChildNode(m_image);
        appendChildNode(m_opacity);
    }

    ~Slot() override
    {
        // The one of the two that is not in the tree is not deleted with it.
        if (!m_image->parent())
            delete m_image;
        if (m_packed && !m_packed->parent())
            delete m_packed;
    }

    void Apply(Placement placement, float pixelsPerUnit, float opacity, bool standing)
    {
        if (placement.packed) {
            ApplyPacked(placement, opacity);
            return;
        }
        ShowThrough(m_image, m_packed);
        if (!placement.raster || placement.raster->image.isNull())
            placement = {std::make_shared<Raster>(Raster{QImage{1, 1, QImage::Format_RGB32}})};
        Raster& raster = *placement.raster;
        if (!raster.texture)
            raster.texture.reset(m_window.createTextureFromImage(raster.image));
        if (m_raster != placement.raster) {
            m_image->setTexture(raster.texture.get());
            m_image->setSourceRect(raster.image.rect());
            m_changed = true;
        }
        m_raster = placement.raster;
        scaledFromOtherSize = placement.scaledFromOtherSize;

        const qreal density = m_window.effectiveDevicePixelRatio();
        // The software renderer paints a node's whole rectangle again whenever one of its properties is set, even to
        // the value it has: a picture that moves by less than a pixel is left alone.
        const QRectF rect{placement.rect.topLeft() / density, placement.rect.size() / density};
        if (rect != m_image->rect()) {
            m_image->setRect(rect);
            m_changed = true;
        }
        if (const float shownOpacity = placement.rect.isEmpty() ? 0 : opacity; shownOpacity != m_opacity->opacity()) {
            m_opacity->setOpacity(shownOpacity);
            m_changed = true;
        }

        // Without a GPU, smooth turning costs the software renderer most of its frame: a picture that is still turning
        // is sampled plainly, and smoothly once it stands. One that turns by steps some frames apart is still turning
        // between them, so that those frames paint nothing.
        turning = m_software && placement.transform.degrees != 0 && !standing;
        const Vector2 deviceShift = placement.transform.shift * pixelsPerUnit;
        const bool plain = turning || PixelForPixel(placement, deviceShift, density);
        if (const auto filtering = plain ? QSGTexture::Nearest : QSGTexture::Linear;
            filtering != m_image->filtering()) {
            m_image->setFiltering(filtering);
            m_changed = true;
        }

        m_shownAt.reset();
        if (!placement.paintedTurned && placement.transform.degrees == 0 && m_opacity->opacity() == 1 &&
            PixelForPixel(placement, deviceShift, density))
            m_shownAt = (placement.rect.topLeft() + QPointF{deviceShift.x, deviceShift.y}).toPoint();
        m_opaque = !raster.image.hasAlphaChannel();

        const Vector2 shift = deviceShift / static_cast<float>(density);
        QMatrix4x4 turn;
        turn.translate(shift.x, shift.y);
        turn.rotate(placement.transform.degrees, 0, 0, 1);
        if (turn != matrix()) {
            setMatrix(turn);
            m_changed = true;
        }
    }

    void Mirror(const Rect& rect)
    {
        QSGImageNode::TextureCoordinatesTransformMode mode;
        mode.setFlag(QSGImageNode::MirrorHorizontally, rect.width < 0);
        mode.setFlag(QSGImageNode::MirrorVertically, rect.height < 0);
        if (mode != m_image->textureCoordinatesTransform()) {
            m_image->setTextureCoordinatesTransform(mode);
            m_changed = true;
        }
    }

    /// The opaque picture that the slot shows pixel for pixel, unturned and unmirrored, if it shows one.
    std::optional<Beneath> OpaqueStill() const
    {
        if (!ShowsPixelForPixel() || !m_opaque)
            return std::nullopt;
        return Beneath{m_raster, *m_shownAt};
    }

    /// Whether the slot hides pixels [from, to) of row `y` of the window, in device pixels, under wholly opaque
    /// pixels of its own.
    bool Hides(int y, int from, int to) const
    {
        if (!ShowsPixelForPixel())
            return false;
        if (!m_raster->opaqueRows)
            m_raster->opaqueRows = std::make_shared<const OpaqueRows>(m_raster->image);
        const QPoint at = *m_shownAt;
        return from >= at.x() && to <= at.x() + m_raster->image.width() &&
               m_raster->opaqueRows->Cover(y - at.y(), from - at.x(), to - at.x());
    }

    /// Cuts a picture laid over the window from its runs to the rows of it that the slots `above`, drawn after it, do
    /// not hide.
    void CutToShown(std::span<Slot* const> above)
    {
        if (!m_packed || !m_packed->parent() || m_window.effectiveDevicePixelRatio() != 1)
            return;
        const PackedImage& image = *m_packed->Shown();
        const QPoint at = m_packed->Whole().topLeft().toPoint();
        const auto hidden = [&](int row) {
            const auto extent = image.RowExtent(row);
            return !extent || std::ranges::any_of(above, [&](const Slot* slot) {
                return slot->Hides(at.y() + row, at.x() + extent->first, at.x() + extent->second);
            });
        };
        int bottom = image.Size().height();
        while (bottom > 0 && hidden(bottom - 1))
            --bottom;
        int top = 0;
        while (top < bottom && hidden(top))
            ++top;
        m_changed = m_packed->Cut(top, bottom) || m_changed;
    }

    /// What the slot covers in the window, in the item's coordinates; nothing while it is hidden.
    QRectF Bounds() const
    {
        if (qFuzzyIsNull(m_opacity->opacity()))
            return {};
        return matrix().toTransform().mapRect(m_packed && m_packed->parent() ? m_packed->rect() : m_image->rect());
    }
    /// Whether what the slot shows has changed since the last call.
    bool TakeChanged() { return std::exchange(m_changed, false); }

    std::optional<DrawItem> shown;
    /// What the slot was last given, which a change of scale does not forget.
    EntryKind kind;
    int framesAtThisSize = 0;
    int framesAtThisAngle = 0;
    bool scaledFromOtherSize = false;
    bool turning = false;
    /// Shown through a painting turned by the canvas, until its angle stands.
    bool paintedTurned = false;
    /// What lay beneath when it was last painted turned, onto which it may have been painted.
    std::optional<Beneath> paintedOnto;

private:
    void ApplyPacked(const Placement& placement, float opacity)
    {
        if (!m_packed)
            m_packed = new PackedNode{m_window};
        ShowThrough(m_packed, m_image);
        m_shownAt.reset();
        scaledFromOtherSize = false;
        turning = false;
        const qreal density = m_window.effectiveDevicePixelRatio();
        const QRectF rect{placement.rect.topLeft() / density, placement.rect.size() / density};
        if (m_packed->Shown() != placement.packed || m_packed->rect() != rect) {
            m_packed->Show(placement.packed, rect);
            m_changed = true;
        }
        if (const float shownOpacity = placement.rect.isEmpty() ? 0 : opacity; shownOpacity != m_opacity->opacity()) {
            m_opacity->setOpacity(shownOpacity);
            m_changed = true;
        }
        if (!matrix().isIdentity()) {
            setMatrix({});
            m_changed = true;
        }
    }

    /// Puts `shown` in the tree in place of `hidden`.
    void ShowThrough(QSGNode* shown, QSGNode* hidden)
    {
        if (hidden && hidden->parent()) {
            m_opacity->removeChildNode(hidden);
            m_changed = true;
        }
        // The image node keeps its raster meanwhile: the window reads its texture when it comes back.
        if (!shown->parent()) {
            m_opacity->appendChildNode(shown);
            m_changed = true;
        }
    }

    /// Whether the image node shows its raster pixel for pixel, unturned and unmirrored.
    bool ShowsPixelForPixel() const
    {
        return m_shownAt && m_image->parent() && m_image->textureCoordinatesTransform() == QSGImageNode::NoTransform;
    }

    /// Whether each pixel of the image falls on one of the window, so that smooth sampling would give the same pixels.
    /// The software renderer blends such an image itself when it is sampled plainly, instead of handing its rows to
    /// other threads and waiting for them.
    static bool PixelForPixel(const Placement& placement, Vector2 deviceShift, qreal density)
    {
        const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < WholePixelTolerance; };
        const QRectF& rect = placement.rect;
        return placement.transform.degrees == 0 && rect.size() == QSizeF{placement.raster->image.size()} &&
               whole(rect.x()) && whole(rect.y()) && whole(deviceShift.x) && whole(deviceShift.y) && whole(density);
    }

    QQuickWindow& m_window;
    const bool m_software = m_window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    QSGOpacityNode* m_opacity = new QSGOpacityNode;
    QSGImageNode* m_image;
    /// In the image node's place while the slot shows a picture kept packed.
    PackedNode* m_packed = nullptr;
    RasterCache::Shared m_raster;
    /// Where the raster's first device pixel lies, while it is shown pixel for pixel.
    std::optional<QPoint> m_shownAt;
    bool m_opaque = false;
    bool m_changed = false;
};

/// Not a plain node: under one of those, the software renderer forgets the place and clip of nodes that are added.
struct CanvasItem::Root : QSGTransformNode {
    explicit Root(QQuickWindow& window) : changedArea(window.createRectangleNode())
    {
        changedArea->setColor(Qt::transparent);
        hidden->setOpacity(0);
        hidden->appendChildNode(changedArea);
        appendChildNode(slots);
        appendChildNode(hidden);
    }

    /// The slots' parent, which owns them. Not a plain node either.
    QSGTransformNode* slots = new QSGTransformNode;
    std::vector<Slot*> pool;
    /// Without a GPU, the window paints again what changed, clipped to that area: one rectangle takes a fast path
    /// on one thread, where a many-sided area is painted span by span and shared out over Qt's pool of threads, which
    /// costs more than the pixels themselves. This rectangle, in front of the slots, spans all that changed in a frame,
    /// and so makes that area one rectangle.
    QSGRectangleNode* changedArea;
    /// Hides the rectangle. Being never painted, it leaves the renderer nothing to paint again where it was a frame
    /// before, as a painted one would.
    QSGOpacityNode* hidden = new QSGOpacityNode;
};

CanvasItem::CanvasItem(RasterCache& rasters, Typesetter& typesetter, QQuickItem* parent)
    : QQuickItem(parent), m_rasters(rasters), m_typesetter(typesetter)
{
    setFlag(ItemHasContents);
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
}

bool CanvasItem::Prepare(std::span<const DrawItem> items, Vector2 screenSize)
{
    const float pixelsPerUnit = PixelsPerUnit(screenSize);
    if (pixelsPerUnit <= 0)
        return true;
    bool ready = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        // A picture that its slot shows already goes on being shown, from another size if need be, while it grows.
        const bool shownHere = i < m_items.size() && m_items[i].GetPicture() == item.GetPicture();
        if (!std::holds_alternative<PictureDrawing>(item.content) || (shownHere && pixelsPerUnit == m_pixelsPerUnit))
            continue;
        const Picture& picture = *item.GetPicture();
        const QRectF rect = ToPixels(item.rect, pixelsPerUnit);
        const auto shown = PaintsTurned(item, rect) ? RasterCache::Shown::Turned : RasterCache::Shown::Upright;
        if (!m_rasters.Prepare(picture, RasterSize(rect.size()), shown) && !Shows(picture))
            ready = false;
    }
    return ready;
}

bool CanvasItem::Shows(const Picture& picture) const
{
    return std::ranges::any_of(m_items, [&](const DrawItem& item) { return item.GetPicture() == &picture; });
}

bool CanvasItem::Show(std::span<const DrawItem> items, Vector2 screenSize)
{
    // A picture that moves by less than a pixel, or only outside the screen, such as a floating island of a map that
    // is partly shown, changes nothing that is seen.
    const bool samePixels = !m_unsettled && screenSize == m_screenSize && PixelsPerUnit(screenSize) == m_pixelsPerUnit;
    if (samePixels && std::ranges::equal(items, m_items, [&](const DrawItem& item, const DrawItem& shown) {
            return item == shown || LooksSame(item, shown);
        }))
        return false;
    m_items.assign(items.begin(), items.end());
    m_screenSize = screenSize;
    update();
    return true;
}

float CanvasItem::PixelsPerUnit(Vector2 screenSize) const
{
    return window() ? static_cast<float>(width() * window()->effectiveDevicePixelRatio() / screenSize.x) : 0;
}

bool CanvasItem::LooksSame(const DrawItem& item, const DrawItem& shown)
{
    // A masked picture is painted anew from its exact place.
    if (m_pixelsPerUnit <= 0 || std::holds_alternative<MaskedDrawing>(item.content) ||
        item.rect.Size() != shown.rect.Size() || item.tint != shown.tint || item.transform != shown.transform ||
        item.layer != shown.layer || item.order != shown.order || item.content != shown.content)
        return false;
    if (item.GetLabel())
        return ToPixels(Rect::At(LabelCorner(item), {}), m_pixelsPerUnit) ==
               ToPixels(Rect::At(LabelCorner(shown), {}), m_pixelsPerUnit);
    return ToPixels(item.rect, m_pixelsPerUnit) == ToPixels(shown.rect, m_pixelsPerUnit) ||
           (OffScreen(item) && OffScreen(shown));
}

bool CanvasItem::OffScreen(const DrawItem& picture) const
{
    // Whole pixels are rounded outwards: a margin of two keeps what touches the screen's edge.
    const float margin = 2 / m_pixelsPerUnit;
    if (picture.transform.degrees != 0)
        return false;
    const Rect& rect = picture.rect;
    const Vector2 shift = picture.transform.shift;
    return std::max(rect.x, rect.Right()) + shift.x < -margin ||
           std::min(rect.x, rect.Right()) + shift.x > m_screenSize.x + margin ||
           std::max(rect.y, rect.Bottom()) + shift.y < -margin ||
           std::min(rect.y, rect.Bottom()) + shift.y > m_screenSize.y + margin;
}

QSGNode* CanvasItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* root = old ? static_cast<Root*>(old) : new Root{*window()};
    auto& pool = root->pool;
    m_software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    const float pixelsPerUnit = PixelsPerUnit(m_screenSize);
    if (std::exchange(m_pixelsPerUnit, pixelsPerUnit) != pixelsPerUnit) {
        for (Slot* slot : pool)
            slot->shown.reset();
    }

    m_rasters.Collect();
    QRectF changed = Rearrange(*root);
    m_unsettled = false;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Slot& slot = *pool[i];
        const QRectF before = slot.Bounds();
        Fill(slot, m_items[i], i > 0 ? pool[i - 1] : nullptr);
        if (slot.TakeChanged())
            changed |= before | slot.Bounds();
        if (!slot.parent() && i == 0)
            root->slots->prependChildNode(&slot);
        else if (!slot.parent())
            root->slots->insertChildNodeAfter(&slot, pool[i - 1]);
        m_unsettled = m_unsettled || slot.scaledFromOtherSize || slot.turning || slot.paintedTurned;
    }
    // What opaque pictures drawn later hide is not painted again: the title page's swirl, under its island.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const QRectF before = pool[i]->Bounds();
        pool[i]->CutToShown(std::span{pool}.subspan(i + 1));
        if (pool[i]->TakeChanged())
            changed |= before | pool[i]->Bounds();
    }
    m_changedArea = changed;
    if (m_software && !changed.isEmpty()) {
        root->changedArea->setRect(changed.toAlignedRect());
        root->changedArea->markDirty(QSGNode::DirtyGeometry);
    }
    m_rasters.KeepToBudget();
    return root;
}

QRectF CanvasItem::Rearrange(Root& root)
{
    std::vector<EntryKind> old;
    old.reserve(root.pool.size());
    for (const Slot* slot : root.pool)
        old.push_back(slot->kind);
    std::vector<EntryKind> now;
    now.reserve(m_items.size());
    for (const DrawItem& item : m_items)
        now.emplace_back(item);
    if (old == now)
        return {};

    const auto taken = Match(old, now);
    std::vector<Slot*> pool(m_items.size());
    std::vector<bool> kept(old.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (taken[i]) {
            pool[i] = root.pool[*taken[i]];
            kept[*taken[i]] = true;
        }
    }
    // What goes leaves its place to be painted again; its node leaves the tree with it.
    QRectF changed;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (!kept[i]) {
            changed |= root.pool[i]->Bounds();
            delete root.pool[i];
        }
    }
    // A new slot joins the tree once it has been filled.
    for (std::size_t i = 0; i < pool.size(); ++i)
        pool[i] = pool[i] ? pool[i] : new Slot{*window(), m_items[i]};
    root.pool = std::move(pool);
    return changed;
}

void CanvasItem::Fill(Slot& slot, const DrawItem& item, const Slot* beneath)
{
    slot.kind = EntryKind{item};
    const bool sameAngle = slot.shown && slot.shown->transform.degrees == item.transform.degrees;
    slot.framesAtThisAngle = sameAngle ? std::min(slot.framesAtThisAngle + 1, FramesToStand) : 0;
    const bool standing = slot.framesAtThisAngle == FramesToStand;
    // A picture painted turned over an opaque one is painted onto it: the window then copies it instead of blending it.
    const auto backdrop = beneath && item.tint.a == 1 ? beneath->OpaqueStill() : std::nullopt;
    const bool sameBackdrop = !slot.paintedTurned || slot.paintedOnto == backdrop;
    if (slot.shown == item && !slot.scaledFromOtherSize && !slot.turning && !(slot.paintedTurned && standing) &&
        sameBackdrop)
        return;
    const bool sameSize = slot.shown && SameButForPlace(*slot.shown, item);
    slot.framesAtThisSize = sameSize ? std::min(slot.framesAtThisSize + 1, FramesToSettle) : 0;
    slot.shown = item;
    const Placement placement = Place(item, slot.framesAtThisSize == FramesToSettle, standing, backdrop);
    slot.paintedTurned = placement.paintedTurned;
    slot.paintedOnto = placement.paintedTurned ? backdrop : std::nullopt;
    slot.Apply(placement, m_pixelsPerUnit, item.tint.a, standing);
    slot.Mirror(item.GetLabel() ? Rect{} : item.rect);
}

CanvasItem::Placement CanvasItem::Place(const DrawItem& item, bool settled, bool standing,
                                        const std::optional<Beneath>& backdrop)
{
    if (item.GetLabel())
        return PlaceLabel(item);
    if (const auto* masked = std::get_if<MaskedDrawing>(&item.content))
        return PlaceMasked(item, *masked);
    if (const auto* frame = std::get_if<FrameDrawing>(&item.content))
        return PlaceFrame(item, *frame);

    const QRectF rect = ToPixels(item.rect, m_pixelsPerUnit);
    const QSize size = RasterSize(rect.size());
    const QRgb tint = QuantisedTint(item.tint);
    if (const auto* focused = std::get_if<FocusedDrawing>(&item.content))
        return {m_rasters.Focused(*focused, size, tint), rect, item.transform};

    const Picture& picture = *item.GetPicture();
    // One that stands at its angle for a while is turned by the window, and painted turned again when it moves on.
    const bool turning = PaintsTurned(item, rect);
    const auto shown = turning ? RasterCache::Shown::Turned : RasterCache::Shown::Upright;
    const auto raster =
        settled ? m_rasters.Sharpest(picture, size, tint, shown) : m_rasters.Near(picture, size, tint, shown);
    const Placement placement{raster, rect, item.transform, raster->image.size() != size};
    return turning && !standing ? PlaceTurned(placement, backdrop) : placement;
}

bool CanvasItem::PaintsTurned(const DrawItem& item, const QRectF& rect) const
{
    // A mirrored picture is left to the window, which mirrors it as it draws.
    return m_software && item.transform.degrees != 0 && item.rect.width > 0 && item.rect.height > 0 &&
           rect.width() * rect.height() >= LeastPixelsPaintedTurned;
}

CanvasItem::Placement CanvasItem::PlaceTurned(const Placement& placement, const std::optional<Beneath>& backdrop)
{
    const QPointF shift{placement.transform.shift.x * m_pixelsPerUnit, placement.transform.shift.y * m_pixelsPerUnit};
    QTransform turn;
    turn.translate(shift.x(), shift.y());
    turn.rotate(placement.transform.degrees);
    const QPointF corner = turn.map(placement.rect.topLeft());
    const QPointF whole{std::floor(corner.x()), std::floor(corner.y())};
    // What falls outside the window is not painted.
    const QRect window = ToPixels(Rect::At({}, m_screenSize), m_pixelsPerUnit).toRect().translated(-whole.toPoint());
    // A turn that is kept, and so packed, is laid over the window as it is kept, where the window shows it pixel for
    // pixel. One painted onto a backdrop is opaque, and copied.
    const bool packed = !backdrop && this->window()->effectiveDevicePixelRatio() == 1;
    const auto turned = m_rasters.Turned(placement.raster, placement.rect.size().toSize(), placement.transform.degrees,
                                         corner - whole, window, backdrop ? backdrop->raster : nullptr,
                                         backdrop ? backdrop->place - whole.toPoint() : QPoint{},
                                         packed ? RasterCache::Kept::Packed : RasterCache::Kept::Unpacked);
    if (turned.packed) {
        return {.rect = QRectF{whole + turned.offset, turned.packed->Size()},
                .paintedTurned = true,
                .packed = turned.packed};
    }
    return {.raster = turned.raster,
            .rect = QRectF{whole + turned.offset, turned.raster->image.size()},
            .paintedTurned = true};
}

CanvasItem::Placement CanvasItem::PlaceLabel(const DrawItem& item)
{
    const LabelDrawing& label = *item.GetLabel();
    const auto raster = m_rasters.Label(label, WrapWidth(item), m_pixelsPerUnit, QuantisedTint(item.tint));
    const QRectF rect{ToPixels(Rect::At(LabelCorner(item), {}), m_pixelsPerUnit).topLeft(), raster->image.size()};
    return {raster, rect, item.transform};
}

Vector2 CanvasItem::LabelCorner(const DrawItem& item)
{
    const LabelDrawing& label = *item.GetLabel();
    const Vector2 spare = item.rect.Size() - m_typesetter.Measure(label.text, label.style, WrapWidth(item));
    const float margin = Typesetter::Margin(label.style);
    return item.rect.Position() + spare * AlignmentShare(label.style.alignment) - Vector2{margin, margin};
}

CanvasItem::Placement CanvasItem::PlaceFrame(const DrawItem& item, const FrameDrawing& drawing)
{
    // Only the platform's players make frames; the window stretches each over its place.
    const auto* frame = dynamic_cast<const QtFrameImage*>(drawing.frame.get());
    QImage image = frame ? frame->image : QImage{};
    return {std::make_shared<Raster>(Raster{std::move(image)}), ToPixels(item.rect, m_pixelsPerUnit), item.transform};
}

CanvasItem::Placement CanvasItem::PlaceMasked(const DrawItem& item, const MaskedDrawing& drawing)
{
    const float coarseness = MaskedRasterWidth / m_screenSize.x;
    const Rect screen = Rect::At({}, m_screenSize);
    const auto mask =
        m_rasters.Exact(*drawing.mask, RasterSize(ToPixels(screen, coarseness).size()), RasterCache::NoTint);
    const auto picture =
        m_rasters.Exact(*drawing.picture, RasterSize(ToPixels(item.rect, coarseness).size()), QuantisedTint(item.tint));
    return {std::make_shared<Raster>(Raster{PaintMasked(picture->image, mask->image, item, m_screenSize)}),
            ToPixels(screen, m_pixelsPerUnit)};
}

} // namespace Glimmerax::Platform
