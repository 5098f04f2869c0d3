#pragma once

#include "engine/ui/controls.h"

#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <map>

class QQmlComponent;
class QQuickItem;

namespace Glimmerax::Platform {

/// Loads the QML files of screens. Their animations follow the engine's clock, their pictures are the game's
/// resources ("image://picture/" and a path), and what QML complains of goes to the log.
class QmlScreens {
public:
    /// A watched window paints the screens' pictures in the background, and shows no screen before them; one that
    /// nobody watches paints each as it is asked for.
    enum class Pictures { InBackground, WhenAsked };
    class PaintingsInFlight;

    /// Screens are placed in `stage`, and import the theme from the assets folder.
    QmlScreens(QQuickItem& stage, Pictures pictures);
    ~QmlScreens();

    std::shared_ptr<Engine::IScreenItem> Load(const std::filesystem::path& file, Engine::IScreenItem* parent);
    std::shared_ptr<Engine::IScreenItem> Place();
    /// Has Qt's loader thread read and compile the file, which a `Load` of it then waits for, if at all, instead of
    /// compiling it itself.
    void Prepare(const std::filesystem::path& file);
    /// Whether any animation is running, and so changes what is shown.
    bool AdvanceAnimations();
    /// Whether a picture that is seen is still being painted.
    bool PicturesPainting();
    /// Those being painted are shown as they come, and no longer waited for.
    void StopWaitingForPictures() { m_painting.clear(); }
    /// Waits until the pictures that are seen have been painted and taken in, or the deadline has passed.
    void AwaitPictures(std::chrono::steady_clock::time_point deadline);

private:
    class Animations;

    /// Each picture tells of its loading through the theme's relay.
    void WatchPictures();

    QQuickItem& m_stage;
    std::unique_ptr<Animations> m_animations;
    std::shared_ptr<PaintingsInFlight> m_inFlight;
    /// Once the engine has gone, deletes the paintings that it left unfinished, which Qt no longer would.
    struct LeftoversSweep {
        ~LeftoversSweep();
        std::shared_ptr<PaintingsInFlight> inFlight;
    } m_leftovers;
    std::vector<QPointer<QQuickItem>> m_painting;
    QObject* m_relay = nullptr;
    /// Last, so that what its pictures tell while it goes finds the rest.
    QQmlEngine m_engine;
    /// The files being compiled for a load to come, until it comes; the engine keeps what they compiled for any
    /// later load of the same file.
    std::map<std::filesystem::path, std::unique_ptr<QQmlComponent>> m_prepared;
};

/// A handle to an item that the screen owns.
std::shared_ptr<Engine::IScreenItem> BorrowItem(QQuickItem& item);

/// The rectangle that a control takes in the window.
QRectF BoundsInWindow(const Engine::IScreenItem& item);

} // namespace Glimmerax::Platform
