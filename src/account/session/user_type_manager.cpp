/*
 * Holds the user type, saves it as a number and passes it to the observers, which hear it first
 * during construction and again from `Initialize`.
 */
#include "account/session/user_type_manager.h"

#include "foundation/storage/data_storage_recovery.h"
#include "foundation/storage/stored_fields.h"

namespace Account {

using Glimmerax::AccountServices::Utilities::DataStorageRecoveryExtensions::GetOrCreateSafe;

void to_json(Engine::Json& json, const UserTypeState& state)
{
    // The enumerator's number is what is stored, so renumbering `UserType` would change the
    // meaning of saved records.
    json = {{"userType", static_cast<int>(state.userType)}};
}

void from_json(const Engine::Json& json, UserTypeState& state)
{
    int userType = static_cast<int>(UserType::Teacher);
    Yarv::Persistence::ReadField(json, "userType", userType);
    state.userType = static_cast<UserType>(userType);
}

void UserTypeManager::RegisterStoredType()
{
    Yarv::Persistence::StoredTypes::Register<UserTypeState>("UserTypeManager.State");
}

UserTypeManager::UserTypeManager(Yarv::Persistence::IFullDataStorage& dataStorage,
                                 std::vector<IUserTypeObserver*> observers, UserType userType)
    : m_dataStorage(dataStorage), m_observers(std::move(observers)), m_state{userType}
{
    RegisterStoredType();
    // The observers must be ready for calls already at this point, before the store is read.
    TellObservers();
}

void UserTypeManager::Initialize()
{
    if (m_dataStorage.HasKey(StorageKey))
        m_state = *GetOrCreateSafe<UserTypeState>(m_dataStorage, StorageKey);
    TellObservers();
}

void UserTypeManager::SetUserType(UserType userType)
{
    if (userType == m_state.userType)
        return;
    // Set before the observers are told, so that one asking `GetUserType` gets the new type; the
    // save follows once all have returned.
    m_state.userType = userType;
    TellObservers();
    m_dataStorage.Set(StorageKey, std::make_shared<UserTypeState>(m_state));
}

void UserTypeManager::TellObservers() const
{
    // Called in list order and without a null check, so the list must hold no null.
    for (auto* observer : m_observers)
        observer->OnUserType(m_state.userType);
}

} // namespace Account
