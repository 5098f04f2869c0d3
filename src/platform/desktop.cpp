/*
 * Runs the engine in a desktop window until it is asked to stop. `RunOnDesktop` builds the
 * platform, the runtime and the window in that order, then hands control to `FrameLoop`, where
 * each tick runs one frame and arms a timer for the next. Signals and the runtime's quit request
 * are only flags, which the loop reads between frames.
 */
#include "platform/desktop.h"

#include "platform/display/game_window.h"
#include "platform/display/painting.h"
#include "platform/frame_pace.h"
#include "platform/qt_application.h"
#include "platform/qt_platform.h"
#include "platform/system/desktop_device.h"
#include "platform/system/sdl_audio.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <csignal>

namespace Glimmerax::Platform {

using namespace Engine;
using namespace std::chrono;

namespace {

// Written by the signal handler and polled by `MustStop`. Nothing resets it, so a stop once
// signalled stands.
volatile std::sig_atomic_t stopSignalled = 0;

void QuitOnSignals()
{
    // The handler may interrupt any code, Qt's included, so it does no more than set the flag.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, [](int) { stopSignalled = 1; });
}

class SystemClock : public IClock {
public:
    // The steady clock does not jump when the system's time is set, unlike the one that `UtcNow`
    // reads.
    double Monotonic() const override { return duration<double>{steady_clock::now().time_since_epoch()}.count(); }
    Instant UtcNow() const override { return floor<microseconds>(system_clock::now()); }
    seconds LocalOffset() const override { return seconds{QDateTime::currentDateTime().offsetFromUtc()}; }
};

class DesktopPlatform : public QtPlatform {
public:
    explicit DesktopPlatform(DisplaySettings settings)
        : QtPlatform(settings, QtDisplay::Audience::Player, QtHttpClient::Answers::AsTheyCome)
    {}

    const IClock& Clock() override { return m_clock; }
    IAudio& Audio() override { return m_audio; }
    IDevice& Device() override { return m_device; }

private:
    SystemClock m_clock;
    SdlAudio m_audio;
    DesktopDevice m_device;
};

/// Runs the frames from Qt's event loop, at the pace that `FramePace` sets.
class FrameLoop : public QObject {
public:
    FrameLoop(Runtime& runtime, GameWindow& window) : m_runtime(runtime), m_window(window)
    {
        // Each tick arms the timer anew, so a slow frame delays the next one instead of letting
        // timeouts pile up.
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &FrameLoop::Tick);
        connect(&window, &QWindow::activeChanged, this, [this] { m_runtime.SetFocused(m_window.isActive()); });
        window.installEventFilter(this);
    }

    void Run()
    {
        // Loading the first scenes takes some frames, which nobody sees and so need no pace.
        constexpr int MostBlankFrames = 20;
        for (int frame = 0; frame < MostBlankFrames && m_runtime.drawList.empty() && !MustStop(); ++frame)
            m_runtime.RunFrame();
        Tick();
        // Quitting an event loop that is not yet running has no effect. If the first tick found a
        // reason to stop, it armed no timer either, and `exec` would wait for a frame that never
        // comes.
        if (!MustStop())
            m_events.exec();
    }

private:
    bool MustStop() const { return m_runtime.quitRequested || stopSignalled; }

    void Tick()
    {
        // A window is not exposed until the window system first shows it. That must not count as
        // hidden, or the first frames would run paused.
        m_wasExposed = m_wasExposed || m_window.isExposed();
        const bool paused = m_window.visibility() == QWindow::Minimized || (m_wasExposed && !m_window.isExposed());
        m_pace.Begin(steady_clock::now());
        m_runtime.SetPaused(paused);
        m_runtime.RunFrame();
        const auto due = m_pace.End(m_window.Changed(), paused);
        if (MustStop())
            m_events.quit();
        else
            StartTimer(due);
    }

    void StartTimer(steady_clock::time_point due)
    {
        // A frame due in 16.6 ms waits 17, and one that is 3 ms late waits 0, as a timer takes no
        // negative time.
        m_timer.start(std::max(round<milliseconds>(due - steady_clock::now()), 0ms));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window shown again after being minimised or hidden is drawn at once, not at the next poll of a paused one.
        if (event->isInputEvent() || event->type() == QEvent::Expose) {
            const auto due = m_pace.Wake();
            // The timer is inactive while a tick runs, which arms it at its end, and after the
            // loop has been told to quit. Only a wait under way is shortened.
            if (m_timer.isActive())
                StartTimer(due);
        }
        return QObject::eventFilter(watched, event);
    }

    Runtime& m_runtime;
    GameWindow& m_window;
    QEventLoop m_events;
    QTimer m_timer;
    FramePace m_pace;
    bool m_wasExposed = false;
};

} // namespace

void RunOnDesktop(const DesktopSettings& settings, const std::function<void()>& start)
{
    QuitOnSignals();
    ConnectToDesktop();

    // The first scene is laid out before the window system has answered, so a full screen is given its size here.
    DisplaySettings display = settings.display;
    if (const QSizeF monitor = QGuiApplication::primaryScreen()->size(); settings.fullscreen)
        display.size = {static_cast<float>(monitor.width()), static_cast<float>(monitor.height())};

    DesktopPlatform platform{display};
    GameWindow& window = platform.Display().Window();
    Runtime runtime{platform, settings.runtime};
    const auto closing = window.closeRequested.Subscribe(Application::Quit);
    // The runtime exists by now but the window is not yet shown. An exception from here unwinds
    // the runtime before the platform it was built on.
    start();

    constexpr QSize IconSize{128, 128};
    constexpr QSize SmallestWindow{320, 240};
    if (const Picture* icon = Resources::LoadPicture(settings.icon))
        window.setIcon(QPixmap::fromImage(PaintPicture(*icon, IconSize)));
    window.setMinimumSize(SmallestWindow);
    window.setVisibility(settings.fullscreen ? QWindow::FullScreen : QWindow::Windowed);
    // The loop is a temporary that lives until `Run` returns, so the window and runtime it refers
    // to outlive it.
    FrameLoop{runtime, window}.Run();
}

} // namespace Glimmerax::Platform
