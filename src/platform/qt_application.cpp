#include "platform/qt_application.h"

#include "engine/errors.h"
#include "platform/desktop.h"
#include "platform/screens_digest.h"
#include "platform/system/screen_cache.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>

namespace Glimmerax::Platform {

namespace {

void SetUnlessSet(const char* variable, const char* value)
{
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, value);
}

bool HasGpu()
{
    const auto devices = [](const char* folder, const char* pattern) {
        return !QDir{folder}.entryList({pattern}, QDir::System).isEmpty();
    };
    return devices("/dev/dri", "renderD*") || devices("/dev", "nvidia0");
}

/// Whether Qt keeps the screens that it compiled for the program's next starts.
enum class CompiledScreens { Kept, Forgotten };

/// Qt reads where it keeps compiled screens as it loads the first screen, and the user's cache folder is known only
/// once the application has its name.
void KeepCompiledScreens()
{
    if (qEnvironmentVariableIntValue("QML_DISABLE_DISK_CACHE") != 0 || qEnvironmentVariableIsSet("QML_DISK_CACHE_PATH"))
        return;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty()) {
        qputenv("QML_DISABLE_DISK_CACHE", "1");
        return;
    }
    const auto folder =
        PrepareScreenCache(std::filesystem::path{cache.toStdString()} / "screens", GLIMMERAX_SCREENS_DIGEST);
    qputenv("QML_DISK_CACHE_PATH", QByteArray::fromStdString(folder.native()));
}

/// The application lives to the end of the process: Qt cannot be started twice.
void Start(CompiledScreens screens)
{
    // The canvas items read the engine's state, so they are drawn on its thread; the loop already paces the frames.
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    // Tests and tools compile each screen as it now reads, and leave nothing in the user's cache.
    if (screens == CompiledScreens::Forgotten)
        qputenv("QML_DISABLE_DISK_CACHE", "1");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    // Videos are decoded into frames for the canvas. The other back end stops the process as it quits when no GPU
    // draws the window.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");

    static int count = 1;
    static char name[] = "glimmerax";
    static char* arguments[] = {name, nullptr};
    static const auto* application = new QGuiApplication{count, arguments};
    std::ignore = application;
    QGuiApplication::setDesktopFileName("org.glimmerax.algebra");
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (screens == CompiledScreens::Kept)
        KeepCompiledScreens();
    // Qt adopts the user's locale for the C library too, where it would change how numbers are read.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace

void RequireDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        throw Engine::InvalidOperationException{"there is no display to open a window on"};
}

void ConnectToDesktop()
{
    RequireDisplay();

    // Emulated OpenGL starts slower than the software renderer, and takes more memory and more cores.
    if (!HasGpu())
        SetUnlessSet("QT_QUICK_BACKEND", "software");
    if (qgetenv("QT_QUICK_BACKEND") == "software")
        SetUnlessSet("QT_XCB_GL_INTEGRATION", "none");
    Start(CompiledScreens::Kept);
}

void EnsureQt()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_NO_GLIB", "1");
    Start(CompiledScreens::Forgotten);
}

void ProcessQtEvents()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Glimmerax::Platform

/// Libraries that keep memory to the end of the process in ways that LeakSanitizer cannot follow.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libasound\nleak:libavutil\n";
}

extern "C" const char* __lsan_default_options() // NOLINT(bugprone-reserved-identifier)
{
    return "print_suppressions=0";
}
