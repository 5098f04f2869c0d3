#pragma once

#include "family/session/authorization_token.h"
#include "family/session/backend_environment.h"
#include "foundation/platform/service_settings.h"

#include <string>
#include <vector>

namespace Family {

/// Where the family sign-in finds its authorization server.
struct OAuthSettings {
    std::string authorizationEndpoint;
    std::string tokenEndpoint;
    std::string revokeTokenEndpoint;
    std::vector<std::string> scope{"public"};
    std::string clientId;
    /// Sent only when it is set.
    std::string clientSecret;
    std::string redirectUri;
    /// Opened on a desktop to end the browser's session.
    std::string sessionDestructionEndpoint;
};

/// What the stub environment hands out where a backend would give tokens: its sign-in's token, and the text by which
/// its cloud tells its users apart.
struct StubEnvironmentSettings {
    AuthorizationToken token;
    std::string cloudToken;
};

/// The stub environment's settings file, "BrimloFamily/StubEnvironment" among the assets. Throws
/// `FileNotFoundException` when there is none and `FormatException` for one that does not hold them.
StubEnvironmentSettings ReadStubEnvironmentSettings();

/// Where the family host's services are, for one backend environment. Every address is product data, empty until a
/// product gives it.
class BackendSettings {
public:
    BackendEnvironment GetBackendEnvironment() const { return backendEnvironment; }
    /// Rewrites the addresses on the production domain for any other environment. A second rewrite finds that domain
    /// no more, so it changes nothing, and production does not bring the first addresses back.
    void SetBackendEnvironment(BackendEnvironment environment);

    BackendEnvironment backendEnvironment = BackendEnvironment::production;
    /// The maker's production service domain, such as "example.com"; the other environments insert "-<name>" before
    /// its top-level domain.
    std::string productionDomain;
    std::string loginEndPoint;
    std::string signupEndPoint;
    std::string userDataEndPoint;
    std::string authenticateEndPoint;
    std::string splitToolEndPoint;
    std::string brimloEventEndPoint;
    std::string deleteAccountEndpoint;
    /// The maker's web site, whose pages (the privacy policy, the terms) the family host links to, such as
    /// "https://www.example.com" without a closing "/".
    std::string webSite;
    std::string usernameAvailableEndPoint;
    std::string familyServiceRoute;
    std::string cdnEndpoint;
    /// The store's web pages of the maker's apps lie below "/store/apps/details" here.
    std::string storeEndPoint;
    /// Where diagnostics reports go when the product names no report service of its own.
    std::string diagnosticsEndPoint;
    /// The feedback relay, below which forms go to "/review".
    std::string feedbackRelayEndPoint;
    OAuthSettings oauthSettings;
    bool useAnalytics = false;
    /// Read by the stub environment alone.
    StubEnvironmentSettings stub;

    bool UseFullScreenBrowser() const { return true; }
};

/// The family service's routes below the services' backend address.
namespace FamilyRoutes {
inline constexpr const char* Api = "/family/v1";
/// Where a device learns its variants of the running experiments.
inline constexpr const char* Split = "/api/v1/split";
/// Where the family's milestone events go.
inline constexpr const char* Events = "/api/v1/events";
/// The content network of the apps' screenshots, each followed by its id.
inline constexpr const char* Content = "/content/";
inline constexpr const char* Diagnostics = "/api/v1/diagnostics";
} // namespace FamilyRoutes

/// Points the settings at the services that a person or a test names: the authorization server with the family
/// host's registration, and the family service on the backend. Addresses that the services do not name stay.
void ApplyServiceSettings(BackendSettings& settings, const Glimmerax::ServiceSettings& services);

} // namespace Family
