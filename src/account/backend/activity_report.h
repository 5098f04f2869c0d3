#pragma once

#include "account/account.h"
#include "engine/json.h"
#include "engine/time.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Account::Backend {

/// One played activity. Only the offline mode's stub takes one; the backend has no route for it.
struct ActivityReport {
    struct AchievementCompletion {
        std::string achievementName;
        bool completed = false;
        bool operator==(const AchievementCompletion&) const = default;
    };

    std::string profileId;
    std::string activity;
    std::string activityConfigurationName;
    std::string sessionName;
    std::int32_t year = 0;
    bool started = false;
    std::int32_t timeSpent = 0;
    std::int32_t stars = 0;
    std::string version;
    std::vector<std::int32_t> errorsPerStep;
    Engine::Instant reportedAt{};
    /// By name, in the order in which they were set; a name is there once.
    std::vector<std::pair<std::string, bool>> achievements;

    /// Sets a completion, in place when the name is there already.
    void SetAchievement(const std::string& name, bool completed);
    bool operator==(const ActivityReport&) const = default;
};

/// The moment goes as "serializableReportedAt" in the round-trip form, and the achievements as the list
/// "serializableAchievements". A moment that cannot be read becomes the present one, and is logged.
void to_json(Engine::Json& json, const ActivityReport& report);
void from_json(const Engine::Json& json, ActivityReport& report);

} // namespace Account::Backend
