#pragma once

#include "engine/ui/controls.h"
#include "family/family.h"

#include <string_view>

/// The age field that the profile wizard and the settings page's profile form share.
namespace Family::AgeField {

/// Tints the field's background while its text is edited: white for a whole number from `minAge` to `maxAge`, red for
/// any other number; any other text leaves the tint as it was.
void ShowValidity(const Engine::Control& background, std::string_view input, int minAge, int maxAge);

} // namespace Family::AgeField
