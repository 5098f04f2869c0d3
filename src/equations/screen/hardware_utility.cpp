/*
 * Works out the screen's diagonal in inches from its size in pixels and its density, and compares
 * it with a fixed limit. The engine's density comes first; Android's display metrics are asked
 * only when that is zero.
 */
#include "equations/screen/hardware_utility.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/screen.h"

namespace Glimmerax::Algebra::Core::HardwareUtility {

using namespace Engine;

namespace {

constexpr float SmallestLargeDiagonal = 6;

Vector2 AndroidDensities(IAndroidBridge& android)
{
    const auto call = [](const AndroidObject& object, const std::string& method) {
        return std::get<AndroidObject>(object->Call(method));
    };
    const AndroidObject metrics = call(call(android.CurrentActivity(), "getResources"), "getDisplayMetrics");
    return {std::get<float>(metrics->GetField("xdpi")), std::get<float>(metrics->GetField("ydpi"))};
}

} // namespace

bool isSmallMobileDevice()
{
    Vector2 density{Screen::Dpi(), Screen::Dpi()};
    if (IAndroidBridge* android = Device().Android(); android && density.x == 0)
        Log::Guarded([&] { density = AndroidDensities(*android); });
    if (density.x <= 0 || density.y <= 0)
        return false;
    // A 1080 by 1920 screen at 400 dpi measures 2.7 by 4.8 inches, a diagonal of about 5.5, so it
    // is small.
    return std::hypot(Screen::Size().x / density.x, Screen::Size().y / density.y) < SmallestLargeDiagonal;
}

} // namespace Glimmerax::Algebra::Core::HardwareUtility
