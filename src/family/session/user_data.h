#pragma once

#include "engine/json.h"
#include "family/family.h"

#include <optional>
#include <string>

namespace Family {

/// A family account's picture, as the family service and the shared login give it.
struct UserAvatar {
    std::string type;
    std::string id;
    std::string bitmojiAvatarId;
    std::string url;
    std::string contentType;
    int width = 0;
    int height = 0;

    std::string ToString() const;
};

/// A family account.
struct User {
    std::string uuid;
    std::string name;
    std::string username;
    std::string countryCode;
    std::string primaryUsage;
    std::string email;
    std::optional<UserAvatar> avatar;

    /// An anonymous account, made on the device before any sign-in.
    bool IsStub() const { return username.starts_with(StubPrefix); }

    static constexpr const char* StubPrefix = "stub_user_";
};

/// What the family service tells of the signed-in account. Its other members are not kept.
struct UserData {
    std::optional<User> user;
};

void to_json(Engine::Json& json, const UserAvatar& avatar);
void from_json(const Engine::Json& json, UserAvatar& avatar);
void to_json(Engine::Json& json, const User& user);
void from_json(const Engine::Json& json, User& user);
void to_json(Engine::Json& json, const UserData& data);
void from_json(const Engine::Json& json, UserData& data);

} // namespace Family
