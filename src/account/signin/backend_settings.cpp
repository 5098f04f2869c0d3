/*
 * Converts the backend settings to and from JSON and ties the sign-in to the rest of the program.
 * The two parameter binders write through a reference into an `OAuthSettings` that they don't own,
 * so it must outlive them. The authenticator binder hands one signer to a list of services in
 * `Initialize` and takes it back in `Dispose`.
 */
#include "account/signin/backend_settings.h"

#include "engine/errors.h"
#include "localisation/locales/glocale.h"

namespace Account {

using Engine::Json;

BackendSettings BackendSettings::Clone(const BackendSettings& settings)
{
    // Goes through `to_json` and `from_json` below, so a field that either of them leaves out is
    // missing from the copy.
    return Json(settings).get<BackendSettings>();
}

void to_json(Json& json, const BackendSettings& settings)
{
    json = Json{{"host", settings.host}, {"oauthSettings", settings.oauthSettings}};
}

void from_json(const Json& json, BackendSettings& settings)
{
    if (!json.is_object())
        throw Engine::FormatException{"The backend settings are not a JSON object"};
    // A missing host, or one that is not a string, raises no error and leaves `settings.host` as
    // it was.
    if (const auto host = json.find("host"); host != json.end() && host->is_string())
        settings.host = host->get<std::string>();
    if (const auto oauth = json.find("oauthSettings"); oauth != json.end())
        oauth->get_to(settings.oauthSettings);
}

void OAuthLocaleParameterBinder::OnLocaleSet(const Yarv::Glocalization::GlocalePtr& locale,
                                             const Yarv::Glocalization::GlocalePtr& localeUI)
{
    m_settings.SetAdditionalAuthorizationParameter(Key, GetOAuthParameterValue(locale, localeUI));
}

std::string OAuthLocaleParameterBinder::GetOAuthParameterValue(const Yarv::Glocalization::GlocalePtr&,
                                                               const Yarv::Glocalization::GlocalePtr& localeUI)
{
    if (!localeUI)
        throw Engine::ArgumentNullException{"localeUI"};
    const std::string& name = localeUI->CultureInfo().name;
    // Without a hyphen `find` gives `npos` and `substr` takes the whole name, so "fr" stays "fr".
    return name.substr(0, name.find('-'));
}

void OAuthUserTypeParameterBinder::OnUserType(UserType userType)
{
    m_settings.SetAdditionalAuthorizationParameter(Key, GetOAuthParameterValue(userType));
}

std::string OAuthUserTypeParameterBinder::GetOAuthParameterValue(UserType userType)
{
    switch (userType) {
    case UserType::Student: return "profile";
    case UserType::Teacher:
    case UserType::Parent: return "user";
    }
    throw Engine::ArgumentException{"unknown value"};
}

void AuthenticatorBinder::Initialize()
{
    for (auto* authenticable : m_authenticables)
        authenticable->SetAuthenticator(m_authenticator);
}

void AuthenticatorBinder::Dispose()
{
    // Null replaces the raw pointer that `Initialize` gave out.
    for (auto* authenticable : m_authenticables)
        authenticable->SetAuthenticator(nullptr);
}

} // namespace Account
