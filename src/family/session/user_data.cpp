/*
 * Moves a family account, with its optional picture, to and from JSON, each level handing the one
 * inside it to that type's own functions. Reading builds a whole new value for the account and the
 * picture, so nothing of the former one remains.
 */
#include "family/session/user_data.h"

#include "family/json_fields.h"

#include <fmt/format.h>

namespace Family {

using namespace JsonFields;
using Engine::OrNull;

// Writes one property to a line; the picture is named by its address and its ids, and its content
// is not fetched.
std::string UserAvatar::ToString() const
{
    return fmt::format("UserAvatar  type:{} \n id:{} \n bitmojiAvatarId:{} \n url:{} \n contentType:{} \n width:{} \n "
                       "height:{}",
                       type, id, bitmojiAvatarId, url, contentType, width, height);
}

void to_json(Engine::Json& json, const UserAvatar& avatar)
{
    json = {{"type", avatar.type},
            {"id", avatar.id},
            {"bitmojiAvatarId", avatar.bitmojiAvatarId},
            {"url", avatar.url},
            {"contentType", avatar.contentType},
            {"width", avatar.width},
            {"height", avatar.height}};
}

void from_json(const Engine::Json& json, UserAvatar& avatar)
{
    // The values are matched to the members by position. Most are strings, so a changed order in
    // the struct would compile and silently swap them.
    avatar = {String(json, "type"),        String(json, "id"),          String(json, "bitmojiAvatarId"),
              String(json, "url"),         String(json, "contentType"), Integer<int>(json, "width"),
              Integer<int>(json, "height")};
}

void to_json(Engine::Json& json, const User& user)
{
    json = {{"uuid", user.uuid},
            {"name", user.name},
            {"username", user.username},
            {"countryCode", user.countryCode},
            {"primaryUsage", user.primaryUsage},
            {"email", user.email},
            {"avatar", OrNull(user.avatar)}};
}

void from_json(const Engine::Json& json, User& user)
{
    // By position again: the order here has to stay that of the members of User.
    user = {String(json, "uuid"),
            String(json, "name"),
            String(json, "username"),
            String(json, "countryCode"),
            String(json, "primaryUsage"),
            String(json, "email"),
            Optional<UserAvatar>(json, "avatar")};
}

void to_json(Engine::Json& json, const UserData& data)
{
    // The user goes through OrNull, as the avatar does above, because the account may be absent.
    json = {{"user", OrNull(data.user)}};
}

void from_json(const Engine::Json& json, UserData& data)
{
    data.user = Optional<User>(json, "user");
}

} // namespace Family
