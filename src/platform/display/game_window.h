#pragma once

#include "engine/event.h"
#include "platform/display/qml_screens.h"
#include "platform/display/raster_cache.h"

#include <QQuickWindow>

namespace Glimmerax::Platform {

class CanvasItem;
class Typesetter;

/// The window: the canvas, the screens with controls over it and the covering canvas over those, all scaled to fit
/// and centred between black bars.
class GameWindow : public QQuickWindow {
public:
    GameWindow(Engine::Vector2 size, Typesetter& typesetter, QmlScreens::Pictures pictures);
    ~GameWindow() override;

    void SetScreenSize(Engine::Vector2 screenSize);
    /// Shows the list once the pictures that it shows for the first time have been painted, in the background, and
    /// those of the screens with controls too; until then, for a short while at most, the window goes on showing the
    /// last list whole, and the screens with controls as they were with it.
    void Draw(const Engine::DrawList& list);
    /// Whether the window still shows an earlier list than the last one, whose pictures or those of whose screens
    /// are being painted.
    bool HoldsBack();
    /// Waits until every picture being painted is done, or the deadline has passed, and shows what may now be shown.
    void AwaitPictures(Painting::Deadline deadline = Painting::Deadline::max());
    void AdvanceAnimations();
    /// What the last draw list that changed the canvas changed, in the window's coordinates.
    QRectF CanvasChangedArea() const;
    /// Whether the last draw list or the screens' animations changed what the window shows.
    bool Changed() const { return m_drawingChanged || m_animating; }
    /// QML is started only when the first screen needs it.
    QmlScreens& Screens();
    void ReleaseUnusedPictures() { m_rasters.DropUnused(); }
    /// Where a point of the screen is in the window.
    QPointF ToWindow(Engine::Vector2 point) const;

    Engine::Event<> closeRequested;

private:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void Arrange();
    /// Whether the screens' pictures that are seen are still being painted, and the window may still wait for them.
    bool ScreensWait();
    /// Whether the window may still go on showing what it shows, which it has since `m_heldSince`.
    bool MayHold();

    RasterCache m_rasters;
    /// The list that waits for its pictures, and since when the window has shown an earlier one.
    std::optional<Engine::DrawList> m_held;
    std::optional<std::chrono::steady_clock::time_point> m_heldSince;
    /// A painting of the window was asked for while it held a list back.
    bool m_paintingWaits = false;
    Engine::Vector2 m_screenSize;
    // Owned as child items.
    QQuickItem* m_viewport;
    CanvasItem* m_canvas;
    QQuickItem* m_stage;
    CanvasItem* m_cover;
    QmlScreens::Pictures m_pictures;
    std::unique_ptr<QmlScreens> m_screens;
    bool m_drawingChanged = false;
    bool m_animating = false;
};

} // namespace Glimmerax::Platform
