/*
 * Offers two layers: the Notify methods for what happens in the game, and the Log methods that
 * pass single metrics to the statistics service. Those for levels fall back on the level that
 * NotifyLevelStart noted last.
 */
#pragma once

#include "game/statistics/statistic_service.h"

namespace Glimmerax::Algebra {

// Names are enough here, since the header only uses references to these classes.
class AppStatusManager;
class LevelBundleManager;
class LevelController;
class LevelResult;

/// Turns what the player does into metrics.
class GamingStatsManager {
public:
    using Text = const std::string&;

    // All three are kept by reference and must outlive this object.
    GamingStatsManager(IStatisticService& service, const AppStatusManager& appStatusManager,
                       const LevelBundleManager& levelBundleManager)
        : m_service(service), m_appStatusManager(appStatusManager), m_levelBundleManager(levelBundleManager)
    {}

    void NotifyGamePlay();
    void NotifyGameQuit();
    // Counts as unique unless the caller says otherwise.
    void NotifySelectedOption(Text option, bool unique = true) { LogCustom(option, "Option", unique); }

    void NotifyLevelStart(const LevelController& levelController);
    void NotifyLevelQuit() { CustomLevelMetric("Quit"); }
    void NotifyLevelUndo() { CustomLevelMetric("Undo"); }
    void NotifyLevelReset(const LevelResult& levelResult);
    void NotifyLevelEnd(const LevelResult& levelResult);

    /// The bundle, chapter file and id of the level that started last; empty before the first.
    std::string GetLevelId() const;

    // Leaves the choice of uniqueness to the service, whereas the overload below states it.
    void LogCustom(Text name, Text group) { m_service.NotifyCustomMetric(name, group); }
    void LogCustom(Text name, Text group, bool unique) { m_service.NotifyCustomMetric(name, group, unique); }
    void LogCustomValue(Text name, Text group, float value) { m_service.NotifyCustomMetricValue(name, group, value); }
    void LogBuyEvent(Text currency, int amount, Text itemId) { m_service.NotifyBuyEvent(currency, amount, itemId); }

    // Metrics of the given level, or else of the current one
    using LevelId = const std::optional<std::string>&;
    // The empty default stands for the current level. It binds to a temporary that lasts until the
    // call is done, so the callee must not keep the reference.
    void LogLevelCounter(Text action, bool unique, LevelId level = {});
    void LogLevelRange(Text action, int value, bool unique, LevelId level = {});
    void LogLevelAverage(Text action, int value, bool unique, LevelId level = {});
    void LogLevelAverageAndRanged(Text action, int value, bool unique, LevelId level = {});

private:
    void CustomLevelMetric(Text metric);

    IStatisticService& m_service;
    const AppStatusManager& m_appStatusManager;
    const LevelBundleManager& m_levelBundleManager;
    // Set at each level start and never cleared, so metrics sent after a level's end still count
    // for it.
    std::optional<std::string> m_levelName;
};

} // namespace Glimmerax::Algebra
