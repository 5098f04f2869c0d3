/*
 * Gives the account host its JSON file store and the one function through which its services find
 * it. HostStorage chooses the store for a container, and RegisterAccountStoredTypes announces the
 * record types that the host's classes keep there.
 */
#include "account/app/host_storage.h"

#include "account/appversion/app_update_notifier.h"
#include "account/session/teacher_mode.h"
#include "account/session/user_type_manager.h"
#include "foundation/analytics/web/unsent_event_storer.h"
#include "foundation/appversion/app_version_manager.h"
#include "foundation/storage/object_file_storer.h"

namespace Account {

namespace {

const Yarv::Persistence::JsonUtilitySerializor& Serializer()
{
    static const Yarv::Persistence::JsonUtilitySerializor serializer;
    return serializer;
}

} // namespace

AccountDataStorage::AccountDataStorage(std::filesystem::path file)
    : FileBaseStorageWithId(std::make_shared<Yarv::Persistence::ObjectFileStorer>(Serializer(), std::move(file)), Id)
{}

Yarv::Persistence::IFullDataStorage& HostStorage(Engine::Container& container)
{
    // Asked for by its concrete type, because the host's store is not bound as IFullDataStorage;
    // that interface leads to another installer's store, which serves as the fallback.
    if (auto* own = container.TryResolve<AccountDataStorage>())
        return *own;
    return container.Resolve<Yarv::Persistence::IFullDataStorage>();
}

void RegisterAccountStoredTypes()
{
    // A class that keeps a new kind of record in the host's store needs its registration added
    // here.
    UserTypeManager::RegisterStoredType();
    Glimmerax::Analytics::AmplitudeWeb::AmplitudeWebUnsentEventStorer::RegisterStoredType();
    Glimmerax::AccountServices::AppVersion::AppVersionManager::RegisterStoredType();
    TeacherMode::RegisterStoredType();
    UpdateNotifier::AppUpdateNotifierViewController::RegisterStoredType();
}

} // namespace Account
