/*
 * Converts an activity report to and from JSON and keeps its list of achievements free of repeated
 * names. Reading passes each listed achievement through the same setter that callers use, so a
 * name that stands twice in the JSON ends up once, with its last value. A key that is absent falls
 * back to the default given beside it, so a partial object still reads.
 */
#include "account/backend/activity_report.h"

#include "engine/io/codecs.h"
#include "engine/log.h"

#include <algorithm>

namespace Account::Backend {

void ActivityReport::SetAchievement(const std::string& name, bool completed)
{
    // Searches from the front and keeps the order of first setting: "a", "b", then "a" again
    // leaves a, b. The order matters, since two reports compare equal only when their lists match
    // position by position.
    const auto found = std::ranges::find(achievements, name, &std::pair<std::string, bool>::first);
    if (found == achievements.end())
        achievements.emplace_back(name, completed);
    else
        found->second = completed;
}

void to_json(Engine::Json& json, const ActivityReport& report)
{
    // Made an array explicitly so that a report without achievements writes [] and not null.
    auto completions = Engine::Json::array();
    for (const auto& [name, completed] : report.achievements)
        completions.push_back({{"achievementName", name}, {"completed", completed}});
    json = {{"profileId", report.profileId},
            {"activity", report.activity},
            {"activityConfigurationName", report.activityConfigurationName},
            {"sessionName", report.sessionName},
            {"year", report.year},
            {"started", report.started},
            {"timeSpent", report.timeSpent},
            {"stars", report.stars},
            {"version", report.version},
            {"errorsPerStep", report.errorsPerStep},
            {"serializableReportedAt", Engine::ToIsoDate(report.reportedAt)},
            {"serializableAchievements", std::move(completions)}};
}

void from_json(const Engine::Json& json, ActivityReport& report)
{
    report.profileId = json.value("profileId", std::string{});
    report.activity = json.value("activity", std::string{});
    report.activityConfigurationName = json.value("activityConfigurationName", std::string{});
    report.sessionName = json.value("sessionName", std::string{});
    report.year = json.value("year", 0);
    report.started = json.value("started", false);
    report.timeSpent = json.value("timeSpent", 0);
    report.stars = json.value("stars", 0);
    report.version = json.value("version", std::string{});
    report.errorsPerStep = json.value("errorsPerStep", std::vector<std::int32_t>{});

    const auto date = json.value("serializableReportedAt", std::string{});
    if (const auto parsed = Engine::Codecs().ParseDate(date)) {
        report.reportedAt = *parsed;
    } else {
        report.reportedAt = Engine::Time::UtcNow();
        Engine::Log::Warning("Impossible to parse date, string: " + date + ": not a date");
    }
    // The setter merges into what is there, so a report that is read into twice would otherwise
    // keep names from the first reading.
    report.achievements.clear();
    for (const auto& entry : json.value("serializableAchievements", Engine::Json::array()))
        report.SetAchievement(entry.value("achievementName", std::string{}), entry.value("completed", false));
}

} // namespace Account::Backend
