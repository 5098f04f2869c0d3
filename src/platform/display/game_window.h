#pragma once

#include "engine/event.h"
#include "platform/display/raster_cache.h"

#include <QQuickWindow>

namespace Glimmerax::Platform {

class CanvasItem;
class QmlScreens;
class Typesetter;

/// The window: the canvas, the screens with controls over it and the covering canvas over those, all scaled to fit
/// and centred between black bars.
class GameWindow : public QQuickWindow {
public:
    GameWindow(Engine::Vector2 size, Typesetter& typesetter);
    ~GameWindow() override;

    void SetScreenSize(Engine::Vector2 screenSize);
    void Draw(const Engine::DrawList& list);
    void AdvanceAnimations();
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

    RasterCache m_rasters;
    Engine::Vector2 m_screenSize;
    // Owned as child items.
    QQuickItem* m_viewport;
    CanvasItem* m_canvas;
    QQuickItem* m_stage;
    CanvasItem* m_cover;
    std::unique_ptr<QmlScreens> m_screens;
};

} // namespace Glimmerax::Platform
