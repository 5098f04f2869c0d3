// A level of a level file, played. The input is the level's "config" object, then a zero byte, then the gestures:
// five bytes each, for the kind of gesture and two places on the screen. A level that starts must take any gestures
// without an error or an exception in the log.
#include "autoplay/bare_level.h"
#include "engine/scenes/scene_manager.h"
#include "engine/screen.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;

namespace {

constexpr std::size_t GestureSize = 5;
constexpr std::size_t MostGestures = 12;

Engine::Vector2 Place(std::uint8_t x, std::uint8_t y)
{
    const Engine::Rect screen = Engine::Screen::Bounds();
    return {screen.x + screen.width * x / 255.0f, screen.y + screen.height * y / 255.0f};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Platform::HeadlessSession& session = Fuzzing::Session();
    static Autoplay::BareLevel& level =
        Engine::Scenes().Persistent().CreateObject("Level").AddComponent<Autoplay::BareLevel>();

    const std::string_view input = Fuzzing::Text(data, size);
    const std::size_t end = std::min(input.find('\0'), input.size());
    bool started = false;
    Fuzzing::Read([&] {
        level.Load(Engine::ParseJson(input.substr(0, end)));
        started = true;
    });
    if (!started)
        return 0;
    session.StepFrames(2);
    session.log.clear();

    std::string_view gestures = input.substr(std::min(end + 1, input.size()));
    for (std::size_t count = 0; count < MostGestures && gestures.size() >= GestureSize; ++count) {
        const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(gestures[index]); };
        const Engine::Vector2 from = Place(byte(1), byte(2));
        switch (byte(0) % 4) {
        case 0: session.Tap(from); break;
        case 1:
        case 2: session.Drag(from, Place(byte(3), byte(4)), 2 + byte(0) / 16); break;
        default: session.RunFor(byte(3) / 64.0);
        }
        gestures.remove_prefix(GestureSize);
    }
    session.RunFor(1);
    for (const Engine::LogMessage& message : session.log) {
        if (message.type == Engine::LogType::Exception || message.type == Engine::LogType::Error) {
            std::fprintf(stderr, "%s: %s\n", Engine::NameOf(message.type), message.text.c_str());
            __builtin_trap();
        }
    }
    return 0;
}
