#pragma once

#include "family/family.h"

namespace Family {

/// How the family screens are laid out; it follows from the screen's size and dots per inch.
enum class DeviceType { Phone, Tablet };

/// A tablet's short side holds at least 600 points of 1/160 inch. A screen that tells no density counts as one of
/// 160 dots per inch.
inline DeviceType ClassifyScreen(int width, int height, float dotsPerInch)
{
    constexpr float PointsPerInch = 160;
    constexpr float TabletShortSide = 600;
    const float density = dotsPerInch > 0 ? dotsPerInch / PointsPerInch : 1;
    const float shortSide = static_cast<float>(width < height ? width : height) / density;
    return shortSide >= TabletShortSide ? DeviceType::Tablet : DeviceType::Phone;
}

} // namespace Family
