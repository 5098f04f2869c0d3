#pragma once

#include "family/family.h"

#include <optional>
#include <string>

namespace Family {

/// The family backend that a session, a shared login or a settings copy belongs to. Stored as its number.
enum class BackendEnvironment { production = 0, experimental = 1, stage = 2, qa = 3, stub = 4 };

/// "production", "experimental", "stage", "qa" or "stub".
std::string NameOf(BackendEnvironment environment);

/// A name or a number of an environment, as a launch link gives it. Nothing for any other text.
std::optional<BackendEnvironment> ParseBackendEnvironment(const std::string& text);

} // namespace Family
