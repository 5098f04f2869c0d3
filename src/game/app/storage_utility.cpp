/*
 * Decides the file of each save and builds the stores over them. The application and each profile
 * get a JSON file of their own in one folder, and both kinds of store go through `CreateStore`,
 * which registers the record types first.
 */
#include "game/app/storage_utility.h"

#include "engine/application.h"
#include "game/app/app_status.h"
#include "game/progression/progression.h"
#include "profiles/model/profile_manager_state.h"

namespace Glimmerax::Algebra::StorageUtility {

using namespace Yarv::Persistence;

namespace {

std::filesystem::path SaveFolder()
{
    return Engine::Application::PersistentDataPath() / "data";
}

std::shared_ptr<IFullDataStorage> CreateStore(const ISerializor& serializer, std::filesystem::path file, std::string id)
{
    RegisterStoredTypes();
    return std::make_shared<AccountServices::Storage::FileBaseStorageWithId>(
        std::make_shared<ObjectFileStorer>(serializer, std::move(file)), std::move(id));
}

} // namespace

std::filesystem::path GetAppSavePath()
{
    return SaveFolder() / "app.json";
}

std::filesystem::path GetProfileSavePath(const std::string& profileId)
{
    // The prefix keeps profiles apart from the application's file: the id "app" gives
    // "profile_app.json", not "app.json".
    return SaveFolder() / ("profile_" + EscapeForFileName(profileId) + ".json");
}

std::shared_ptr<IFullDataStorage> CreateAppStore(const ISerializor& serializer)
{
    return CreateStore(serializer, GetAppSavePath(), AppStoreId);
}

std::shared_ptr<IFullDataStorage> CreateProfileStore(const ISerializor& serializer, const std::string& profileId)
{
    // Only the file name is escaped. The store keeps the plain id, which `ProfileStateManager`
    // compares with the profile's when a store is written.
    return CreateStore(serializer, GetProfileSavePath(profileId), profileId);
}

// Runs for every store and every `ProfileStateManager`, so registering a type again has to be
// harmless.
void RegisterStoredTypes()
{
    StoredTypes::Register<AppStatus>("AppStatus");
    StoredTypes::Register<Progression>("Progression");
    Brimlo::Profiles::Storage::ProfileManagerState::RegisterStoredType();
}

} // namespace Glimmerax::Algebra::StorageUtility
