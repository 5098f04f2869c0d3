#pragma once

#include "engine/container.h"
#include "engine/event.h"

namespace Glimmerax::Algebra {

class GamingStatsManager;

/// Reports design events, and how long each level took, pauses left out.
class AnalyticsManager : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Text = const std::string&;

    explicit AnalyticsManager(GamingStatsManager& stats) : m_stats(stats) {}

    void Initialize() override;
    void Dispose() override { m_subscriptions.clear(); }

    void SendEvent(Text eventName);
    void SendEventValue(Text eventName, float value);
    void UseAButton(Text buttonName) { SendEvent(m_lastLoadedScene + ":ButtonUse:" + buttonName); }
    void BuyItem(Text currency, int amount, Text itemId);

    /// A level that is still running has failed.
    void EnterALevel(Text gameName, Text chapterName, Text levelName);
    void FailCurrentLevel() { EndLevel("ProgressionFail"); }
    void WinCurrentLevel() { EndLevel("ProgressionComplete"); }

private:
    void OnPause(bool paused);
    void EndLevel(Text outcome);

    GamingStatsManager& m_stats;
    std::string m_lastLoadedScene;
    /// "game:chapter:level", or empty.
    std::string m_currentLevel;
    double m_levelStartTime = 0;
    std::optional<double> m_pauseStartTime;
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Glimmerax::Algebra
