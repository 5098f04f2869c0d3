#pragma once

#include "engine/json.h"

#include <optional>
#include <string>

namespace Glimmerax {

/// The values that the build stamps into the resource "BuildEnv".
class BuildEnv {
public:
    /// Throws `InvalidCastException` for anything but a JSON object.
    explicit BuildEnv(Engine::Json values);

    /// Read when first asked for, and kept for the life of the process.
    static BuildEnv& Instance();
    static void Refresh();

    bool ContainsPref(const std::string& key) const { return m_values.contains(key); }
    /// Nothing for a null. Throws `KeyNotFoundException` for a key that the build did not set.
    std::optional<std::string> GetPref(const std::string& key) const;

    std::optional<std::string> GetFullVersionNumber() const { return GetPref("BUILD_VERSION_AND_NUMBER"); }
    std::optional<std::string> GetBuildVersion() const { return GetPref("BUILD_VERSION"); }
    std::optional<std::string> GetBuildProductId() const { return GetPref("BUILD_PRODUCT_ID"); }

private:
    Engine::Json m_values;
};

} // namespace Glimmerax
