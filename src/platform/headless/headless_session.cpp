/*
 * Drives the engine one frame at a time on a virtual clock, feeds it input and reads back what it
 * drew and logged. Whatever advances game time here goes through `Step`, which takes in Qt's
 * events, moves the clock and then runs the runtime's frame. Pointer input goes to the window as
 * Qt events when there is one and straight to the runtime otherwise, while touches and engine keys
 * go to the runtime in either case.
 */
#include "platform/headless/headless_session.h"

#include "platform/display/game_window.h"
#include "platform/display/qml_screens.h"
#include "platform/qt_application.h"
#include "platform/qt_platform.h"
#include "platform/system/assets_folder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include <thread>

namespace Glimmerax::Platform {

using namespace Engine;

TemporaryFolder::TemporaryFolder()
{
    // `mkdtemp` writes the name it chose over the X's, so the pattern holds the real path
    // afterwards.
    std::string pattern = std::filesystem::temp_directory_path() / "glimmerax-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw IOException{"Cannot create a temporary folder"};
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code a failed removal is reported instead of thrown; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

// Gives the runtime the session's own clock, audio and device, and the replacements from the
// settings where there are some. A null replacement falls back to `QtPlatform`.
class HeadlessSession::Platform : public QtPlatform {
public:
    Platform(HeadlessSession& session, const HeadlessSettings& settings)
        : QtPlatform(settings.display, settings.audience, settings.answers),
          m_session(session),
          m_files(settings.files),
          m_http(settings.http),
          m_videos(settings.videos)
    {}

    const IClock& Clock() override { return m_session.clock; }
    IAudio& Audio() override { return m_session.audio; }
    IDevice& Device() override { return m_session.device; }
    IFileSystem& Files() override { return m_files ? *m_files : QtPlatform::Files(); }
    IHttpClient& Http() override { return m_http ? *m_http : QtPlatform::Http(); }
    IVideoPlayers& Videos() override { return m_videos ? *m_videos : QtPlatform::Videos(); }

private:
    HeadlessSession& m_session;
    IFileSystem* m_files;
    IHttpClient* m_http;
    IVideoPlayers* m_videos;
};

// The log subscription is the first private member, so messages from building the platform and the
// runtime are recorded too.
HeadlessSession::HeadlessSession(HeadlessSettings settings)
    : m_logging(Log::MessageReceived().Subscribe([this](const LogMessage& message) { log.push_back(message); })),
      m_platform(std::make_unique<Platform>(*this, settings)),
      m_painting(settings.audience == QtDisplay::Audience::Player),
      m_writingInFrames(settings.writing == FileWriter::Running::WhenWaitedFor)
{
    settings.runtime.writing = settings.writing;
    if (settings.runtime.assetsFolder.empty())
        settings.runtime.assetsFolder = FindAssetsFolder();
    // The temporary folder is declared before the runtime and is therefore removed only after the
    // runtime has gone.
    if (settings.runtime.dataFolder.empty())
        settings.runtime.dataFolder = m_dataFolder.emplace().Path();
    m_runtime = std::make_unique<Runtime>(*m_platform, settings.runtime);
    if (m_painting)
        m_platform->Display().Window().show();
}

// Members are destroyed in reverse order: the runtime, the platform, the temporary folder and then
// the log subscription, so messages logged while quitting still reach `log`. The definition stands
// here because `Platform` must be complete for it.
HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::CloseWindow()
{
    GameWindow& window = m_platform->Display().Window();
    // The subscription lasts for this call only, which is enough because `sendEvent` delivers the
    // event before it returns.
    const auto quitting = window.closeRequested.Subscribe(Application::Quit);
    QCloseEvent event;
    QCoreApplication::sendEvent(&window, &event);
}

void HeadlessSession::Step(double seconds)
{
    using std::chrono::steady_clock;
    // Virtual frames take almost no real time, so without this pause a limit in game time could
    // run out before an answer arrives.
    if (m_platform->Network().IsBusy())
        std::this_thread::sleep_for(networkPace);
    // While the window holds back a frame for pictures being painted, they have the rest of the frame's time, as they
    // have on the desktop between frames; that wait is not the frame's own.
    if (m_painting && m_platform->Display().HoldsBack()) {
        // Set only by the first frame held back, so several in a row count as one hold.
        if (!m_heldSince)
            m_heldSince = steady_clock::now();
        const auto frame = std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>{seconds});
        m_platform->Display().Window().AwaitPictures(steady_clock::now() + frame);
    }
    // The exchange clears the start time, so each hold is reported once.
    if (m_heldSince && !m_platform->Display().HoldsBack())
        holdEnded.Raise(steady_clock::now() - *std::exchange(m_heldSince, std::nullopt));
    // Measured from here, `frameTook` leaves out the network pause and the wait for pictures.
    const auto start = steady_clock::now();
    ProcessQtEvents();
    clock.elapsed += seconds;
    if (m_writingInFrames)
        m_runtime->writer.WaitForAll();
    m_runtime->RunFrame();
    if (m_writingInFrames)
        m_runtime->writer.WaitForAll();
    // Lets the window paint this frame now, so that the painting counts towards its time.
    if (m_painting)
        ProcessQtEvents();
    frameTook.Raise(steady_clock::now() - start);
}

IHttpClient& HeadlessSession::Network()
{
    return m_platform->Network();
}

void HeadlessSession::HandleEvents()
{
    ProcessQtEvents();
}

void HeadlessSession::StepFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        Step();
}

