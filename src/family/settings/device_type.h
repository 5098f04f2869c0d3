#pragma once

#include "family/family.h"

namespace Family {

/// How the family screens are laid out; it follows from the screen's size and dots per inch (the orientation
/// utility tells which).
enum class DeviceType { Phone, Tablet };

} // namespace Family
