#pragma once

#include "engine/json.h"

#include <string>

/// Checked reading of level files. Each function throws with a message that names the key at fault.
namespace Glimmerax::Algebra::JsonLevelData {

using Engine::Json;

const Json& Required(const Json& object, const std::string& key);

/// A number written without a decimal point, within 32 bits.
int AsInt(const Json& value, const std::string& key);

int RequiredInt(const Json& object, const std::string& key);
bool RequiredBool(const Json& object, const std::string& key);
/// Null reads as the empty text.
std::string RequiredString(const Json& object, const std::string& key);
/// Null and absence read as the empty text.
std::string OptionalString(const Json& object, const std::string& key);
/// Null counts as missing.
const Json& RequiredList(const Json& object, const std::string& key);

} // namespace Glimmerax::Algebra::JsonLevelData
