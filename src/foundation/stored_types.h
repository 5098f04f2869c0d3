#pragma once

namespace Glimmerax {

/// Makes the foundation's records known to the stores, so that a save still loads in a run that does not use them.
void RegisterFoundationStoredTypes();

} // namespace Glimmerax
