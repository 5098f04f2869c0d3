#pragma once

#include "account/signin/oauth_manager_interface.h"
#include "account/signin/user_type.h"
#include "engine/container.h"
#include "foundation/net/authenticator.h"
#include "localisation/locales/locale_manager.h"

namespace Account {

/// Where the user backend answers, and the OAuth client of the account host. As shipped both are empty, so the
/// offline mode is the one that works.
struct BackendSettings {
    /// The base address of the user backend.
    std::string host;
    Backend::OAuth::OAuthSettings oauthSettings;

    /// A copy that shares nothing with the settings.
    static BackendSettings Clone(const BackendSettings& settings);
};

void to_json(Engine::Json& json, const BackendSettings& settings);
void from_json(const Engine::Json& json, BackendSettings& settings);

/// Keeps the authorization parameter "locale" at the language of the user interface, in the settings that the OAuth
/// manager uses. It reaches the authorization address only without PKCE.
class OAuthLocaleParameterBinder : public Yarv::Glocalization::ILocaleHandler {
public:
    static constexpr const char* Key = "locale";

    explicit OAuthLocaleParameterBinder(Backend::OAuth::OAuthSettings& oAuthSettings) : m_settings(oAuthSettings) {}

    void OnLocaleSet(const Yarv::Glocalization::GlocalePtr& locale,
                     const Yarv::Glocalization::GlocalePtr& localeUI) override;
    /// The two-letter language code of the interface's culture: "fr" for "fr-CA".
    static std::string GetOAuthParameterValue(const Yarv::Glocalization::GlocalePtr& locale,
                                              const Yarv::Glocalization::GlocalePtr& localeUI);

private:
    Backend::OAuth::OAuthSettings& m_settings;
};

/// Keeps the authorization parameter "user_type" at who signs in.
class OAuthUserTypeParameterBinder : public IUserTypeObserver {
public:
    static constexpr const char* Key = "user_type";

    explicit OAuthUserTypeParameterBinder(Backend::OAuth::OAuthSettings& oAuthSettings) : m_settings(oAuthSettings) {}

    void OnUserType(UserType userType) override;
    /// "profile" for a student, "user" for a teacher or a parent. Throws `ArgumentException` for anything else.
    static std::string GetOAuthParameterValue(UserType userType);

private:
    Backend::OAuth::OAuthSettings& m_settings;
};

/// Gives every service that signs its requests the signer of the signed-in user, for the life of the context.
class AuthenticatorBinder : public Engine::IInitializable, public Engine::IDisposable {
public:
    AuthenticatorBinder(Glimmerax::IAuthenticator* authenticator,
                        std::vector<Glimmerax::IAuthenticable*> authenticables)
        : m_authenticator(authenticator), m_authenticables(std::move(authenticables))
    {}

    void Initialize() override;
    void Dispose() override;

private:
    Glimmerax::IAuthenticator* m_authenticator;
    std::vector<Glimmerax::IAuthenticable*> m_authenticables;
};

} // namespace Account
