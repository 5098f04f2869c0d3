#pragma once

#include "account/signin/user_type.h"
#include "engine/container.h"
#include "foundation/core/stateable.h"
#include "foundation/storage/data_storage.h"

#include <vector>

namespace Account {

/// Who signs in: a student, a teacher or a parent. Teacher until somebody says otherwise.
class IUserTypeManager {
public:
    virtual ~IUserTypeManager() = default;
    virtual UserType GetUserType() const = 0;
    virtual void SetUserType(UserType userType) = 0;
};

/// The user type as the host's store keeps it, under "UserType": a stored format.
struct UserTypeState {
    UserType userType = UserType::Teacher;

    bool operator==(const UserTypeState&) const = default;
};

void to_json(Engine::Json& json, const UserTypeState& state);
void from_json(const Engine::Json& json, UserTypeState& state);

/// Keeps the user type in the host's store across runs and tells every observer, at once, at start-up and on each
/// change. Setting the type that is already held does nothing.
class UserTypeManager : public IUserTypeManager,
                        public Engine::IInitializable,
                        public Yarv::Core::IStateable<UserTypeState> {
public:
    static constexpr const char* StorageKey = "UserType";

    UserTypeManager(Yarv::Persistence::IFullDataStorage& dataStorage, std::vector<IUserTypeObserver*> observers,
                    UserType userType = UserType::Teacher);

    UserType GetUserType() const override { return m_state.userType; }
    void SetUserType(UserType userType) override;
    /// Takes the stored type, when there is one, and tells the observers.
    void Initialize() override;
    /// Neither tells the observers nor saves.
    void SetState(UserTypeState state) override { m_state.userType = state.userType; }
    UserTypeState GetState() const override { return m_state; }

    /// Registers the stored record's class; the store must know it before it is loaded.
    static void RegisterStoredType();

private:
    void TellObservers() const;

    Yarv::Persistence::IFullDataStorage& m_dataStorage;
    std::vector<IUserTypeObserver*> m_observers;
    UserTypeState m_state;
};

} // namespace Account
