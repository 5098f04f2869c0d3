/*
 * Loads the build's stamped values once and hands them out as text, whatever their JSON type.
 */
#include "foundation/platform/build_env.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Glimmerax {

using namespace Engine;

namespace {

BuildEnv ReadAsset()
{
    const std::string path = "BuildEnv";
    if (const auto text = Resources::LoadText(path))
        return BuildEnv{ParseJson(*text)};
    // Without the asset the program goes on with no values, and each `GetPref` then throws for its
    // key.
    Log::Error("Build env asset not found at '" + path + "'. Run Pre-Process at least once!");
    return BuildEnv{Json::object()};
}

} // namespace

BuildEnv::BuildEnv(Json values) : m_values(std::move(values))
{
    if (!m_values.is_object())
        throw InvalidCastException{"The build environment is not a JSON object"};
}

BuildEnv& BuildEnv::Instance()
{
    static BuildEnv instance = ReadAsset();
    return instance;
}

// Assigns into the shared object, so references to it stay valid and see the new values. If
// reading throws, the old ones remain.
void BuildEnv::Refresh()
{
    Instance() = ReadAsset();
}

// Strings come without quotes, true becomes "True", and a number becomes its JSON text, so 42
// gives "42".
std::optional<std::string> BuildEnv::GetPref(const std::string& key) const
{
    const auto value = m_values.find(key);
    if (value == m_values.end())
        throw KeyNotFoundException{"The given key '" + key + "' was not present in the build environment."};
    if (value->is_null())
        return std::nullopt;
    if (value->is_boolean())
        return value->get<bool>() ? "True" : "False";
    return value->is_string() ? value->get<std::string>() : ToJsonText(*value);
}

} // namespace Glimmerax
