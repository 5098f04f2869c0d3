#pragma once

#include "account/account.h"
#include "engine/tasks/task.h"

namespace Account {
namespace Engine = Glimmerax::Engine;
}

namespace Account::Login {

/// Nested namespaces may open inside the root one.
namespace Steps {
inline constexpr int Count = 3;
}

} // namespace Account::Login
