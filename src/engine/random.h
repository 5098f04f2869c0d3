#pragma once

#include <string>

/// The program's random source. Its seed is a setting, so that a test sees the same run each time. Not for secrets.
namespace Glimmerax::Engine::Random {

/// A number from `min` to `max`.
float Range(float min, float max);
/// A whole number from `min` to `max`, both included.
int Between(int min, int max);
/// A version 4 GUID in lower case, with hyphens.
std::string NewGuid();

} // namespace Glimmerax::Engine::Random
