#pragma once

#include "engine/container.h"
#include "hosts/hosts.h"

namespace Hosts {

/// Hands the family host's loggers to the game's container, so that what the game logs goes to the family's file:
/// the application logger, and the first file logger that it writes to. With no family host, or with its logging
/// off, it binds nothing.
class BrimloFamilyBridge {
public:
    static void InstallBindings(Engine::Container& container);
};

} // namespace Hosts