// Rounds to the nearest whole number of frames, so less than half a frame runs none.
void HeadlessSession::RunFor(double seconds)
{
    StepFrames(static_cast<int>(std::lround(seconds / FrameLength)));
}

// The condition is tested before the first frame and again after each one, ahead of the limit, so
// one that comes true in the last frame still counts.
bool HeadlessSession::RunUntil(const std::function<bool()>& condition, double limit)
{
    for (const double end = clock.elapsed + limit; !condition(); Step()) {
        if (clock.elapsed >= end)
            return false;
    }
    return true;
}

void HeadlessSession::MovePointer(Vector2 position)
{
    SendPointer(PointerChange::Move, position);
}

void HeadlessSession::PressPointer(Vector2 position)
{
    SendPointer(PointerChange::Press, position);
}

void HeadlessSession::ReleasePointer(Vector2 position)
{
    SendPointer(PointerChange::Release, position);
}

void HeadlessSession::AddTouch(const Touch& touch)
{
    m_runtime->input.AddTouch(touch);
}

void HeadlessSession::SendPointer(PointerChange change, Vector2 position)
{
    const bool isMove = change == PointerChange::Move;
    // A move keeps the button as it was, which makes moves between press and release a drag.
    m_pointerDown = isMove ? m_pointerDown : change == PointerChange::Press;
    if (!m_platform->Display().HasWindow()) {
        if (isMove)
            m_runtime->input.MovePointer(position);
        else if (m_pointerDown)
            m_runtime->input.PressPointer(position);
        else
            m_runtime->input.ReleasePointer(position);
        return;
    }

    // There are screens with controls, and they have the first say.
    GameWindow& window = m_platform->Display().Window();
    const QPointF point = window.ToWindow(position);
    const auto buttonChange = m_pointerDown ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    // Qt wants the button that changed, which is none for a move, and then the buttons held after
    // the event, which are none for a release.
    QMouseEvent event{isMove ? QEvent::MouseMove : buttonChange,
                      point,
                      point,
                      window.mapToGlobal(point),
                      isMove ? Qt::NoButton : Qt::LeftButton,
                      m_pointerDown ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier};
    // Stamped in milliseconds of game time, so that what Qt derives from timestamps follows the
    // virtual clock and not the speed of the run.
    event.setTimestamp(static_cast<quint64>(clock.elapsed * 1000));
    QCoreApplication::sendEvent(&window, &event);
}

