#pragma once

#include "foundation/storage/serializors.h"

namespace Glimmerax::Algebra {

class LegacyPreferences;

/// Moves the settings and the save slots of earlier versions into this version's files, before any service starts.
class PlayerPrefToFileMigrator {
public:
    /// The application's save file marks the migration as done, and so is written last: when a write fails, this
    /// throws, and the next start goes on where it stopped. A slot that cannot be moved stays in the old file.
    void TryMigrate() const;

private:
    void MigrateSlot(LegacyPreferences& legacy, int slot) const;
    void MigratePrefManager(LegacyPreferences& legacy) const;

    Yarv::Persistence::JsonUtilitySerializor m_serializer;
};

} // namespace Glimmerax::Algebra
