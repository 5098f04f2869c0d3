/*
 * The interface through which the game reports what happens, with one implementation that fans out
 * and one that logs. Since the composite is itself an `IStatisticService`, callers need not know
 * how many services listen, and a composite can be a component of another. Texts are passed by
 * reference all the way down, without a copy at each level.
 */
#pragma once

#include "equations/log/logger.h"

#include <vector>

namespace Glimmerax::Algebra {

/// Takes the game's metrics. A `unique` one is to be counted once for each player.
class IStatisticService {
public:
    using Text = const std::string&;

    // Virtual, so that a service may be deleted through a pointer to the interface.
    virtual ~IStatisticService() = default;

    virtual void Initialize() = 0;
    virtual void NotifyGamePlay() = 0;
    virtual void NotifyGameQuit() = 0;
    // `Text` is a reference, and a literal passed for it becomes a temporary string that dies when
    // the call ends. An implementation that needs the text later has to copy it.
    virtual void NotifyCustomMetric(Text metric, Text group) = 0;
    virtual void NotifyCustomMetric(Text metric, Text group, bool unique) = 0;
    virtual void NotifyCustomMetricValue(Text metric, Text group, float value) = 0;
    virtual void NotifyBuyEvent(Text currency, int amount, Text itemId) = 0;
    virtual void NotifyLevelCounterMetric(Text metric, Text levelId, bool unique) = 0;
    virtual void NotifyLevelAverageMetric(Text metric, Text levelId, int value, bool unique) = 0;
    virtual void NotifyLevelRangedMetric(Text metric, Text levelId, int value, bool unique) = 0;
    virtual void NotifyLevelAverageAndRangedMetric(Text metric, Text levelId, int value, bool unique) = 0;
};

/// Hands each metric to all its components in turn. One that throws ends the round.
class CompositeStatisticsService : public IStatisticService {
public:
    // Takes over the vector but not the services in it: they are not deleted here, so they must
    // outlive this object.
    explicit CompositeStatisticsService(std::vector<IStatisticService*> components)
        : m_components(std::move(components))
    {}

    void Initialize() override;
    void NotifyGamePlay() override;
    void NotifyGameQuit() override;
    void NotifyCustomMetric(Text metric, Text group) override;
    void NotifyCustomMetric(Text metric, Text group, bool unique) override;
    void NotifyCustomMetricValue(Text metric, Text group, float value) override;
    void NotifyBuyEvent(Text currency, int amount, Text itemId) override;
    void NotifyLevelCounterMetric(Text metric, Text levelId, bool unique) override;
    void NotifyLevelAverageMetric(Text metric, Text levelId, int value, bool unique) override;
    void NotifyLevelRangedMetric(Text metric, Text levelId, int value, bool unique) override;
    void NotifyLevelAverageAndRangedMetric(Text metric, Text levelId, int value, bool unique) override;

private:
    // Not owned. The order is that of the calls, and it is fixed at construction, as no method
    // changes the vector.
    std::vector<IStatisticService*> m_components;
};

/// Writes each metric to the log, once the level of its logger is lowered to debug.
class DummyStatisticsService : public IStatisticService {
public:
    void Initialize() override;
    void NotifyGamePlay() override;
    void NotifyGameQuit() override;
    void NotifyCustomMetric(Text metric, Text group) override;
    void NotifyCustomMetric(Text metric, Text group, bool unique) override;
    void NotifyCustomMetricValue(Text metric, Text group, float value) override;
    void NotifyBuyEvent(Text currency, int amount, Text itemId) override;
    void NotifyLevelCounterMetric(Text metric, Text levelId, bool unique) override;
    void NotifyLevelAverageMetric(Text metric, Text levelId, int value, bool unique) override;
    void NotifyLevelRangedMetric(Text metric, Text levelId, int value, bool unique) override;
    void NotifyLevelAverageAndRangedMetric(Text metric, Text levelId, int value, bool unique) override;

    // Public, so that code outside can reach it to change its level.
    Core::Logger logger = Core::LogManager::getLogger("DummyStatisticsService");

private:
    // The line goes in as an argument and not as the format itself, so that braces in a metric's
    // name are not taken for placeholders.
    void Write(Text line) const { logger.Debug("STATS: {0}", line); }
};

} // namespace Glimmerax::Algebra
