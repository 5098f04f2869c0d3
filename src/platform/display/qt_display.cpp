/*
 * Connects the engine's display interface to a Qt window, which is created by the first call that
 * cannot do without one. Measuring text and reading raw pixels work without it, and frames shown
 * before it exists are passed over. Loading a screen or capturing an image opens it. The audience
 * decides the rest: for a player each shown frame is drawn, while an unwatched window only moves
 * its animations on and is drawn when captured.
 */
#include "platform/display/qt_display.h"

#include "engine/runtime.h"
#include "platform/display/game_window.h"
#include "platform/display/painting.h"
#include "platform/display/qml_screens.h"
#include "platform/display/typesetter.h"
#include "platform/qt_application.h"

#include <QBuffer>
#include <QScreen>
#include <QThreadPool>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// A sanitizer brings an allocator of its own, and glibc's, never used, must not be trimmed.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define GLIMMERAX_SANITIZED_ALLOCATOR
#endif
#endif

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

/// Painted pictures are large and short-lived, and the allocator keeps the room that they leave: over a game, tens of
/// MiB of resident memory that nothing uses. Giving it back takes milliseconds, so it is done off the main thread.
void ReturnFreedMemory()
{
#if defined(__GLIBC__) && !defined(GLIMMERAX_SANITIZED_ALLOCATOR)
    QThreadPool::globalInstance()->start([] { ::malloc_trim(0); });
#endif
}

} // namespace

QtDisplay::QtDisplay(DisplaySettings settings, Audience audience)
    : m_settings(settings), m_audience(audience), m_typesetter(std::make_unique<Typesetter>())
{}

// Defaulted here because the owned window and typesetter are complete types only in this file, and
// deleting them needs that.
QtDisplay::~QtDisplay() = default;

GameWindow& QtDisplay::Window()
{
    if (m_window)
        return *m_window;
    EnsureQt();
    m_window = std::make_unique<GameWindow>(m_settings.size, *m_typesetter,
                                            m_audience == Audience::Player ? QmlScreens::Pictures::InBackground
                                                                           : QmlScreens::Pictures::WhenAsked);
    // An unwatched window is shown at once, and the events are processed so that Qt has handled
    // the showing before the caller uses the window.
    if (m_audience == Audience::None) {
        m_window->SetScreenSize(Runtime::Current().screenSize);
        m_window->show();
        m_window->requestActivate();
        ProcessQtEvents();
    }
    return *m_window;
}

Vector2 QtDisplay::WindowSize() const
{
    if (!m_window)
        return m_settings.size;
    return {static_cast<float>(m_window->width()), static_cast<float>(m_window->height())};
}

void QtDisplay::Resize(Vector2 size)
{
    // Kept even without a window, since a window created later opens at this size.
    m_settings.size = size;
    if (m_window)
        m_window->resize(qRound(size.x), qRound(size.y));
}

float QtDisplay::Dpi() const
{
    constexpr float UsualMonitor = 96;
    // A given value wins over the monitor. Without a watched window the answer is a fixed 96, so
    // layouts do not depend on the machine.
    if (m_settings.dpi || m_audience == Audience::None || !m_window)
        return m_settings.dpi.value_or(UsualMonitor);
    const auto dpi = static_cast<float>(m_window->screen()->physicalDotsPerInch());
    // A monitor that reports no physical size can yield infinity, NaN or zero, and then counts as
    // a usual one.
    return std::isfinite(dpi) && dpi > 0 ? dpi : UsualMonitor;
}

Vector2 QtDisplay::MeasureText(std::string_view text, const TextStyle& style, std::optional<float> wrapWidth)
{
    return m_typesetter->Measure(text, style, wrapWidth);
}

void QtDisplay::Show(const DrawList& list, Vector2 screenSize)
{
    if (!m_window)
        return;
    m_window->SetScreenSize(screenSize);
    m_window->AdvanceAnimations();
    if (m_audience == Audience::Player)
        m_window->Draw(list);
}

bool QtDisplay::HoldsBack()
{
    return m_window && m_window->HoldsBack();
}

std::string QtDisplay::CapturePng()
{
    // Pictures are painted for their exact size only after some frames at rest, and the last of those waits for them.
    constexpr int PassesToSettle = 5;
    QImage image;
    // An unwatched window goes through five rounds of drawing, waiting and grabbing, and only the
    // last image is kept. A player's window, drawn at each frame already, takes one.
    for (int pass = 0; pass < (m_audience == Audience::None ? PassesToSettle : 1); ++pass) {
        Window().Draw(Runtime::Current().drawList);
        Window().AwaitPictures();
        image = Window().grabWindow();
    }
    QBuffer png;
    if (!image.save(&png, "PNG"))
        throw IOException{"The window could not be captured"};
    return png.data().toStdString();
}

std::string QtDisplay::RawPixels(const Picture& picture)
{
    EnsureQt();
    // Four bytes per pixel leave no padding between rows, so an image of 10 by 4 gives exactly 160
    // bytes.
    const QImage image =
        PaintPicture(picture, {picture.width, picture.height}).convertToFormat(QImage::Format_RGBA8888);
    return {image.constBits(), image.constBits() + image.sizeInBytes()};
}

void QtDisplay::ReleaseUnusedPictures()
{
    if (m_window)
        m_window->ReleaseUnusedPictures();
    // Comes after the window has let its pictures go, since only memory already freed can be
    // handed back.
    ReturnFreedMemory();
}

std::shared_ptr<IScreenItem> QtDisplay::Load(const std::filesystem::path& file, IScreenItem* parent)
{
    // Set before loading, because frames shown while there was no window have not told it the
    // screen size.
    Window().SetScreenSize(Runtime::Current().screenSize);
    return Window().Screens().Load(file, parent);
}

std::shared_ptr<IScreenItem> QtDisplay::Place()
{
    return Window().Screens().Place();
}

void QtDisplay::Prepare(const std::filesystem::path& file)
{
    Window().Screens().Prepare(file);
}

} // namespace Glimmerax::Platform
