#pragma once

#include "family/family.h"

namespace Family {

/// How the family screens are laid out; it follows from the screen's size and dots per inch (the orientation
/// utility tells which).
enum class DeviceType { Phone, Tablet };

/// The same rule as the orientation utility's: a tablet's diagonal exceeds 6.5 inches and its long side is less than
/// twice its short one. A screen that tells no density counts as one of 160 dots per inch.
DeviceType ClassifyScreen(int width, int height, float dotsPerInch);

} // namespace Family
