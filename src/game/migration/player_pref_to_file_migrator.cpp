/*
 * Carries each old save slot into a profile store, then writes the settings to the application
 * store. For a slot, the new store is saved before the old keys are deleted, so the progress is on
 * disk in its new place before the old copy goes. The application store comes after all slots,
 * because its existence makes later runs return at once.
 */
#include "game/migration/player_pref_to_file_migrator.h"

#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/log.h"
#include "game/app/app_status_manager.h"
#include "game/app/storage_utility.h"
#include "game/migration/legacy_preferences.h"
#include "game/migration/playerpref_profile_progression.h"
#include "game/progression/progression_manager.h"
#include "profiles/model/profile.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

constexpr int SlotCount = 10;
constexpr std::string_view DefaultBrimloFamilyUserName = "default_b_family_user";

// Volumes are kept as whole percent: a stored 70 returns 0.7.
float ReadVolume(const std::string& key)
{
    constexpr float Percent = 100;
    return static_cast<float>(UserPreferences().GetInt(key, static_cast<int>(AppStatus::DefaultVolume * Percent))) /
           Percent;
}

// Missing or empty text and JSON that is no object give nothing without a message; a
// FormatException is logged first.
std::optional<Progression> ReadProgress(const LegacyPreferences& legacy, const std::string& key)
{
    const std::string text = legacy.GetString(key).value_or("");
    if (text.empty())
        return std::nullopt;
    try {
        const Json record = ParseJson(text);
        if (record.is_object())
            return record.get<PlayerprefProfileProgression>().Export();
    } catch (const FormatException& error) {
        Log::Error(fmt::format("The old save {} cannot be read, and stays where it is: {}", key, error.what()));
    }
    return std::nullopt;
}

} // namespace

void PlayerPrefToFileMigrator::TryMigrate() const
{
    if (Files().Exists(StorageUtility::GetAppSavePath())) {
        Log::Info("already migrated");
        return;
    }
    LegacyPreferences legacy;
    for (int slot = 0; slot < SlotCount; ++slot)
        MigrateSlot(legacy, slot);
    MigratePrefManager(legacy);
    legacy.Save();
}

void PlayerPrefToFileMigrator::MigrateSlot(LegacyPreferences& legacy, int slot) const
{
    const std::string userKey = fmt::format("Slot{}", slot);
    const std::string avatarKey = fmt::format("SlotTexNum{}", slot);
    const std::string userId = legacy.GetString(userKey).value_or("");
    if (userId.empty())
        return;
    // For user "ann" and avatar 2 this is PlayerStatus_ann_2.txt, which is a key in the old
    // preferences and not a file.
    const std::string progressKey = fmt::format("PlayerStatus_{}_{}.txt", userId, legacy.GetInt(avatarKey, 1));
    const auto progression = ReadProgress(legacy, progressKey);
    if (!progression)
        return;

    const std::string profileId = userId == DefaultBrimloFamilyUserName ? Brimlo::Profiles::Profile::DefaultId : userId;
    // An existing save is not overwritten. This also covers two slots of the same user: once the
    // first has moved, the second stays.
    if (Files().Exists(StorageUtility::GetProfileSavePath(profileId))) {
        Log::Warning(fmt::format("The old save {} stays where it is: its profile has a save already", progressKey));
        return;
    }
    const auto store = StorageUtility::CreateProfileStore(m_serializer, profileId);
    store->Set(ProgressionManager::StorageKey, std::make_shared<Progression>(*progression));
    store->Save();

    for (const std::string& key : {progressKey, userKey, avatarKey})
        legacy.DeleteKey(key);
    // Saved for each slot, so that a failure in a later one does not bring this one back on the
    // next start.
    legacy.Save();
}

void PlayerPrefToFileMigrator::MigratePrefManager(LegacyPreferences& legacy) const
{
    // A missing ShowTutorials counts as 1, and any value but 1 turns the tutorials off.
    const AppStatus status{.levelDesign = legacy.GetString("LevelDesign").value_or(""),
                           .showTutorials = UserPreferences().GetInt("ShowTutorials", 1) == 1,
                           .musicVol = ReadVolume("MusicVol"),
                           .soundEffectVol = ReadVolume("SoundEffectVol")};
    const auto store = StorageUtility::CreateAppStore(m_serializer);
    store->Set(AppStatusManager::StorageKey, std::make_shared<AppStatus>(status));
    store->Save();

    for (const char* key : {"LevelDesign", "ShowTutorials", "MusicVol", "SoundEffectVol"})
        legacy.DeleteKey(key);
}

} // namespace Glimmerax::Algebra
