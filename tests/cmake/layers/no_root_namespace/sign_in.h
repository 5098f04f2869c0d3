/*
 * Defines one compile-time constant in a Login namespace at global scope.
 */
#pragma once

namespace Login {
inline constexpr int Count = 3;
}
