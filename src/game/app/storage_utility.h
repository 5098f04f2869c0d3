#pragma once

#include "foundation/storage/file_base_data_storage.h"
#include "foundation/storage/serializors.h"

/// Where and how the game keeps its saves.
namespace Glimmerax::Algebra::StorageUtility {

inline constexpr const char* AppStoreId = "app";

std::filesystem::path GetAppSavePath();
/// No id leads out of the folder.
std::filesystem::path GetProfileSavePath(const std::string& profileId);

// These stores are not loaded yet, and know the game's records. The serialiser must outlive them.
std::shared_ptr<Yarv::Persistence::IFullDataStorage> CreateAppStore(const Yarv::Persistence::ISerializor& serializer);
std::shared_ptr<Yarv::Persistence::IFullDataStorage>
CreateProfileStore(const Yarv::Persistence::ISerializor& serializer, const std::string& profileId);

/// Lets a save file be read in other ways than through these stores.
void RegisterStoredTypes();

} // namespace Glimmerax::Algebra::StorageUtility