// Press and release fall in separate frames, so the game sees the pointer down for one frame.
void HeadlessSession::Tap(Vector2 position)
{
    PressPointer(position);
    Step();
    ReleasePointer(position);
    StepFrames(2);
}

// With 8 frames from x = 0 to x = 80 the pointer moves 10 a frame. It then rests for one frame
// before the release, so the drag does not end in motion.
void HeadlessSession::Drag(Vector2 from, Vector2 to, int frames)
{
    PressPointer(from);
    Step();
    for (int frame = 1; frame <= frames; ++frame) {
        MovePointer(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        Step();
    }
    Step();
    ReleasePointer(to);
    StepFrames(2);
}

Engine::Vector2 HeadlessSession::CenterOf(const Control& control)
{
    return BoundsOf(control).Center();
}

Engine::Rect HeadlessSession::BoundsOf(const Control& control)
{
    // Controls in layouts find their places only when the window is painted.
    GameWindow& window = m_platform->Display().Window();
    window.grabWindow();
    // Inverts `ToWindow` from two points. If screen pixel 0 lies at 100 in the window and a pixel
    // is 0.5 wide, a control at 150 that is 40 wide has its left edge at 100 and a width of 80.
    const QPointF origin = window.ToWindow({0, 0});
    const double pixel = (window.ToWindow({1, 0}) - origin).x();
    const QRectF bounds = BoundsInWindow(control.Item());
    const QPointF topLeft = (bounds.topLeft() - origin) / pixel;
    return {static_cast<float>(topLeft.x()), static_cast<float>(topLeft.y()),
            static_cast<float>(bounds.width() / pixel), static_cast<float>(bounds.height() / pixel)};
}

void HeadlessSession::Click(const Control& control)
{
    Tap(CenterOf(control));
}

void HeadlessSession::TapKey(Key key)
{
    // Both changes are queued before the same frame, unlike those of a `ControlKey`, which get a
    // frame each.
    m_runtime->input.PressKey(key);
    m_runtime->input.ReleaseKey(key);
    StepFrames(3);
}

void HeadlessSession::TapKey(ControlKey key)
{
    // Indexed by `ControlKey`, so the order must match that enum.
    static constexpr Qt::Key QtKeys[] = {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return};
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event{type, QtKeys[static_cast<int>(key)], Qt::NoModifier};
        QCoreApplication::sendEvent(&m_platform->Display().Window(), &event);
        Step();
    }
    Step();
}

void HeadlessSession::ResizeWindow(Vector2 size)
{
    m_platform->Display().Resize(size);
    ProcessQtEvents();
}

// Searches from the back, as later items are drawn over earlier ones. The result points into the
// runtime's draw list, so do not keep it across a `Step`.
const DrawItem* HeadlessSession::FindPicture(std::string_view path) const
{
    const auto found = std::ranges::find_if(Drawn().rbegin(), Drawn().rend(), [&](const DrawItem& item) {
        return item.GetPicture() && item.GetPicture()->path == path;
    });
    return found == Drawn().rend() ? nullptr : &*found;
}

std::vector<std::string> HeadlessSession::Labels() const
{
    std::vector<std::string> texts;
    for (const auto& item : Drawn()) {
        if (const auto* label = item.GetLabel())
            texts.push_back(label->text);
    }
    return texts;
}

void HeadlessSession::SavePng(const std::filesystem::path& file)
{
    // Writes to the real disk even where the settings replace the file system.
    PosixFileSystem{}.Write(file, m_platform->Display().CapturePng());
}

std::vector<std::string> HeadlessSession::Problems() const
{
    std::vector<std::string> texts;
    for (const auto& message : log) {
        if (message.type != LogType::Log)
            texts.push_back(message.text);
    }
    return texts;
}

bool HeadlessSession::Logged(std::string_view fragment) const
{
    return std::ranges::any_of(log,
                               [&](const LogMessage& message) { return message.text.find(fragment) != fragment.npos; });
}

} // namespace Glimmerax::Platform
