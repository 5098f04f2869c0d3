#pragma once

#include "engine/json.h"
#include "engine/time.h"

#include <optional>

namespace Glimmerax::AccountServices::AppVersion::Releases {

/// One release of an application for one platform. What its document lacks is empty.
struct AppReleaseInfo {
    std::string bundleId;
    std::string version;
    std::optional<Engine::Instant> releasedAt;
    std::string operatingSystem;

    std::string ToString() const;
    bool operator==(const AppReleaseInfo&) const = default;
};

void to_json(Engine::Json& json, const AppReleaseInfo& release);
void from_json(const Engine::Json& json, AppReleaseInfo& release);

} // namespace Glimmerax::AccountServices::AppVersion::Releases
