/*
 * Passes events on to GamingStatsManager and times the level being played. EnterALevel starts the
 * clock and EndLevel reads it, while pauses move the start time forward. At most one level runs at
 * a time, and an empty m_currentLevel means none.
 */
#include "game/statistics/analytics_manager.h"

#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time.h"
#include "game/statistics/gaming_stats_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;

void AnalyticsManager::Initialize()
{
    m_subscriptions.push_back(Application::PauseChanged().Subscribe([this](bool paused) { OnPause(paused); }));
    m_subscriptions.push_back(Scenes().sceneLoaded.Subscribe(
        [this](const Scene& scene, LoadSceneMode) { m_lastLoadedScene = scene.Name(); }));
}

// If a level starts at 100 and a pause lasts from 130 to 150, the start moves to 120, so ending at
// 160 reports 40 seconds. A resume without a noted pause changes nothing.
void AnalyticsManager::OnPause(bool paused)
{
    if (paused)
        m_pauseStartTime = Time::RealtimeSinceStartup();
    else if (const auto since = std::exchange(m_pauseStartTime, std::nullopt))
        m_levelStartTime += Time::RealtimeSinceStartup() - *since;
}

void AnalyticsManager::SendEvent(Text eventName)
{
    m_stats.LogCustom(eventName, "Design");
}

void AnalyticsManager::SendEventValue(Text eventName, float value)
{
    m_stats.LogCustomValue(eventName, "Design", value);
}

void AnalyticsManager::BuyItem(Text currency, int amount, Text itemId)
{
    m_stats.LogBuyEvent(currency, amount, itemId);
}

void AnalyticsManager::EnterALevel(Text gameName, Text chapterName, Text levelName)
{
    // Must come first, as it needs the old level's name and start time.
    FailCurrentLevel();
    const std::string level = gameName + ":" + chapterName + ":" + levelName;
    // Without a level name the start is still logged, but no level runs that could later end.
    if (!levelName.empty())
        m_currentLevel = level;
    m_levelStartTime = Time::RealtimeSinceStartup();
    m_stats.LogCustom(level, "ProgressionStart");
}

void AnalyticsManager::EndLevel(Text outcome)
{
    if (m_currentLevel.empty())
        return;
    const double seconds = Time::RealtimeSinceStartup() - m_levelStartTime;
    // Clears the level as it is reported, so a second ending does nothing.
    m_stats.LogCustomValue(std::exchange(m_currentLevel, {}), outcome, static_cast<float>(seconds));
}

} // namespace Glimmerax::Algebra
