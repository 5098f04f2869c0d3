#pragma once

#include "engine/input.h"

#include <QQuickItem>

namespace Glimmerax::Platform {

/// Lies under the screens with controls, and hands the engine the mouse and the touches that they leave.
/// Its own coordinates are those of the screen that the scene is laid out for.
class InputItem : public QQuickItem {
public:
    explicit InputItem(QQuickItem* parent);

private:
    void hoverMoveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

    /// Where the mouse was last, while its button is down.
    std::optional<Engine::Vector2> m_held;
    std::map<int, Engine::Vector2> m_fingers;
};

/// Keys reach the engine whichever control has the focus.
void ForwardKey(const QKeyEvent& event);

} // namespace Glimmerax::Platform
