#pragma once

#include "account/account.h"
#include "engine/json.h"
#include "engine/secret_text.h"

#include <string>
#include <utility>
#include <vector>

namespace Account::Backend::OAuth {

struct AdditionalAuthorizationParameter {
    std::string key;
    std::string value;

    bool operator==(const AdditionalAuthorizationParameter&) const = default;
};

enum class IOSBrowserSettings { VisibleStatusBars = 0, Fullscreen = 1 };
enum class AndroidBrowserSettings { ExternalBrowserApp = 0, Fullscreen = 1 };

/// The account host's registration at the authorization server, and how its sign-in page is shown. Its JSON form uses
/// the field names.
struct OAuthSettings {
    std::string authorizationEndpoint;
    std::string tokenEndpoint;
    std::string revokeTokenEndpoint;
    std::vector<std::string> scope{"public"};
    /// Extra query parameters of the authorization address without PKCE, such as "locale" and "user_type".
    std::vector<AdditionalAuthorizationParameter> additionalAuthorizationParameters;
    bool disablePKCE = false;
    std::string clientId;
    /// Sent only when it is not empty.
    Engine::SecretText clientSecret;
    std::string redirectUri;
    /// An older form of the redirect address, read only to fill `redirectUri`.
    std::string customUriScheme;
    std::string redirectPath;
    /// The page that ends the browser's sign-in session.
    std::string sessionDestructionEndpoint;
    IOSBrowserSettings iOSBrowserSettings = IOSBrowserSettings::VisibleStatusBars;
    AndroidBrowserSettings androidBrowserSettings = AndroidBrowserSettings::ExternalBrowserApp;

    std::vector<std::pair<std::string, std::string>> AdditionalAuthorizationParameters() const;
    /// Sets the first parameter of that key, or appends one.
    void SetAdditionalAuthorizationParameter(const std::string& key, std::string value);
    OAuthSettings Clone() const;

    /// The newer redirect address wins over the older form.
    void OnBeforeSerialize();
    /// Settings written before `redirectUri` existed gain it from the older form.
    void OnAfterDeserialize();

    bool operator==(const OAuthSettings&) const = default;
};

void to_json(Engine::Json& json, const OAuthSettings& settings);
/// Absent keys keep their defaults; throws `FormatException` for a value of another type.
void from_json(const Engine::Json& json, OAuthSettings& settings);

/// The token endpoint's error body.
struct JsonError {
    std::string error;
    std::string error_description;
};

} // namespace Account::Backend::OAuth
