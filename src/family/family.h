#pragma once

#include "foundation/engine_names.h"

/// The family host: its launcher, the family sign-in shared by the maker's apps, the children's profiles, and its
/// screens. It runs the game only through the commands and settings that the host layer gives it, and never includes
/// the game.
namespace Family {
namespace Engine = Glimmerax::Engine;
}
