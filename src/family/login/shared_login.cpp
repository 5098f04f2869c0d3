/*
 * Turns the device-wide account list into JSON and back, and sifts the accounts in it. Reading
 * goes from the list to its users and on to their avatar and tokens, each step through its own
 * `from_json`; writing follows the same nesting through `to_json`. The extension functions work on
 * a list already parsed, return a new one and leave their argument unchanged, so they can be
 * combined in either order. Ordinary and stub accounts stay in separate vectors throughout.
 */
#include "family/login/shared_login.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/time.h"
#include "family/json_fields.h"
#include "foundation/text/plain_text.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace Family {

using namespace JsonFields;
using Engine::Json;
using Engine::OrNull;
using Glimmerax::PlainText::IsBlank;
using Glimmerax::PlainText::TextOrNull;

namespace {

// A member that is absent or not an array reads as no users, so a list that holds just one of the
// two arrays still loads.
std::vector<SharedLoginUser> Users(const Json& json, const char* name)
{
    const auto member = json.find(name);
    if (member == json.end() || !member->is_array())
        return {};
    return member->get<std::vector<SharedLoginUser>>();
}

} // namespace

std::string SharedLoginOauthData::ToString() const
{
    return fmt::format("expires:{}", expires);
}

std::string SharedLoginUser::ToString() const
{
    return fmt::format("username:{} uuid:{} name:{} avatar:{} oauth:{}", username, uuid, name,
                       avatar ? avatar->ToString() : "none", oauth ? oauth->ToString() : "none");
}

void to_json(Json& json, const SharedLoginOauthData& oauth)
{
    json = {{"expires", oauth.expires},
            {"id_token", TextOrNull(oauth.id_token)},
            {"device_secret", TextOrNull(oauth.device_secret)}};
}

void from_json(const Json& json, SharedLoginOauthData& oauth)
{
    oauth = {Integer<std::int64_t>(json, "expires"), String(json, "id_token"), String(json, "device_secret")};
}

void to_json(Json& json, const SharedLoginUser& user)
{
    Json avatar = nullptr;
    if (user.avatar) {
        avatar = *user.avatar;
        // The avatar is converted as a whole first, then five of its texts are rewritten in place.
        // Each must already be a string there, since `get` throws on any other kind of value.
        for (const char* text : {"type", "id", "bitmojiAvatarId", "url", "contentType"})
            avatar[text] = TextOrNull(avatar[text].get<std::string>());
    }
    // `is_stub_user` is text, not a JSON boolean, and is worked out from the username. `from_json`
    // does not read it back, so after loading it cannot disagree with the name.
    json = {{"username", TextOrNull(user.username)},
            {"uuid", TextOrNull(user.uuid)},
            {"name", TextOrNull(user.name)},
            {"avatar", avatar},
            {"oauth", OrNull(user.oauth)},
            {"environment", TextOrNull(user.environment)},
            {"is_stub_user", user.IsStubUser() ? "True" : "False"}};
}

void from_json(const Json& json, SharedLoginUser& user)
{
    // Filled by position, so the order must follow the struct's declaration: four members are
    // strings, and swapping two of them would still compile.
    user = {String(json, "username"),
            String(json, "uuid"),
            String(json, "name"),
            Optional<UserAvatar>(json, "avatar"),
            Optional<SharedLoginOauthData>(json, "oauth"),
            String(json, "environment")};
}

void to_json(Json& json, const SharedLoginUsersList& list)
{
    json = {{"users", list.users}, {"stubUsers", list.stubUsers}};
}

void from_json(const Json& json, SharedLoginUsersList& list)
{
    // An array, a number or null is refused here, while an object with neither member passes and
    // gives an empty list.
    if (!json.is_object())
        throw Engine::FormatException{"A shared-login list is a JSON object"};
    list = {Users(json, "users"), Users(json, "stubUsers")};
}

namespace SharedLoginUserExtensions {

bool IsValid(const SharedLoginUser& user)
{
    // `oauth` is tested before it is dereferenced, so the order of these conditions matters.
    if (IsBlank(user.uuid) || IsBlank(user.username) || !user.oauth || IsBlank(user.oauth->id_token) ||
        IsBlank(user.oauth->device_secret))
        return false;
    if (user.oauth->expires <= 0)
        return true;
    // Compared in the file's own milliseconds: another app may write an expiry further off than the clock can hold.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(Engine::Time::UtcNow()).time_since_epoch();
    // An expiry in the current millisecond still counts: with now at 5000, 5000 passes, while 4999
    // is logged and refused.
    if (user.oauth->expires >= now.count())
        return true;
    // The expiry is positive and already past at this point, so unlike one far in the future it
    // fits the clock's type.
    const Engine::Instant expiry{std::chrono::milliseconds{user.oauth->expires}};
    Engine::Log::Info(fmt::format("Skipping shared account {} with expiration: date = {:%F %T}, timestamp = {}",
                                  user.username, std::chrono::floor<std::chrono::seconds>(expiry),
                                  user.oauth->expires));
    return false;
}

SharedLoginUsersList GetValidUsersOnly(const SharedLoginUsersList& list)
{
    SharedLoginUsersList valid;
    std::ranges::copy_if(list.users, std::back_inserter(valid.users), IsValid);
    std::ranges::copy_if(list.stubUsers, std::back_inserter(valid.stubUsers), IsValid);
    return valid;
}

SharedLoginUsersList FilterByEnvironment(const SharedLoginUsersList& list, const std::string& environment)
{
    if (environment.empty())
        return list;
    // The name must match exactly, letter case included.
    const auto sameEnvironment = [&](const SharedLoginUser& user) { return user.environment == environment; };
    SharedLoginUsersList filtered;
    std::ranges::copy_if(list.users, std::back_inserter(filtered.users), sameEnvironment);
    std::ranges::copy_if(list.stubUsers, std::back_inserter(filtered.stubUsers), sameEnvironment);
    return filtered;
}

} // namespace SharedLoginUserExtensions
} // namespace Family
