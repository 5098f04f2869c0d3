/*
 * Loads, replaces and saves the player's progression, and checks it against the course that
 * ReadCourse builds from the level files. Load and SetState both pass through HoldToCourse, which
 * trims the progression and logs what was left out. ProgressionLevelBundleUpdater ties the
 * progression's currentBundle to the selected level bundle, and needs the progression to be loaded
 * before it is initialized.
 */
#include "game/progression/progression_manager.h"

#include "engine/log.h"
#include "foundation/storage/data_storage_recovery.h"
#include "game/levels/json_level_data.h"
#include "game/levels/level_bundle_manager.h"

#include <fmt/ranges.h>

namespace Glimmerax::Algebra {

using namespace Engine;

Course ReadCourse()
{
    using namespace JsonLevelData;
    Course course;
    for (const std::string& key : LevelBundleManager::GetLevelBundleKeys()) {
        LevelBundleManager files;
        files.SetLevelBundle(key);
        Json chapters;
        try {
            chapters = ParseJson(files.LoadChapterBankData());
        } catch (const Exception& error) {
            Log::Error(fmt::format("The chapters of the levels {} cannot be read: {}", key, error.what()));
            // The bundle gets no key in the course, so HoldTo passes over its records.
            continue;
        }
        auto& levelIds = course[key];
        for (const Json& chapter : chapters.is_array() ? chapters : Json::array()) {
            // Added before the file is read, so that a chapter that fails still takes its place
            // and those after it keep their index.
            std::vector<std::string>& ids = levelIds.emplace_back();
            // A failure half-way also discards the ids read so far, since a partial list would
            // make HoldTo drop the records of the remaining levels.
            try {
                const Json levels = ParseJson(files.ReadFileText(RequiredString(chapter, "file")));
                for (const Json& level : RequiredList(levels, "levels"))
                    ids.push_back(RequiredString(level, "levelId"));
            } catch (const std::exception&) {
                // The chapter's records are kept as they are; opening the chapter reports the file.
                ids.clear();
            }
        }
    }
    return course;
}

// Puts another object in place, so references from an earlier GetProgression must not be used any
// more.
void ProgressionManager::Load()
{
    using AccountServices::Utilities::DataStorageRecoveryExtensions::GetOrCreateSafe;
    m_progression = GetOrCreateSafe<Progression>(m_storage, StorageKey);
    if (HoldToCourse())
        Log::Guarded([this] { m_storage.KeepCopyOfFile(); });
}

bool ProgressionManager::HoldToCourse()
{
    m_progression->HoldTo(m_course);
    // The list also holds the notes made while the JSON was read, so this one test covers both
    // steps.
    if (m_progression->leftOut.empty())
        return false;
    // Taking the list out empties it, so the next call does not report the same notes again.
    Log::Warning(fmt::format("The progression held what the game cannot have, which is left out: {}",
                             fmt::join(std::exchange(m_progression->leftOut, {}), ", ")));
    return true;
}

void ProgressionManager::Save()
{
    m_storage.Set(StorageKey, m_progression);
}

void ProgressionManager::Reset()
{
    // The new number is worked out from the old object before that is replaced: generation 2
    // becomes 3, and all else returns to its defaults.
    m_progression = std::make_shared<Progression>(Progression{.generation = m_progression->generation + 1});
}

void ProgressionManager::SetState(Progression state)
{
    m_progression = std::make_shared<Progression>(std::move(state));
    HoldToCourse();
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
    // Subscribed after the selection above, so that selection is not noted here. The handler asks
    // for the progression each time because Load, Reset and SetState replace the object. It does
    // not save.
    m_bundleChanges = m_levelBundleManager.OnLevelBundleChange.Subscribe(
        [this](const std::string& bundle) { m_progressionManager.GetProgression().currentBundle = bundle; });
}

} // namespace Glimmerax::Algebra
