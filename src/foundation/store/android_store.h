#pragma once

#include <optional>
#include <string>

namespace com::glimmerax::store {

enum class AndroidStore { GooglePlay, Amazon, AndroidPit };

/// Knows which Android store the build was made for.
namespace ResourceBasedAndroidStoreService {

/// The override if there is one, which must name a store; else what the build says.
AndroidStore GetAndroidStore();
/// Falls back to `GooglePlay`.
AndroidStore IdentifyAndroidStore();
/// Throws for anything but the exact name of a member.
AndroidStore ToAndroidStore(const std::string& storePref);
void OverrideAndroidStore(std::optional<std::string> storePref);
/// The text of a resource without the white space around it.
std::optional<std::string> ReadResource(const std::string& path);

} // namespace ResourceBasedAndroidStoreService
} // namespace com::glimmerax::store
