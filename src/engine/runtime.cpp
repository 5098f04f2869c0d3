/*
 * Runs the engine's frames and holds the one current Runtime through which other code finds its
 * state. A frame advances the clock, starts and updates components, takes the task step, draws,
 * and only then destroys what was doomed. Pauses and held-back frames move the clock mark along,
 * so that game time does not count them. The destructor takes everything down in an order that
 * keeps the engine reachable until the last step.
 */
#include "engine/runtime.h"

#include "engine/audio.h"
#include "engine/log.h"

namespace Glimmerax::Engine {

namespace {

/// After a stall the game goes on from where it stood, instead of leaping ahead.
constexpr double LongestFrame = 1.0 / 3;

Runtime* current = nullptr;

} // namespace

Runtime::Runtime(IPlatform& platform, RuntimeSettings settings)
    : platform(platform),
      settings(std::move(settings)),
      startTime(platform.Clock().Monotonic()),
      random(this->settings.randomSeed),
      writer(platform.Files(), this->settings.writing),
      files(platform.Files(), writer),
      preferences(files, writer, this->settings.dataFolder / "preferences.json"),
      m_lastFrameClock(startTime)
{
    // Thrown before `current` is touched, so the run already under way stays the current one. The
    // destructor does not run for an object whose constructor threw.
    if (current)
        throw InvalidOperationException{"The engine is already running"};
    current = this;
    AdoptWindowSize();
}

Runtime::~Runtime()
{
    m_ending = true;
    // Components hear of the quit while their scenes are still loaded.
    scenes.NotifyQuit();
    Log::Guarded([this] { quitting.Raise(); });
    tasks.EndTasks();
    scenes.Shutdown();
    // Saved after the scenes are gone, so that changes made during their teardown are kept; the
    // flush then waits for the writer.
    preferences.Save();
    writer.Flush();
    // Last, since the teardown above still calls Current().
    current = nullptr;
}

Runtime& Runtime::Current()
{
    if (!current)
        throw InvalidOperationException{"The engine is not running"};
    return *current;
}

Runtime* Runtime::TryCurrent()
{
    return current;
}

void Runtime::RunFrame()
{
    if (m_paused)
        return;
    if (platform.Display().HoldsBack()) {
        // Moves the mark along, or the wait would count as elapsed time in the next frame.
        m_lastFrameClock = platform.Clock().Monotonic();
        return;
    }
    m_busy = true;
    // Clears the flag however the frame ends, also when something throws.
    const Subscription idle{[this] { m_busy = false; }};
    AdvanceTime();
    TurnScreen();
    input.BeginFrame();
    // Comes before the fixed steps and updates, which pass over components that have not started.
    scenes.StartComponents();
    RunFixedSteps();
    scenes.Update();
    writer.DeliverResults();
    scheduler.RunTaskStep();
    // A scene that has just been loaded is drawn in this frame, and so must have started.
    scenes.StartComponents();
    scenes.LateUpdate();
    Draw();
    scheduler.RunEndOfFrame();
    scenes.DestroyDoomed();
    if (preferences.HasNewChanges())
        preferences.Save();
}

void Runtime::TakeUpPostedBetweenFrames()
{
    if (m_busy || m_paused || m_ending || quitRequested || platform.Display().HoldsBack())
        return;
    m_busy = true;
    const Subscription idle{[this] { m_busy = false; }};
    scheduler.RunPosted();
}

void Runtime::AdvanceTime()
{
    const double clock = platform.Clock().Monotonic();
    // After a stall of 2 s, game time advances by a third of a second; the rest is dropped, not
    // caught up later.
    const double elapsed = std::min(clock - std::exchange(m_lastFrameClock, clock), LongestFrame);
    time.now += elapsed;
    time.delta = static_cast<float>(elapsed);
    ++time.frames;
}

void Runtime::RunFixedSteps()
{
    // Time::Delta() gives the fixed step while these callbacks run, and the frame's own value
    // afterwards. What does not fill a step waits for later frames: were the step 0.02 s, a first
    // frame of 0.05 s would run two and leave 0.01 s.
    const float frameDelta = std::exchange(time.delta, Time::FixedStep);
    while (Time::FixedNow() + Time::FixedStep <= time.now) {
        ++time.fixedSteps;
        scenes.FixedUpdate();
    }
    time.delta = frameDelta;
}

void Runtime::Draw()
{
    drawList.clear();
    scenes.Draw();
    const auto stacking = [](const DrawItem& item) { return std::pair{item.layer, item.order}; };
    if (!std::ranges::is_sorted(drawList, {}, stacking)) {
        // Items are heavy to move about, so their places are sorted and each item is moved once. Among equals, the
        // index keeps the order in which they were drawn.
        m_stacking.clear();
        for (std::size_t i = 0; i < drawList.size(); ++i)
            m_stacking.emplace_back(drawList[i].layer, drawList[i].order, i);
        std::ranges::sort(m_stacking);
        m_sorted.clear();
        for (const auto& [layer, order, index] : m_stacking)
            m_sorted.push_back(std::move(drawList[index]));
        // Both lists keep their storage for the next frame. The moved-from items now in m_sorted
        // are cleared before it is filled again.
        std::swap(drawList, m_sorted);
    }
    platform.Display().Show(drawList, screenSize);
}

void Runtime::SetPaused(bool paused)
{
    // Telling the same state twice has no effect.
    if (std::exchange(m_paused, paused) == paused)
        return;
    m_lastFrameClock = platform.Clock().Monotonic();
    platform.Audio().SetPaused(paused);
    scenes.NotifyPause(paused);
    Log::Guarded([&] { pauseChanged.Raise(paused); });
    preferences.Save();
}

void Runtime::SetFocused(bool focused)
{
    if (std::exchange(m_focused, focused) == focused)
        return;
    scenes.NotifyFocus(focused);
    Log::Guarded([&] { focusChanged.Raise(focused); });
}

void Runtime::AdoptWindowSize()
{
    screenSize = platform.Display().WindowSize();
    TurnScreen();
}

void Runtime::TurnScreen()
{
    using enum Screen::Orientation;
    // A square screen counts as landscape here, but the last test leaves it as it is.
    const bool portrait = screenSize.y > screenSize.x;
    bool wantsPortrait = portrait;
    switch (requestedOrientation) {
    case Portrait:
    case PortraitUpsideDown: wantsPortrait = true; break;
    case LandscapeLeft:
    case LandscapeRight: wantsPortrait = false; break;
    case AutoRotation:
        // A screen held in a way that it may not take turns to one that it may.
        if (portrait && !rotations.portrait && !rotations.portraitUpsideDown)
            wantsPortrait = !(rotations.landscapeLeft || rotations.landscapeRight);
        else if (!portrait && !rotations.landscapeLeft && !rotations.landscapeRight)
            wantsPortrait = rotations.portrait || rotations.portraitUpsideDown;
        break;
    case Unknown: break;
    }
    // With AutoRotation, a 1080 by 1920 screen that may only lie in landscape becomes 1920 by
    // 1080. If no rotation at all is allowed, it keeps its shape.
    if (wantsPortrait != portrait && screenSize.x != screenSize.y)
        screenSize = {screenSize.y, screenSize.x};
}

} // namespace Glimmerax::Engine
