#include "game/progression/progression_manager.h"

#include "foundation/storage/data_storage_recovery.h"
#include "game/levels/level_bundle_manager.h"

namespace Glimmerax::Algebra {

void ProgressionManager::Load()
{
    using AccountServices::Utilities::DataStorageRecoveryExtensions::GetOrCreateSafe;
    m_progression = GetOrCreateSafe<Progression>(m_storage, StorageKey);
}

void ProgressionManager::Save()
{
    m_storage.Set(StorageKey, m_progression);
}

void ProgressionManager::Reset()
{
    m_progression = std::make_shared<Progression>(Progression{.generation = m_progression->generation + 1});
}

void ProgressionManager::SetState(Progression state)
{
    m_progression = std::make_shared<Progression>(std::move(state));
    Save();
}

void ProgressionLevelBundleUpdater::Initialize()
{
    std::string& currentBundle = m_progressionManager.GetProgression().currentBundle;
    if (currentBundle.empty()) {
        currentBundle = m_levelBundleManager.GetCurrentLevelBundleKey();
        m_progressionManager.Save();
    } else {
        m_levelBundleManager.SetLevelBundleOrDefault(currentBundle);
    }
    m_bundleChanges = m_levelBundleManager.OnLevelBundleChange.Subscribe(
        [this](const std::string& bundle) { m_progressionManager.GetProgression().currentBundle = bundle; });
}

} // namespace Glimmerax::Algebra
