#pragma once

#include "foundation/engine_names.h"

/// The account host: sign-in to a Glimmerax account, its user backend, classes and profiles, and its screens. It runs
/// the game only through the commands and settings that the host layer gives it, and never includes the game.
namespace Account {
namespace Engine = Glimmerax::Engine;
}
