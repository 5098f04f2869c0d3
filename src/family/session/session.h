#pragma once

#include "engine/event.h"
#include "family/session/authorization_token.h"
#include "family/session/backend_environment.h"
#include "family/session/user_data.h"
#include "foundation/storage/data_storage.h"

#include <memory>

namespace Family {

/// Who is signed in on this device, and for which backend, as it is stored.
struct SessionData {
    /// The anonymous id of this installation: "auto_" and a GUID.
    std::string defaultUserId;
    std::optional<AuthorizationToken> token;
    std::string deviceSecret;
    std::string idToken;
    BackendEnvironment backendEnvironment = BackendEnvironment::production;
    /// The launches that reached the game.
    std::int32_t sessionCount = 0;
    std::optional<UserData> userData;

    /// The signed-in account's id; nothing without an account.
    std::optional<std::string> UserId() const;
    bool IsStubUser() const;
    void GenerateDefaultUserId();
    /// Indented JSON in which the token, the device secret and the ID token read "***".
    std::string ToString() const;
};

void to_json(Engine::Json& json, const SessionData& data);
void from_json(const Engine::Json& json, SessionData& data);

/// Tells of the id of the player's account, or of the installation when nobody is signed in.
class IUserIdProvider {
public:
    virtual ~IUserIdProvider() = default;
    virtual const Engine::Event<const std::optional<std::string>&>& OnUserIdModified() const = 0;
    virtual std::optional<std::string> GetUserIdOrDefault() const = 0;
};

/// Gives the synchronisers the token of the signed-in account.
class IAuthorizationTokenProvider {
public:
    virtual ~IAuthorizationTokenProvider() = default;
    virtual const std::optional<AuthorizationToken>& GetAuthorizationToken() const = 0;
};

/// The family host's one record of the signed-in account, kept under "Session" in the family store. Changes to `Data`
/// last only once `Save` has written them.
class Session : public IUserIdProvider, public IAuthorizationTokenProvider {
public:
    static constexpr const char* StorageKey = "Session";

    /// Loads what is stored.
    explicit Session(std::shared_ptr<Yarv::Persistence::IDataStorage> storage);

    Yarv::Persistence::IDataStorage& Storage() const { return *m_storage; }
    SessionData Data;

    void Initialize() { Load(); }
    /// A stored record that cannot be read is logged and kept in a file beside the preferences, and the session
    /// goes on with what it had.
    void Load();
    /// The stored record was there but could not be read at the last `Load`, so `Data` tells nothing of it, not even
    /// its backend.
    bool Unreadable() const { return m_unreadable; }
    /// Tells of a change of account before it writes the record, and writes the preferences to the disk at once.
    void Save();
    /// Empties the record and the whole family store. The backend environment stays, so that the next start does not
    /// take the empty record for one of another backend. The empty record is not written.
    void Delete();

    const Engine::Event<const std::optional<std::string>&>& OnUserIdModified() const override
    {
        return m_userIdModified;
    }
    std::optional<std::string> GetUserIdOrDefault() const override;
    const std::optional<AuthorizationToken>& GetAuthorizationToken() const override { return Data.token; }
    const std::string& DeviceSecret() const { return Data.deviceSecret; }
    const std::string& IdToken() const { return Data.idToken; }

    std::string ToString() const { return Data.ToString(); }

private:
    std::shared_ptr<Yarv::Persistence::IDataStorage> m_storage;
    bool m_unreadable = false;
    Engine::Event<const std::optional<std::string>&> m_userIdModified;
};

} // namespace Family
