/*
 * Hides the system bars when the component starts, when it gains focus and when a pause ends. Each
 * of these goes through `Dim`, which checks the SDK level and posts the work to Android's
 * user-interface thread. The state is shared with that thread: `paused` is atomic because both
 * sides use it, while `firstTime` is used only by the posted step.
 */
#include "game/app/android_low_profile.h"

#include "engine/log.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

constexpr int LastLevelWithoutLowProfile = 10;

void Trace(const std::string& text)
{
    Log::Info(">>> " + text);
}

void TraceChange(std::string_view what, bool state)
{
    Trace(fmt::format("AndroidLowProfile.{}({})", what, state ? "True" : "False"));
}

} // namespace

void AndroidLowProfile::Start()
{
    Trace("AndroidLowProfile.Dim()");
    Dim();
}

void AndroidLowProfile::OnApplicationPause(bool paused)
{
    TraceChange("OnApplicationPause", paused);
    // Stored before `Dim`, so that the step it posts does not still find the program paused.
    m_state->paused = paused;
    if (!paused)
        Dim();
}

void AndroidLowProfile::OnApplicationFocus(bool focused)
{
    TraceChange("OnApplicationFocus", focused);
    if (focused)
        Dim();
}

int AndroidLowProfile::GetSDKLevel() const
{
    const int level = std::get<int>(m_android.FindClass("android.os.Build$VERSION")->GetField("SDK_INT"));
    Trace(fmt::format("SDK_INT: {}", level));
    return level;
}

std::string AndroidLowProfile::GetRuntimeName() const
{
    auto name =
        std::get<std::string>(m_android.FindClass("com.yarvlabs.util.RuntimeUtil")->Call("getCurrentRuntimeValue"));
    Trace("Runtime: " + name);
    return name;
}

void AndroidLowProfile::Dim() const
{
    const int level = GetSDKLevel();
    Trace(fmt::format("SDK_INT: {}", level));
    // Level 10 stops here and level 11 goes on.
    if (level <= LastLevelWithoutLowProfile)
        return;
    // The step holds its own share of the state and no pointer to this component, so it can run
    // after the component is gone. The bridge is held by reference and has to outlive every posted
    // step.
    const std::function<void()> step = [&android = m_android, state = m_state] { HideSystemBars(android, *state); };
    m_android.CurrentActivity()->Call("runOnUiThread", {step});
}

void AndroidLowProfile::HideSystemBars(IAndroidBridge& android, State& state)
{
    const auto window = std::get<AndroidObject>(android.CurrentActivity()->Call("getWindow"));
    const AndroidValue decorView = window->Call("getDecorView");
    const AndroidObject viewUtil = android.FindClass("com.yarvlabs.util.ViewUtil");
    if (state.firstTime) {
        viewUtil->Call("register", {decorView});
        state.firstTime = false;
    }
    // Read when the step runs, not when it was posted: a pause that came in between leaves the
    // bars alone, though the registration above has been done.
    if (!state.paused)
        viewUtil->Call("setImmersiveModeSticky", {decorView});
}

} // namespace Glimmerax::Algebra
