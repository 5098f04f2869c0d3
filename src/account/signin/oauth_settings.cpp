/*
 * Turns the OAuth settings to and from JSON and keeps the two forms of the redirect address in
 * step. Writing works on a copy whose older address parts are cleared when the newer one is set;
 * reading fills the fields one by one and then builds the newer address from the older parts if it
 * is missing. Cloning goes through the same two conversions, so it applies both rules as well.
 */
#include "account/signin/oauth_settings.h"

#include "engine/errors.h"

#include <fmt/format.h>

namespace Account::Backend::OAuth {

using Engine::Json;

namespace {

// Leaves the field untouched when the key is absent or null, so the caller's value serves as the
// default. A value that cannot be converted, such as a number for "scope", becomes a
// FormatException that names the setting.
template <class T>
void ReadMember(const Json& json, const char* name, T& field)
{
    const auto member = json.find(name);
    if (member == json.end() || member->is_null())
        return;
    try {
        member->get_to(field);
    } catch (const Json::exception&) {
        throw Engine::FormatException{fmt::format("The OAuth setting {} has the wrong type", name)};
    }
}

} // namespace

std::vector<std::pair<std::string, std::string>> OAuthSettings::AdditionalAuthorizationParameters() const
{
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(additionalAuthorizationParameters.size());
    for (const auto& parameter : additionalAuthorizationParameters)
        pairs.emplace_back(parameter.key, parameter.value);
    return pairs;
}

// Searches in order and stops at the first match, so a repeated key keeps its later entries. A new
// key goes to the end, which keeps the order of the others.
void OAuthSettings::SetAdditionalAuthorizationParameter(const std::string& key, std::string value)
{
    for (auto& parameter : additionalAuthorizationParameters) {
        if (parameter.key == key) {
            parameter.value = std::move(value);
            return;
        }
    }
    additionalAuthorizationParameters.push_back({key, std::move(value)});
}

OAuthSettings OAuthSettings::Clone() const
{
    return Json(*this).get<OAuthSettings>();
}

void OAuthSettings::OnBeforeSerialize()
{
    if (!redirectUri.empty()) {
        customUriScheme.clear();
        redirectPath.clear();
    }
}

void OAuthSettings::OnAfterDeserialize()
{
    if (!customUriScheme.empty() && !redirectPath.empty() && redirectUri.empty()) {
        redirectUri = customUriScheme + "://" + redirectPath;
        customUriScheme.clear();
        redirectPath.clear();
    }
}

void to_json(Json& json, const OAuthSettings& written)
{
    // OnBeforeSerialize clears fields, so it runs on a copy and the caller's settings stay as they
    // are.
    OAuthSettings settings = written;
    settings.OnBeforeSerialize();
    Json parameters = Json::array();
    for (const auto& parameter : settings.additionalAuthorizationParameters)
        parameters.push_back({{"key", parameter.key}, {"value", parameter.value}});
    json = Json{
        {"authorizationEndpoint", settings.authorizationEndpoint},
        {"tokenEndpoint", settings.tokenEndpoint},
        {"revokeTokenEndpoint", settings.revokeTokenEndpoint},
        {"scope", settings.scope},
        {"additionalAuthorizationParameters", std::move(parameters)},
        {"disablePKCE", settings.disablePKCE},
        {"clientId", settings.clientId},
        {"clientSecret", settings.clientSecret.Reveal()},
        {"redirectUri", settings.redirectUri},
        {"customUriScheme", settings.customUriScheme},
        {"redirectPath", settings.redirectPath},
        {"sessionDestructionEndpoint", settings.sessionDestructionEndpoint},
        {"iOSBrowserSettings", static_cast<int>(settings.iOSBrowserSettings)},
        {"androidBrowserSettings", static_cast<int>(settings.androidBrowserSettings)},
    };
}

void from_json(const Json& json, OAuthSettings& settings)
{
    if (!json.is_object())
        throw Engine::FormatException{"The OAuth settings are not a JSON object"};
    ReadMember(json, "authorizationEndpoint", settings.authorizationEndpoint);
    ReadMember(json, "tokenEndpoint", settings.tokenEndpoint);
    ReadMember(json, "revokeTokenEndpoint", settings.revokeTokenEndpoint);
    ReadMember(json, "scope", settings.scope);
    if (const auto parameters = json.find("additionalAuthorizationParameters");
        parameters != json.end() && parameters->is_array()) {
        // The list read replaces the present one instead of adding to it. With no array under the
        // key, the present list stays.
        settings.additionalAuthorizationParameters.clear();
        for (const auto& parameter : *parameters) {
            AdditionalAuthorizationParameter entry;
            ReadMember(parameter, "key", entry.key);
            ReadMember(parameter, "value", entry.value);
            settings.additionalAuthorizationParameters.push_back(std::move(entry));
        }
    }
    ReadMember(json, "disablePKCE", settings.disablePKCE);
    ReadMember(json, "clientId", settings.clientId);
    std::string secret;
    ReadMember(json, "clientSecret", secret);
    settings.clientSecret = Engine::SecretText{std::move(secret)};
    ReadMember(json, "redirectUri", settings.redirectUri);
    ReadMember(json, "customUriScheme", settings.customUriScheme);
    ReadMember(json, "redirectPath", settings.redirectPath);
    ReadMember(json, "sessionDestructionEndpoint", settings.sessionDestructionEndpoint);
    // Both start from the present choice, so an absent key gives the same choice back after the
    // conversion below.
    int ios = static_cast<int>(settings.iOSBrowserSettings),
        android = static_cast<int>(settings.androidBrowserSettings);
    ReadMember(json, "iOSBrowserSettings", ios);
    ReadMember(json, "androidBrowserSettings", android);
    // Only 1 selects Fullscreen; another number, such as 7, falls back to the first choice instead
    // of failing.
    settings.iOSBrowserSettings = ios == 1 ? IOSBrowserSettings::Fullscreen : IOSBrowserSettings::VisibleStatusBars;
    settings.androidBrowserSettings =
        android == 1 ? AndroidBrowserSettings::Fullscreen : AndroidBrowserSettings::ExternalBrowserApp;
    // Comes last, because it needs all three redirect fields as read to decide whether the older
    // form applies.
    settings.OnAfterDeserialize();
}

} // namespace Account::Backend::OAuth
