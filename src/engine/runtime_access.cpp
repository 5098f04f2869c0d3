// The short ways by which game code reaches the running engine.

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/io/codecs.h"
#include "engine/io/http.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/tasks/waiting.h"
#include "engine/video.h"

#include <fmt/format.h>

namespace Glimmerax::Engine {

namespace {

Runtime& Running()
{
    return Runtime::Current();
}

// The path is taken by value, as the coroutine outlives the call that started it.
Task<> CaptureAtEndOfFrame(TaskScope&, std::filesystem::path file)
{
    // The end-of-frame step comes after Draw has shown the list, so a capture asked for during an
    // update includes that same frame.
    co_await EndOfFrame();
    ReplaceFile(Files(), file, Running().platform.Display().CapturePng());
}

} // namespace

Screen::Orientation Screen::CurrentOrientation()
{
    using enum Orientation;
    const auto requested = Running().requestedOrientation;
    const bool portrait = Running().screenSize.y > Running().screenSize.x;
    const bool portraitAsked = requested == Portrait || requested == PortraitUpsideDown;
    const bool landscapeAsked = requested == LandscapeLeft || requested == LandscapeRight;
    // A requested orientation is reported only once the screen has its shape. After a request for
    // Portrait, a 1920 by 1080 screen still reports LandscapeLeft until TurnScreen has swapped the
    // sides. Upside-down and right-hand variants are reported only when they were requested.
    if ((portraitAsked && portrait) || (landscapeAsked && !portrait))
        return requested;
    return portrait ? Portrait : LandscapeLeft;
}

// clang-format off
IAudio& Audio() { return Running().platform.Audio(); }
const ICodecs& Codecs() { return Running().platform.Codecs(); }
IDevice& Device() { return Running().platform.Device(); }
IVideoPlayers& Videos() { return Running().platform.Videos(); }
// The runtime's own file system, which is built over the platform's files and the background
// writer, and not the platform's directly.
IFileSystem& Files() { return Running().files; }
FileWriter& Writer() { return Running().writer; }
IHttpClient& Http() { return Running().platform.Http(); }
Preferences& UserPreferences() { return Running().preferences; }

// Inside a component's callback this is its scene's clock: at 12 s, with 3 s spent held, it gives
// 9. Elsewhere the lag is zero.
double Time::Now() { return Running().time.now - Running().time.lag; }
double Time::FixedNow() { return static_cast<double>(Running().time.fixedSteps) * FixedStep - Running().time.lag; }
// Zero in a held scene, so that movement scaled by it stops.
float Time::Delta() { return Running().time.held ? 0 : Running().time.delta; }
// Read from the clock at each call, so it advances within a frame and goes on through pauses and
// stalls.
double Time::RealtimeSinceStartup() { return Running().platform.Clock().Monotonic() - Running().startTime; }
long Time::FrameCount() { return Running().time.frames; }
Instant Time::UtcNow() { return Running().platform.Clock().UtcNow(); }
std::chrono::seconds Time::LocalOffset() { return Running().platform.Clock().LocalOffset(); }

// Cuts off fractions: 1079.9 gives 1079.
int Screen::Width() { return static_cast<int>(Size().x); }
int Screen::Height() { return static_cast<int>(Size().y); }
Vector2 Screen::Size() { return Running().screenSize; }
Rect Screen::Bounds() { return Rect::At({}, Size()); }
Rect Screen::SafeArea() { return Bounds(); }
float Screen::Dpi() { return Running().platform.Display().Dpi(); }
Screen::Orientation Screen::RequestedOrientation() { return Running().requestedOrientation; }
// Only notes the wish; the next frame's TurnScreen acts on it.
void Screen::RequestOrientation(Orientation orientation) { Running().requestedOrientation = orientation; }
Screen::AllowedRotations Screen::Rotations() { return Running().rotations; }
void Screen::SetRotations(AllowedRotations rotations) { Running().rotations = rotations; }
void Screen::Capture(std::filesystem::path file) { CaptureAtEndOfFrame(Running().tasks, std::move(file)); }

RuntimePlatform Application::Platform() { return Running().settings.platform; }
const std::string& Application::Identifier() { return Running().settings.identifier; }
const std::string& Application::Version() { return Running().settings.version; }
// Refers into the runtime's settings, so the reference must not be kept beyond the run.
const std::filesystem::path& Application::PersistentDataPath() { return Running().settings.dataFolder; }
const std::filesystem::path& Application::DataPath() { return Running().settings.assetsFolder; }
const std::string& Application::LaunchUrl() { return Running().settings.launchUrl; }
Container& Application::Services() { return Running().scenes.Persistent().GetContainer(); }
TaskScope& Application::Tasks() { return Running().tasks; }
// Raises a flag and returns. The frame under way still runs to its end, but posted work is no
// longer taken up between frames.
void Application::Quit() { Running().quitRequested = true; }
Event<bool>& Application::PauseChanged() { return Running().pauseChanged; }
Event<bool>& Application::FocusChanged() { return Running().focusChanged; }
Event<>& Application::Quitting() { return Running().quitting; }
Event<const std::string&>& Application::DeepLinkActivated() { return Running().deepLinkActivated; }
// clang-format on

bool Application::IsMobile()
{
    return Platform() == RuntimePlatform::Android || Platform() == RuntimePlatform::IPhonePlayer;
}

const char* NameOf(RuntimePlatform platform)
{
    // Indexed by the enumerator's value, so the order must follow that of RuntimePlatform.
    static constexpr const char* Names[] = {"LinuxPlayer", "WindowsPlayer", "OSXPlayer", "Android", "IPhonePlayer"};
    return Names[static_cast<int>(platform)];
}

float Random::Range(float min, float max)
{
    // Equal bounds give that value, and bounds in reverse order work too.
    return std::lerp(min, max, std::uniform_real_distribution<float>{}(Running().random));
}

int Random::Between(int min, int max)
{
    // Needs `min` to be no greater than `max`; the distribution is undefined otherwise.
    return std::uniform_int_distribution{min, max}(Running().random);
}

std::string Random::NewGuid()
{
    // Keeps the top four bits for each digit. The count must be from 1 to 16, since 0 would shift
    // by the full 64 bits.
    const auto digits = [](int count) { return Running().random() >> (64 - 4 * count); };
    // Braces evaluate from left to right, so a seed gives the same GUID each time. The fourth
    // group drops two bits and sets the variant in their place: 0xffff becomes 0x3fff, then
    // 0xbfff.
    const std::uint64_t groups[] = {digits(8), digits(4), digits(3), 0x8000 | (digits(4) >> 2), digits(12)};
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", groups[0], groups[1], groups[2], groups[3], groups[4]);
}

} // namespace Glimmerax::Engine
