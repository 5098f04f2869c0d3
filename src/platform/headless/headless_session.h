#pragma once

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/controls.h"
#include "platform/display/qt_display.h"
#include "platform/headless/stand_ins.h"
#include "platform/system/qt_http_client.h"

namespace Glimmerax::Platform {

/// A new folder that is removed with all that is in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

struct HeadlessSettings {
    DisplaySettings display;
    /// Without an assets folder the project's is used, and without a data folder a temporary one.
    Engine::RuntimeSettings runtime;
    /// Takes the place of the real file system.
    Engine::IFileSystem* files = nullptr;
    /// Takes the place of the network, and must outlive the session.
    Engine::IHttpClient* http = nullptr;
    /// Takes the place of the real video players, and must outlive the session.
    Engine::IVideoPlayers* videos = nullptr;
    /// With a player, every frame is also painted, as the benchmarks need.
    QtDisplay::Audience audience = QtDisplay::Audience::None;
    /// Unless the saves run in the background, each frame writes those that came before it and in it.
    Engine::FileWriter::Running writing = Engine::FileWriter::Running::WhenWaitedFor;
    /// Frames come one after the other here, so that the network's answers wait for the next unless asked.
    QtHttpClient::Answers answers = QtHttpClient::Answers::InTheNextFrame;
};

/// The running engine without a window, on a virtual clock: frames happen when they are asked for, as fast as they
/// can, and the same way each time. Text, screens with controls, files and HTTP are the real ones.
/// Destroying it is an orderly quit.
class HeadlessSession {
public:
    static constexpr double FrameLength = 1.0 / Engine::Time::FramesPerSecond;
    /// Keys that only screens with controls listen to.
    enum class ControlKey { Tab, Space, Return };

    explicit HeadlessSession(HeadlessSettings settings = {});
    ~HeadlessSession();

    /// Runs one frame of the given length. While a request is on the network, a frame also takes a little real time.
    void Step(double seconds = FrameLength);
    void StepFrames(int count);
    /// Takes in what the window system and the network have brought, without a frame, as the desktop's loop does
    /// between frames: an answer that comes is taken up by the tasks of the next frame.
    void HandleEvents();
    void RunFor(double seconds);
    /// False when the condition does not come true within so many seconds of game time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limit = 120);
    /// Runs until the task is done, and gives its result or throws its failure.
    template <class T>
    T Await(const Engine::Task<T>& task, double limit = 120)
    {
        if (!RunUntil([&] { return task.IsDone(); }, limit))
            throw Engine::TimeoutException{"The task did not finish"};
        return task.Result();
    }

    // These only queue input, in screen pixels; the next frame sees it.
    void MovePointer(Engine::Vector2 position);
    void PressPointer(Engine::Vector2 position);
    void ReleasePointer(Engine::Vector2 position);
    void AddTouch(const Engine::Touch& touch);

    // These run the frames that the gesture takes, and one more.
    void Tap(Engine::Vector2 position);
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int frames = 8);
    /// Taps the middle of a control with the real pointer, so a covered or disabled one does not answer.
    void Click(const Engine::Control& control);
    /// The middle of a control, in screen pixels, where `PressPointer` reaches it.
    Engine::Vector2 CenterOf(const Engine::Control& control);
    /// Where a control lies, in the same pixels.
    Engine::Rect BoundsOf(const Engine::Control& control);
    void TapKey(Engine::Key key);
    void TapKey(ControlKey key);

    void ResizeWindow(Engine::Vector2 size);
    /// Closes the window as its user does, and the program quits as it does on a desktop.
    void CloseWindow();

    const Engine::DrawList& Drawn() const { return m_runtime->drawList; }
    /// The topmost drawing of that picture resource in the last frame, or null.
    const Engine::DrawItem* FindPicture(std::string_view path) const;
    std::vector<std::string> Labels() const;
    void SavePng(const std::filesystem::path& file);

    /// The texts of all warnings, errors and exceptions so far.
    std::vector<std::string> Problems() const;
    bool Logged(std::string_view fragment) const;

    /// For pause, focus and links, and to see whether the program asked to quit.
    Engine::Runtime& GetRuntime() { return *m_runtime; }

    VirtualClock clock;
    RecordingAudio audio;
    RecordingDevice device;
    std::vector<Engine::LogMessage> log;
    /// Raised after each frame with the real time that it took.
    Engine::Event<std::chrono::nanoseconds> frameTook;
    /// Raised when the window shows a list again after it held one back for its pictures, with the real time for which
    /// it went on showing the earlier one.
    Engine::Event<std::chrono::nanoseconds> holdEnded;
    /// The real time that a frame takes while a request is on the network. Raise it for a slow server.
    std::chrono::microseconds networkPace{2000};
    /// The client that speaks to the network, even where the settings put another in its place.
    Engine::IHttpClient& Network();

private:
    class Platform;
    enum class PointerChange { Move, Press, Release };

    void SendPointer(PointerChange change, Engine::Vector2 position);

    Engine::Subscription m_logging;
    std::optional<TemporaryFolder> m_dataFolder;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Engine::Runtime> m_runtime;
    bool m_pointerDown = false;
    std::optional<std::chrono::steady_clock::time_point> m_heldSince;
    bool m_painting;
    bool m_writingInFrames;
};

} // namespace Glimmerax::Platform
