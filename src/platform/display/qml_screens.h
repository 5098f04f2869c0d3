#pragma once

#include "engine/ui/controls.h"

#include <QQmlEngine>

class QQuickItem;

namespace Glimmerax::Platform {

/// Loads the QML files of screens. Their animations follow the engine's clock, their pictures are the game's
/// resources ("image://picture/" and a path), and what QML complains of goes to the log.
class QmlScreens {
public:
    /// Screens are placed in `stage`, and import the theme from the assets folder.
    explicit QmlScreens(QQuickItem& stage);
    ~QmlScreens();

    std::shared_ptr<Engine::IScreenItem> Load(const std::filesystem::path& file, Engine::IScreenItem* parent);
    /// Whether any animation is running, and so changes what is shown.
    bool AdvanceAnimations();

private:
    class Animations;

    QQuickItem& m_stage;
    std::unique_ptr<Animations> m_animations;
    QQmlEngine m_engine;
};

/// A handle to an item that the screen owns.
std::shared_ptr<Engine::IScreenItem> BorrowItem(QQuickItem& item);

/// The middle of a control in the window.
QPointF CenterInWindow(const Engine::IScreenItem& item);

} // namespace Glimmerax::Platform
