/*
 * Builds the names and values of the metrics and hands them to the statistics service.
 * NotifyLevelStart remembers the level's name, and the later level metrics take their id from it
 * through GetLevelId unless they are given one. So a level has to be started before its undo,
 * reset, end or quit is reported.
 */
#include "game/statistics/gaming_stats_manager.h"

#include "engine/device.h"
#include "game/app/app_status_manager.h"
#include "game/levels/level_bundle_manager.h"
#include "game/play/level_controller.h"
#include "game/play/level_result.h"

namespace Glimmerax::Algebra {

namespace {

// Gives the bare true in the calls below a readable name.
constexpr bool Unique = true;

// The cast cuts off the fraction: a time of 12.3456 gives 12345.
int Milliseconds(const LevelResult& result)
{
    return static_cast<int>(result.time * 1000);
}

// Turns a share into whole percent, rounded down: 0.756 gives 75.
int PercentSimplified(const LevelResult& result)
{
    return static_cast<int>(result.percentSimplification * 100);
}

} // namespace

void GamingStatsManager::NotifyGamePlay()
{
    m_service.NotifyGamePlay();
    NotifySelectedOption(fmt::format("Language{}", NameOf(m_appStatusManager.GetCurrentLanguage())));
    LogCustom(AppStatusManager::GetFullDisplayVersionNumber(), "System.Version", Unique);
    LogCustom(Engine::Device().Info().model, "System.Device", Unique);
}

void GamingStatsManager::NotifyGameQuit()
{
    NotifySelectedOption("Quit");
    m_service.NotifyGameQuit();
}

void GamingStatsManager::NotifyLevelStart(const LevelController& levelController)
{
    // Set before the metric is sent, because CustomLevelMetric builds its id from this name.
    m_levelName = levelController.GetLevelPrototype().fullName;
    CustomLevelMetric("Start");
}

void GamingStatsManager::NotifyLevelReset(const LevelResult& levelResult)
{
    LogLevelCounter("Reset", Unique);
    LogLevelRange("ResetNbMoves", levelResult.moveCount, Unique);
    LogLevelRange("ResetTimeMillis", Milliseconds(levelResult), Unique);
    LogLevelRange("ResetPercentSimplification", PercentSimplified(levelResult), Unique);
}

void GamingStatsManager::NotifyLevelEnd(const LevelResult& levelResult)
{
    LogLevelCounter("End", Unique);
    LogLevelAverageAndRanged("NbMoves", levelResult.moveCount, Unique);
    LogLevelAverageAndRanged("TimeMillis", Milliseconds(levelResult), Unique);
    LogLevelAverageAndRanged("PercentSimplification", PercentSimplified(levelResult), Unique);
    LogLevelAverageAndRanged("NbStars", levelResult.starCount, Unique);
    // These two counters are sent only when the feat was achieved, in addition to the plain End.
    if (levelResult.WasFullySimplified())
        LogLevelCounter("FullySimplified", Unique);
    if (levelResult.HadNoUselessMoves())
        LogLevelCounter("NoUselessMoves", Unique);
}

std::string GamingStatsManager::GetLevelId() const
{
    // Only the level's name is remembered; the bundle key is asked for anew at each call.
    return m_levelName ? m_levelBundleManager.GetCurrentLevelBundleKey() + "/" + *m_levelName : "";
}

void GamingStatsManager::LogLevelCounter(Text action, bool unique, LevelId level)
{
    // value_or works out the current id even when a level is given, and then ignores it.
    m_service.NotifyLevelCounterMetric(action, level.value_or(GetLevelId()), unique);
}

void GamingStatsManager::LogLevelRange(Text action, int value, bool unique, LevelId level)
{
    m_service.NotifyLevelRangedMetric(action, level.value_or(GetLevelId()), value, unique);
}

void GamingStatsManager::LogLevelAverage(Text action, int value, bool unique, LevelId level)
{
    m_service.NotifyLevelAverageMetric(action, level.value_or(GetLevelId()), value, unique);
}

void GamingStatsManager::LogLevelAverageAndRanged(Text action, int value, bool unique, LevelId level)
{
    m_service.NotifyLevelAverageAndRangedMetric(action, level.value_or(GetLevelId()), value, unique);
}

void GamingStatsManager::CustomLevelMetric(Text metric)
{
    // With the bundle key B and the level name f, an undo is named "Level:B/f:Undo". No unique
    // flag is passed.
    LogCustom("Level:" + GetLevelId() + ":" + metric, "");
}

} // namespace Glimmerax::Algebra
