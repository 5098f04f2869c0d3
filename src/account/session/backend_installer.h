#pragma once

#include "account/backend/backend_stubs.h"
#include "account/session/connection_checker.h"
#include "account/session/login_access_controller.h"
#include "account/signin/backend_settings.h"
#include "account/signin/oauth_manager.h"
#include "account/signin/oauth_manager_stub.h"
#include "foundation/core/standalone_scriptable_installer.h"
#include "foundation/platform/service_settings.h"

namespace Account {

/// The login mode whose backend is the stubs, with no server.
inline constexpr std::string_view OfflineLoginMode = "Offline";

/// The account host's settings from the services file: the authorization server, the client and the user backend.
BackendSettings BackendSettingsFromServices(const Glimmerax::ServiceSettings& services);
/// "Offline" when the services file names no authorization server or no backend, as shipped; "Online" otherwise.
std::string LoginModeFor(const Glimmerax::ServiceSettings& services);

/// Keeps the offline mode's emulated signer at the token of whoever signs in, so that the stubs know the caller, and
/// without one once nobody is signed in.
class AuthenticatorStubTokenBinder : public Engine::IInitializable {
public:
    AuthenticatorStubTokenBinder(Backend::OAuth::IOAuthManager& oAuthManager,
                                 Backend::AuthenticatorStub& authenticatorStub,
                                 LoginAccess::ILoginAccessController& session)
        : m_oAuthManager(oAuthManager), m_authenticatorStub(authenticatorStub), m_session(session)
    {}

    void Initialize() override;

private:
    void TakeCurrentToken();

    Backend::OAuth::IOAuthManager& m_oAuthManager;
    Backend::AuthenticatorStub& m_authenticatorStub;
    LoginAccess::ILoginAccessController& m_session;
    Engine::Subscription m_tokenReady;
    Engine::Subscription m_userChanged;
};

/// In the offline mode without a token of its own, the sign-in hands out the token of the fixtures' first student or
/// first teacher, by the user type, so that either kind of user can sign in with no server.
class OfflineSignInByUserType : public IUserTypeObserver {
public:
    OfflineSignInByUserType(Backend::OAuthManagerStub& oAuthManager, const Backend::IBackendStub& backend)
        : m_oAuthManager(oAuthManager), m_backend(backend)
    {}

    /// Seconds that the fixture user's token lives: a year, since nothing on a server can end an offline session.
    static constexpr int TokenLifetime = 365 * 24 * 3600;

    void OnUserType(UserType userType) override;

private:
    Backend::OAuthManagerStub& m_oAuthManager;
    const Backend::IBackendStub& m_backend;
};

/// Chooses the user backend: the real one with the OAuth manager, or the stubs of the offline mode, and binds the
/// login session over it.
class BackendScriptableInstaller
    : public Glimmerax::StandaloneScriptableInstaller<LoginAccess::ILoginAccessController> {
public:
    struct Settings {
        /// Set by every installation from the login mode.
        bool useStubs = false;
        /// Use the development account host.
        bool useDevBackend = false;
        /// The development client, and a redirect through the build's link scheme on a phone.
        bool isDev = false;
    };

    struct OAuthOverrideSettings {
        /// Where the redirect comes back on a desktop: the loopback listener.
        std::string desktopRedirectUri = "http://127.0.0.1:12345/oauth/callback";
        /// The development client's, configured with the build; none built in.
        std::string devMobileClientId;
        Engine::SecretText devMobileClientSecret;
        /// The host names that the development backend exchanges; nothing is exchanged while either is empty.
        std::string productionAccountHost;
        std::string developmentAccountHost;
    };

    /// The name of the login mode, "Offline" for the stubs, when the container has no login mode bound.
    std::string loginAccessMode{OfflineLoginMode};
    /// Where the sign-in checks that the account's servers can be reached; none in the offline mode.
    ConnectionChecker::Settings connectionCheckerSettings;
    Settings installerSettings;
    LoginAccess::LoginAccessControllerSettings loginAccessSettings;
    BackendSettings settings;
    OAuthOverrideSettings oAuthOverrideSettings;
    /// How the real OAuth manager takes the redirect and shows the sign-in page.
    Backend::OAuth::OAuthManagerOptions oAuthManagerOptions{.loopback = Glimmerax::SignIn::LoopbackRedirectSettings{}};
    /// The offline mode's fixtures and network.
    std::shared_ptr<Backend::BackendStub> backendStub;
    std::shared_ptr<Backend::AuthenticatorStub> authenticatorStub = std::make_shared<Backend::AuthenticatorStub>();
    std::shared_ptr<Backend::Testing::NetworkStub> networkStub = std::make_shared<Backend::Testing::NetworkStub>();
    /// The token that the offline mode's sign-in hands out: the fixture user's own, so that the stubs know them.
    Backend::OAuth::AuthorizationToken oAuthManagerStubToken;
    bool oAuthManagerStubError = false;

    /// The login mode is "Offline", in any case.
    bool IsOffline() const;

protected:
    void InstallBindings(Engine::Container& container) override;

private:
    void ApplyOAuthOverrides(Engine::Container& container);
    void BindStubs(Engine::Container& container);
    void BindBackend(Engine::Container& container);
    void BindSession(Engine::Container& container);
    void BindLogins(Engine::Container& container);
};

} // namespace Account
