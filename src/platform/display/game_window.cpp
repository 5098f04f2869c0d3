#include "platform/display/game_window.h"

#include "platform/display/canvas_item.h"
#include "platform/display/input_item.h"
#include "platform/display/qml_screens.h"

namespace Glimmerax::Platform {

using namespace Engine;

GameWindow::GameWindow(Vector2 size, Typesetter& typesetter)
    : m_screenSize(size),
      m_viewport(new QQuickItem{contentItem()}),
      m_canvas(new CanvasItem{m_rasters, typesetter, m_viewport}),
      m_stage(new InputItem{m_viewport}),
      m_cover(new CanvasItem{m_rasters, typesetter, m_viewport})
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
    m_canvas->Show({list.begin(), cover}, m_screenSize);
    m_cover->Show({cover, list.end()}, m_screenSize);
}

void GameWindow::AdvanceAnimations()
{
    if (m_screens)
        m_screens->AdvanceAnimations();
}

QmlScreens& GameWindow::Screens()
{
    if (!m_screens)
        m_screens = std::make_unique<QmlScreens>(*m_stage);
    return *m_screens;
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
        closeRequested.Raise();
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
