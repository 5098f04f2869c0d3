#pragma once

#include "engine/tasks/task.h"
#include "family/session/user_data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Family {

/// What another of the maker's apps needs to sign the same account in. Its text shows only the expiry.
struct SharedLoginOauthData {
    /// Milliseconds since 1970 in UTC; 0 or less means that it does not expire.
    std::int64_t expires = 0;
    std::string id_token;
    std::string device_secret;

    std::string ToString() const;
};

/// An account signed in to one of the maker's apps on this device.
struct SharedLoginUser {
    std::string username;
    std::string uuid;
    std::string name;
    std::optional<UserAvatar> avatar;
    std::optional<SharedLoginOauthData> oauth;
    /// The name of the backend environment that the account belongs to.
    std::string environment;

    bool IsStubUser() const { return username.starts_with(User::StubPrefix); }
    std::string ToString() const;
};

/// The device-wide list of the maker's apps' accounts. Other apps read and write the same text, so its JSON form is
/// fixed member by member.
struct SharedLoginUsersList {
    std::vector<SharedLoginUser> users;
    std::vector<SharedLoginUser> stubUsers;

    std::size_t Count() const { return users.size() + stubUsers.size(); }
};

void to_json(Engine::Json& json, const SharedLoginOauthData& oauth);
void from_json(const Engine::Json& json, SharedLoginOauthData& oauth);
void to_json(Engine::Json& json, const SharedLoginUser& user);
void from_json(const Engine::Json& json, SharedLoginUser& user);
void to_json(Engine::Json& json, const SharedLoginUsersList& list);
void from_json(const Engine::Json& json, SharedLoginUsersList& list);

namespace SharedLoginUserExtensions {
/// Has its ids and tokens, and has not expired.
bool IsValid(const SharedLoginUser& user);
SharedLoginUsersList GetValidUsersOnly(const SharedLoginUsersList& list);
/// The users of that environment; all of them for an empty name.
SharedLoginUsersList FilterByEnvironment(const SharedLoginUsersList& list, const std::string& environment);
} // namespace SharedLoginUserExtensions

/// The device-wide text of the list.
class ISharedLoginStorage {
public:
    virtual ~ISharedLoginStorage() = default;
    /// Empty when nothing is stored.
    virtual std::string GetUsersListJson() = 0;
    virtual void SetUsersListJson(std::string json) = 0;

    /// Keeps the other apps from the list while it lives, from a read to the write that follows.
    using Hold = std::shared_ptr<void>;
    /// Takes the list, and never waits: none while another app holds it. Where only this app can reach the list
    /// there is nothing to take, and the hold is empty.
    virtual std::optional<Hold> TryLock() { return Hold{}; }
};

/// The list in memory, for the stub environment.
class SharedLoginStorageStub : public ISharedLoginStorage {
public:
    explicit SharedLoginStorageStub(std::string json = {}) : m_json(std::move(json)) {}

    std::string GetUsersListJson() override { return m_json; }
    void SetUsersListJson(std::string json) override { m_json = std::move(json); }

private:
    std::string m_json;
};

/// The sign-in's share of the device-wide list.
class ILoginAccessWithSharedKeystoreController {
public:
    virtual ~ILoginAccessWithSharedKeystoreController() = default;
    virtual SharedLoginUsersList GetUsersFromSharedKeystore(bool clearCache, bool validUsersOnly,
                                                            const std::string& backendEnvironment) = 0;
    /// The changes end once the list is written, which waits on later frames while another app holds it.
    virtual Engine::Task<> AddUserToSharedKeystore(SharedLoginUser userToAdd, bool skipValidation) = 0;
    virtual Engine::Task<> RemoveUserFromSharedKeystore(std::string uuid) = 0;
    virtual Engine::Task<> ClearSharedKeystore() = 0;
};

} // namespace Family
