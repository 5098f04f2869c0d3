/*
 * Two ways to handle the game's metrics: pass them on to other services, or write them as lines of
 * text. The composite repeats each call on its components in the order of its vector, with the
 * same arguments, and keeps no result. The dummy puts the values into one line and hands it to
 * `Write`. Several of its methods lean on another one, so metrics of different kinds can end up as
 * lines of the same form.
 */
#include "game/statistics/statistic_service.h"

namespace Glimmerax::Algebra {

// Components are set up in the order of the vector, and none may be null, as each pointer is used
// unchecked. With an empty vector this and all the notifications do nothing.
void CompositeStatisticsService::Initialize()
{
    for (auto* component : m_components)
        component->Initialize();
}

void CompositeStatisticsService::NotifyGamePlay()
{
    for (auto* component : m_components)
        component->NotifyGamePlay();
}

void CompositeStatisticsService::NotifyGameQuit()
{
    for (auto* component : m_components)
        component->NotifyGameQuit();
}

void CompositeStatisticsService::NotifyCustomMetric(Text metric, Text group)
{
    for (auto* component : m_components)
        component->NotifyCustomMetric(metric, group);
}

// Kept apart from the overload without `unique`, so that each component gets the very call that
// the game made and can treat the two differently.
void CompositeStatisticsService::NotifyCustomMetric(Text metric, Text group, bool unique)
{
    for (auto* component : m_components)
        component->NotifyCustomMetric(metric, group, unique);
}

void CompositeStatisticsService::NotifyCustomMetricValue(Text metric, Text group, float value)
{
    for (auto* component : m_components)
        component->NotifyCustomMetricValue(metric, group, value);
}

void CompositeStatisticsService::NotifyBuyEvent(Text currency, int amount, Text itemId)
{
    for (auto* component : m_components)
        component->NotifyBuyEvent(currency, amount, itemId);
}

void CompositeStatisticsService::NotifyLevelCounterMetric(Text metric, Text levelId, bool unique)
{
    for (auto* component : m_components)
        component->NotifyLevelCounterMetric(metric, levelId, unique);
}

void CompositeStatisticsService::NotifyLevelAverageMetric(Text metric, Text levelId, int value, bool unique)
{
    for (auto* component : m_components)
        component->NotifyLevelAverageMetric(metric, levelId, value, unique);
}

void CompositeStatisticsService::NotifyLevelRangedMetric(Text metric, Text levelId, int value, bool unique)
{
    for (auto* component : m_components)
        component->NotifyLevelRangedMetric(metric, levelId, value, unique);
}

void CompositeStatisticsService::NotifyLevelAverageAndRangedMetric(Text metric, Text levelId, int value, bool unique)
{
    for (auto* component : m_components)
        component->NotifyLevelAverageAndRangedMetric(metric, levelId, value, unique);
}

void DummyStatisticsService::Initialize()
{
    Write("Using Dummy Statistics Service");
}

void DummyStatisticsService::NotifyGamePlay()
{
    Write("PlayGame");
}

void DummyStatisticsService::NotifyGameQuit()
{
    Write("QuitGame");
}

// The group comes first: metric "Win" in group "Daily" is written as "Daily : Win".
void DummyStatisticsService::NotifyCustomMetric(Text metric, Text group)
{
    Write(group + " : " + metric);
}

// The flag is dropped, so a unique metric that is sent twice is written twice.
void DummyStatisticsService::NotifyCustomMetric(Text metric, Text group, bool /*unique*/)
{
    NotifyCustomMetric(metric, group);
}

void DummyStatisticsService::NotifyCustomMetricValue(Text metric, Text group, float value)
{
    Write(fmt::format("{0} : {1} = {2}", group, metric, value));
}

// Currency "coins", amount 50 and item "hint" give "Achat coins : 50 for hint".
void DummyStatisticsService::NotifyBuyEvent(Text currency, int amount, Text itemId)
{
    Write(fmt::format("Achat {0} : {1} for {2}", currency, amount, itemId));
}

void DummyStatisticsService::NotifyLevelCounterMetric(Text metric, Text levelId, bool /*unique*/)
{
    Write(levelId + " : " + metric);
}

// Level "7", metric "Moves" and value 12 give "7 : Moves = 12".
void DummyStatisticsService::NotifyLevelAverageMetric(Text metric, Text levelId, int value, bool /*unique*/)
{
    Write(fmt::format("{0} : {1} = {2}", levelId, metric, value));
}

// Written just like an average, so the log does not tell the two apart.
void DummyStatisticsService::NotifyLevelRangedMetric(Text metric, Text levelId, int value, bool unique)
{
    NotifyLevelAverageMetric(metric, levelId, value, unique);
}

// One call gives one line here, not one for the average and another for the range.
void DummyStatisticsService::NotifyLevelAverageAndRangedMetric(Text metric, Text levelId, int value, bool unique)
{
    NotifyLevelAverageMetric(metric, levelId, value, unique);
}

} // namespace Glimmerax::Algebra
