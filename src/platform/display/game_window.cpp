#include "platform/display/game_window.h"

#include "engine/log.h"
#include "platform/display/canvas_item.h"
#include "platform/display/input_item.h"
#include "platform/display/qml_screens.h"

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

/// The longest that the window goes on showing an earlier list, before it waits for the pictures of the last.
constexpr std::chrono::milliseconds LongestHold{250};

} // namespace

GameWindow::GameWindow(Vector2 size, Typesetter& typesetter, QmlScreens::Pictures pictures)
    : m_screenSize(size),
      m_viewport(new QQuickItem{contentItem()}),
      m_canvas(new CanvasItem{m_rasters, typesetter, m_viewport}),
      m_stage(new InputItem{m_viewport}),
      m_cover(new CanvasItem{m_rasters, typesetter, m_viewport}),
      m_pictures(pictures)
{
    setTitle("Glimmerax Algebra");
    setColor(Qt::black);
    resize(qRound(size.x), qRound(size.y));
    m_viewport->setClip(true);
    m_stage->setTransformOrigin(QQuickItem::TopLeft);
    Arrange();
}

GameWindow::~GameWindow()
{
    delete m_viewport;
}

void GameWindow::SetScreenSize(Vector2 screenSize)
{
    if (std::exchange(m_screenSize, screenSize) != screenSize)
        Arrange();
}

void GameWindow::Draw(const DrawList& list)
{
    const auto cover = std::ranges::find(list, Layer::Cover, &DrawItem::layer);
    const std::span scenery{list.begin(), cover};
    const std::span covering{cover, list.end()};
    m_rasters.Collect();
    // A screen shows all of its pictures at once: none arrives on its own, nor shows blurred or empty meanwhile.
    const bool sceneryReady = m_canvas->Prepare(scenery, m_screenSize);
    const bool coveringReady = m_cover->Prepare(covering, m_screenSize);
    const bool screensWait = ScreensWait();
    if (!coveringReady || !sceneryReady || screensWait) {
        if (MayHold()) {
            if (!m_held || &list != &*m_held)
                m_held = list;
            // What the window waits for comes at the full rate.
            m_drawingChanged = true;
            return;
        }
        m_rasters.AwaitPaintings();
        // Painted on threads that the window cannot wait for here, they come as they are done.
        if (screensWait)
            m_screens->StopWaitingForPictures();
    }
    m_heldSince.reset();
    const bool sceneryChanged = m_canvas->Show(scenery, m_screenSize);
    const bool coveringChanged = m_cover->Show(covering, m_screenSize);
    m_drawingChanged = sceneryChanged || coveringChanged;
    m_held.reset();
    if (std::exchange(m_paintingWaits, false))
        requestUpdate();
}

bool GameWindow::HoldsBack()
{
    if (m_held)
        Draw(*m_held);
    return m_held.has_value();
}

void GameWindow::AwaitPictures(Painting::Deadline deadline)
{
    m_rasters.AwaitPaintings(deadline);
    if (m_screens)
        m_screens->AwaitPictures(deadline);
    HoldsBack();
}

bool GameWindow::ScreensWait()
{
    return m_screens && m_screens->PicturesPainting();
}

bool GameWindow::MayHold()
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_heldSince)
        m_heldSince = now;
    return now - *m_heldSince < LongestHold;
}

void GameWindow::AdvanceAnimations()
{
    m_animating = m_screens && m_screens->AdvanceAnimations();
}

QmlScreens& GameWindow::Screens()
{
    if (!m_screens)
        m_screens = std::make_unique<QmlScreens>(*m_stage, m_pictures);
    return *m_screens;
}

QRectF GameWindow::CanvasChangedArea() const
{
    return m_canvas->mapRectToScene(m_canvas->ChangedArea());
}

QPointF GameWindow::ToWindow(Vector2 point) const
{
    return m_stage->mapToScene({point.x, point.y});
}

bool GameWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        // The window stays until the game has saved and quit.
        event->ignore();
        Log::Info("The window was closed: the program saves and quits");
        closeRequested.Raise();
        return true;
    }
    if (event->type() == QEvent::UpdateRequest && (m_held || (ScreensWait() && MayHold()))) {
        // The screens with controls have changed already in the frame whose list is held back, or their pictures are
        // being painted: the window paints nothing until it can show them whole, together with that list.
        m_paintingWaits = true;
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        ForwardKey(*static_cast<QKeyEvent*>(event));
    return QQuickWindow::event(event);
}

void GameWindow::resizeEvent(QResizeEvent* event)
{
    QQuickWindow::resizeEvent(event);
    Arrange();
}

void GameWindow::Arrange()
{
    const QSizeF screen{m_screenSize.x, m_screenSize.y};
    const QSizeF fitted = screen.scaled(size(), Qt::KeepAspectRatio);
    m_viewport->setPosition(QPoint{qRound((width() - fitted.width()) / 2), qRound((height() - fitted.height()) / 2)});
    for (auto* item : std::initializer_list<QQuickItem*>{m_viewport, m_canvas, m_cover})
        item->setSize(fitted);
    m_stage->setSize(screen);
    m_stage->setScale(fitted.width() / screen.width());
}

} // namespace Glimmerax::Platform
