#include "account/app/host_storage.h"

#include "account/session/teacher_mode.h"
#include "account/session/user_type_manager.h"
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
    if (auto* own = container.TryResolve<AccountDataStorage>())
        return *own;
    return container.Resolve<Yarv::Persistence::IFullDataStorage>();
}

void RegisterAccountStoredTypes()
{
    UserTypeManager::RegisterStoredType();
    TeacherMode::RegisterStoredType();
}

} // namespace Account
