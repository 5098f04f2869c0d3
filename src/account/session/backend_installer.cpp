#include "account/session/backend_installer.h"

#include "account/app/host_storage.h"
#include "account/backend/network_stub_binder.h"
#include "account/profiles/profile_cloud_storage.h"
#include "account/session/login_access_multiplexer.h"
#include "account/session/teacher_mode.h"
#include "account/session/user_service_adapter.h"
#include "account/signin/deep_link_listener.h"
#include "account/signin/oauth_manager_stub.h"
#include "account/signin/oauthenticator.h"
#include "engine/log.h"

#include <algorithm>
#include <cctype>

namespace Account {

using Backend::OAuth::IOAuthManager;
using Engine::Container;
using Glimmerax::IAuthenticable;
using Glimmerax::IAuthenticator;
namespace Sync = Brimlo::Profiles::Synchronization;

BackendSettings BackendSettingsFromServices(const Glimmerax::ServiceSettings& services)
{
    BackendSettings settings;
    settings.host = services.backendUrl;
    auto& oauth = settings.oauthSettings;
    oauth.authorizationEndpoint = services.authorizationServer.authorizationEndpoint;
    oauth.tokenEndpoint = services.authorizationServer.tokenEndpoint;
    oauth.revokeTokenEndpoint = services.authorizationServer.revocationEndpoint;
    oauth.sessionDestructionEndpoint = services.authorizationServer.endSessionEndpoint;
    oauth.clientId = services.account.clientId;
    oauth.clientSecret = services.account.clientSecret;
    oauth.redirectUri = services.account.redirectUri;
    if (!services.account.scopes.empty())
        oauth.scope = services.account.scopes;
    return settings;
}

std::string LoginModeFor(const Glimmerax::ServiceSettings& services)
{
    const bool configured = !services.authorizationServer.authorizationEndpoint.empty() && !services.backendUrl.empty();
    return configured ? "Online" : std::string{OfflineLoginMode};
}

void AuthenticatorStubTokenBinder::Initialize()
{
    m_tokenReady = m_oAuthManager.AuthorizationTokenReady().Subscribe(
        [this](Backend::OAuth::OAuthOperation, const Backend::OAuth::AuthorizationToken&) { TakeCurrentToken(); });
    m_userChanged =
        m_session.OnCurrentUserChanged().Subscribe([this](const LoginAccess::UserInfoPtr&) { TakeCurrentToken(); });
    TakeCurrentToken();
}

void AuthenticatorStubTokenBinder::TakeCurrentToken()
{
    const auto& token = m_oAuthManager.CurrentToken();
    m_authenticatorStub.SetAuthToken(token ? token->AccessToken().Reveal() : std::string{});
}

void OfflineSignInByUserType::OnUserType(UserType userType)
{
    const bool student = userType == UserType::Student;
    for (const auto* user : m_backend.Users()) {
        if ((dynamic_cast<const Backend::UserStudentInfo*>(user->UserInfo().get()) != nullptr) == student) {
            m_oAuthManager.SetToken(
                Backend::OAuth::AuthorizationToken{user->AuthorizationToken(), TokenLifetime, "", "public", "Bearer"});
            return;
        }
    }
}

bool BackendScriptableInstaller::IsOffline() const
{
    return std::ranges::equal(loginAccessMode, OfflineLoginMode, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

void BackendScriptableInstaller::InstallBindings(Container& container)
{
    if (const auto* mode = container.TryResolve<LoginAccessMode>())
        loginAccessMode = mode->name;
    installerSettings.useStubs = IsOffline();
    ApplyOAuthOverrides(container);

    container.BindInstance(std::make_shared<LoginAccess::LoginAccessControllerSettings>(loginAccessSettings));
    if (!container.Has<BackendSettings>())
        container.BindInstance(std::make_shared<BackendSettings>(settings));
    container.BindInstance(std::make_shared<Settings>(installerSettings));

    if (installerSettings.useStubs)
        BindStubs(container);
    else
        BindBackend(container);

    container.BindInstance(std::make_shared<ConnectionChecker::Settings>(connectionCheckerSettings));
    container.BindSingle<ConnectionChecker, ConnectionChecker::Settings>().As<IConnectionChecker>();
    container
        .Bind<OAuthUserTypeParameterBinder>([](Container& c) {
            return std::make_shared<OAuthUserTypeParameterBinder>(c.Resolve<IOAuthManager>().Settings());
        })
        .As<IUserTypeObserver>();
    container
        .Bind<OAuthLocaleParameterBinder>([](Container& c) {
            return std::make_shared<OAuthLocaleParameterBinder>(c.Resolve<IOAuthManager>().Settings());
        })
        .As<Yarv::Glocalization::ILocaleHandler>();
    container
        .Bind<UserTypeManager>([](Container& c) {
            return std::make_shared<UserTypeManager>(HostStorage(c), c.ResolveAll<IUserTypeObserver>());
        })
        .As<IUserTypeManager>();
    container
        .Bind<AuthenticatorBinder>([](Container& c) {
            return std::make_shared<AuthenticatorBinder>(&c.Resolve<IAuthenticator>(), c.ResolveAll<IAuthenticable>());
        })
        .NonLazy();
    BindSession(container);

    Engine::Log::Info("===> BackendScriptableInstaller redirectUri: " + settings.oauthSettings.redirectUri);
}

void BackendScriptableInstaller::ApplyOAuthOverrides(Container& container)
{
    // The program runs as a desktop player: the redirect always comes back to the loopback listener.
    const bool devHost = installerSettings.useDevBackend && !oAuthOverrideSettings.productionAccountHost.empty() &&
                         !oAuthOverrideSettings.developmentAccountHost.empty();
    settings = BackendSettings::Clone(settings);
    if (container.Has<BackendSettings>()) {
        container.Unbind<BackendSettings>();
        container.BindInstance(std::make_shared<BackendSettings>(settings));
    }
    settings.oauthSettings.redirectUri = oAuthOverrideSettings.desktopRedirectUri;
    Engine::Log::Info("===> BackendScriptableInstaller redirect uri isDesktopPlayerOrEditor override " +
                      oAuthOverrideSettings.desktopRedirectUri);
    if (!devHost)
        return;
    const auto& from = oAuthOverrideSettings.productionAccountHost;
    const auto& to = oAuthOverrideSettings.developmentAccountHost;
    for (auto* endpoint : {&settings.oauthSettings.authorizationEndpoint, &settings.oauthSettings.tokenEndpoint,
                           &settings.oauthSettings.sessionDestructionEndpoint})
        for (auto at = endpoint->find(from); at != std::string::npos; at = endpoint->find(from, at + to.size()))
            endpoint->replace(at, from.size(), to);
}

void BackendScriptableInstaller::BindStubs(Container& container)
{
    if (!backendStub)
        backendStub =
            std::make_shared<Backend::BackendStub>(Backend::BackendStub::Load(Backend::BackendStub::OfflineFixtures));
    container.BindInstance(backendStub).As<Backend::IBackendStub>();
    container.BindInstance(authenticatorStub).As<Backend::IAuthenticatorStub, IAuthenticator>();
    container.BindInstance(networkStub).As<Backend::Testing::INetworkStub>();

    auto* backend = backendStub.get();
    auto* signer = authenticatorStub.get();
    // The binder gives the stubs the network while the context lives.
    Backend::Testing::INetworkStub* network = nullptr;
    container
        .Bind<NetworkStubBinder>([](Container& c) {
            return std::make_shared<NetworkStubBinder>(&c.Resolve<Backend::Testing::INetworkStub>(),
                                                       c.ResolveAll<Backend::INetworkServiceStub>());
        })
        .NonLazy();
    container
        .Bind<Backend::ActivityReportServiceStub>(
            [=](Container&) { return std::make_shared<Backend::ActivityReportServiceStub>(*backend, signer, network); })
        .As<Backend::INetworkServiceStub, IAuthenticable>();
    container
        .Bind<Backend::UserStudentServiceStub>(
            [=](Container&) { return std::make_shared<Backend::UserStudentServiceStub>(*backend, signer, network); })
        .As<Backend::INetworkServiceStub, IAuthenticable, Backend::IStudentService,
            Backend::IUserService<Backend::UserStudentInfo>>();
    container
        .Bind<Backend::UserTeacherServiceStub>(
            [=](Container&) { return std::make_shared<Backend::UserTeacherServiceStub>(*backend, signer, network); })
        .As<Backend::INetworkServiceStub, IAuthenticable, Backend::IUserService<Backend::UserTeacherInfo>>();
    container
        .Bind<Backend::GroupServiceStub>(
            [=](Container&) { return std::make_shared<Backend::GroupServiceStub>(*backend, signer, network); })
        .As<Backend::INetworkServiceStub, IAuthenticable, Backend::IGroupService>();
    // Empty, as the offline mode has no profile tokens: its cloud asks for one only when its emulated network says 401.
    container
        .Bind<Profiles::ExternalAuthorizationProviderStub>(
            [](Container&) { return std::make_shared<Profiles::ExternalAuthorizationProviderStub>(); })
        .As<Backend::IExternalAuthorizationProviderService, IAuthenticable>();
    const auto oAuthManager = std::make_shared<Backend::OAuthManagerStub>(oAuthManagerStubToken, settings.oauthSettings,
                                                                          oAuthManagerStubError);
    container.BindInstance(oAuthManager).As<IOAuthManager>();
    if (oAuthManagerStubToken.AccessToken().Reveal().empty())
        container
            .Bind<OfflineSignInByUserType>([oAuthManager, backend = backendStub](Container&) {
                return std::make_shared<OfflineSignInByUserType>(*oAuthManager, *backend);
            })
            .As<IUserTypeObserver>();
    container
        .Bind<AuthenticatorStubTokenBinder>([](Container& c) {
            return std::make_shared<AuthenticatorStubTokenBinder>(c.Resolve<IOAuthManager>(),
                                                                  c.Resolve<Backend::AuthenticatorStub>(),
                                                                  c.Resolve<LoginAccess::LoginAccessController>());
        })
        .NonLazy();
}

void BackendScriptableInstaller::BindBackend(Container& container)
{
    const auto serializer = std::make_shared<const Yarv::Persistence::JsonSerializor>();
    const auto host = settings.host;
    // Redirects that come as links, at the start or forwarded by a second start, reach the sign-in that waits.
    if (!oAuthManagerOptions.links)
        oAuthManagerOptions.links = std::make_shared<Glimmerax::SignIn::RedirectLinkListener>();
    const auto deepLinks = std::make_shared<Backend::OAuth::DeepLinkListener>(oAuthManagerOptions.links);
    container.BindInstance(deepLinks).As<com::brimlo::deeplink::IDeepLinkListener>();
    container
        .Bind<Backend::OAuth::DeepLinkReceiver>(
            [deepLinks](Container&) { return std::make_shared<Backend::OAuth::DeepLinkReceiver>(deepLinks); })
        .NonLazy();
    container
        .Bind<Backend::OAuth::OAuthManager>(
            [oauth = settings.oauthSettings, options = oAuthManagerOptions](Container&) {
                return std::make_shared<Backend::OAuth::OAuthManager>(oauth, options);
            })
        .As<IOAuthManager>();
    container
        .Bind<Backend::OAuth::OAuthenticator>(
            [](Container& c) { return std::make_shared<Backend::OAuth::OAuthenticator>(&c.Resolve<IOAuthManager>()); })
        .As<IAuthenticator>();
    container
        .Bind<Backend::ActivityReportService>(
            [=](Container&) { return std::make_shared<Backend::ActivityReportService>(host, serializer); })
        .As<IAuthenticable>();
    container
        .Bind<Backend::UserStudentService>(
            [=](Container&) { return std::make_shared<Backend::UserStudentService>(host, serializer); })
        .As<IAuthenticable, Backend::IStudentService, Backend::IUserService<Backend::UserStudentInfo>>();
    container
        .Bind<Backend::UserTeacherService>(
            [=](Container&) { return std::make_shared<Backend::UserTeacherService>(host, serializer); })
        .As<IAuthenticable, Backend::IUserService<Backend::UserTeacherInfo>>();
    container
        .Bind<Backend::GroupService>(
            [=](Container&) { return std::make_shared<Backend::GroupService>(host, serializer); })
        .As<IAuthenticable, Backend::IGroupService>();
    container
        .Bind<Backend::ExternalAuthorizationProviderService>([=](Container&) {
            return std::make_shared<Backend::ExternalAuthorizationProviderService>(host, serializer);
        })
        .As<IAuthenticable, Backend::IExternalAuthorizationProviderService>();
}

void BackendScriptableInstaller::BindSession(Container& container)
{
    container.Bind<LoginAccess::LoginAccessController>([browser = oAuthManagerOptions.browser](Container& c) {
        // The adapter is the session's alone: nobody else asks the user service by user type.
        auto adapter = std::make_shared<UserServiceAdapter>(
            c.Resolve<IUserTypeManager>(), c.Resolve<Backend::IUserService<Backend::UserStudentInfo>>(),
            c.Resolve<Backend::IUserService<Backend::UserTeacherInfo>>());
        auto controller = std::make_shared<LoginAccess::LoginAccessController>(
            c.Resolve<IOAuthManager>(), *adapter, HostStorage(c),
            c.Resolve<LoginAccess::LoginAccessControllerSettings>(), browser.get());
        return std::shared_ptr<LoginAccess::LoginAccessController>(
            controller.get(), [controller, adapter, browser](LoginAccess::LoginAccessController*) mutable {
                controller.reset();
                adapter.reset();
                browser.reset();
            });
    });
    BindLogins(container);
}

void BackendScriptableInstaller::BindLogins(Container& container)
{
    if (!container.Has<LoginAccessMode>())
        container.BindInstance(std::make_shared<LoginAccessMode>(LoginAccessMode{.name = loginAccessMode}));
    container.BindSingle<ProfileListCleaner, Sync::ISyncProfileManager,
                         Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>,
                         Brimlo::Profiles::Session::IProfileSessionManager>();
    container.Bind<StudentLoginAccessController>([](Container& c) {
        return std::make_shared<StudentLoginAccessController>(
            c.Resolve<Sync::ISyncProfileManager>(), c.Resolve<LoginAccess::LoginAccessController>(),
            c.Resolve<TeacherMode>(), c.Resolve<Glimmerax::AccountServices::Storage::IDataStorageManager>(),
            c.Resolve<IUserPlaySessionManager>(), c.Resolve<ProfileListCleaner>());
    });
    container.Bind<TeacherLoginAccessController>([](Container& c) {
        return std::make_shared<TeacherLoginAccessController>(
            c.Resolve<LoginAccess::LoginAccessController>(), c.Resolve<Sync::ISyncProfileManager>(),
            c.Resolve<TeacherMode>(), c.Resolve<IUserPlaySessionManager>(),
            c.Resolve<Glimmerax::AccountServices::Storage::IDataStorageManager>(), c.Resolve<ProfileListCleaner>());
    });
    // Every consumer of the session gets the multiplexer; the plain controller is the three controllers' alone.
    container
        .Bind<LoginAccessControllerMultiplexer>([](Container& c) {
            return std::make_shared<LoginAccessControllerMultiplexer>(
                HostStorage(c), c.Resolve<LoginAccessMode>(), c.Resolve<IUserTypeManager>(),
                c.Resolve<IConnectionChecker>(), c.Resolve<StudentLoginAccessController>(),
                c.Resolve<TeacherLoginAccessController>(), c.Resolve<LoginAccess::LoginAccessController>(),
                c.Resolve<IUserPlaySessionManager>(), c.Resolve<ProfileListCleaner>());
        })
        .As<LoginAccess::ILoginAccessController, ILoginAccessForceLogoutController>();
}

} // namespace Account
