#pragma once

#include "engine/application.h"
#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "engine/io/file_writer.h"
#include "engine/io/preferences.h"
#include "engine/platform.h"
#include "engine/scenes/scene_manager.h"
#include "engine/screen.h"
#include "engine/tasks/scheduler.h"
#include "engine/time.h"

#include <random>
#include <tuple>
#include <vector>

namespace Glimmerax::Engine {

struct RuntimeSettings {
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;
    std::string identifier = "org.glimmerax.algebra";
    std::string version = "1.0.0";
    std::string launchUrl;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::uint64_t randomSeed = 1;
    FileWriter::Running writing = FileWriter::Running::InBackground;
};

/// One run of the engine: the loop, and the state behind `Time`, `Input`, `Canvas` and the like. Whoever hosts the
/// program owns it and calls `RunFrame`; game code does not see it. There is one at a time.
class Runtime {
public:
    Runtime(IPlatform& platform, RuntimeSettings settings);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    /// An orderly quit: tells everyone, unloads the scenes and ends the application's context.
    ~Runtime();

    /// Throws `InvalidOperationException` when there is none.
    static Runtime& Current();
    static Runtime* TryCurrent();

    /// Does nothing during a pause.
    void RunFrame();
    /// Between frames, runs what has been posted for the task step, so that an answer that has come goes on at once
    /// instead of at the next frame. Leaves it to the next frame within a frame, during a pause, while the window holds
    /// a frame back (the game stands still then) and once the run ends.
    void TakeUpPostedBetweenFrames();
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void AdoptWindowSize();
    /// Swaps the screen's sides when they do not lie as the requested orientation has them.
    void TurnScreen();

    struct FrameTime {
        double now = 0;
        long fixedSteps = 0;
        float delta = 0;
        long frames = 0;
        /// Within a component's callback, how far its scene's clock is behind `now`, and whether it stands still.
        double lag = 0;
        bool held = false;
    };

    IPlatform& platform;
    const RuntimeSettings settings;
    const double startTime;
    FrameTime time;
    std::mt19937_64 random;
    Vector2 screenSize;
    Screen::Orientation requestedOrientation = Screen::Orientation::AutoRotation;
    Screen::AllowedRotations rotations;
    InputQueue input;
    CanvasState canvas;
    /// That of the last frame, or of this one while it is being drawn.
    DrawList drawList;
    FileWriter writer;
    /// The platform's files, as game code sees them.
    WaitingFileSystem files;
    Preferences preferences;
    Scheduler scheduler;
    TaskScope tasks;
    SceneManager scenes;
    bool quitRequested = false;

    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;
    Event<const std::string&> deepLinkActivated;

private:
    void AdvanceTime();
    void RunFixedSteps();
    void Draw();

    /// Kept from frame to frame, so that sorting the draw list allocates nothing.
    std::vector<std::tuple<Layer, float, std::size_t>> m_stacking;
    DrawList m_sorted;
    double m_lastFrameClock;
    bool m_paused = false;
    bool m_focused = true;
    /// Within a frame, or taking up what was posted between frames.
    bool m_busy = false;
    bool m_ending = false;
};

} // namespace Glimmerax::Engine
