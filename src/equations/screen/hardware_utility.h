#pragma once

namespace Glimmerax::Algebra::Core::HardwareUtility {

/// Whether the screen's diagonal is under six inches. A screen of unknown density counts as large.
bool isSmallMobileDevice();

} // namespace Glimmerax::Algebra::Core::HardwareUtility
