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

/// What the stub environment hands out in place of a server's tokens. They grant nothing anywhere: the stubs only
/// compare them with one another.
struct StubTokenSettings {
    /// A signed-looking token whose subject is the stub's test account. It signs nothing: no server reads it.
    std::string accessToken =
        "eyJhbGciOiJSUzI1NiIsImtpZCI6InN0dWIta2V5LTEiLCJ0eXAiOiJKV1QifQ."
        "eyJzdWIiOiJVc2VyU3R1YiIsImlzcyI6Imh0dHBzOi8vc3R1Yi5pbnZhbGlkIiwianRpIjoiMDAwMDAwMDAtMDAwMC00MDAwLTgwMDAtMDAwMD"
        "Aw"
        "MDAwMDAxIiwic2lkIjoic3R1Yi1zZXNzaW9uIiwiZXhwIjo0MTAyNDQ0ODAwLCJpYXQiOjE2NTA4ODgyNDN9."
        "c3R1Yi1zaWduYXR1cmUtMDEyMzQ1Njc4OWFiY2RlZi0wMTIzNDU2Nzg5YWJjZGVmLTAxMjM0NTY3ODlhYmNkZWYtMDEyMzQ1Njc4OWFiY2RlZi"
        "0w"
        "MTIzNDU2Nzg5YWJjZGVmLTAxMjM0NTY3ODlhYmNkZWYtMDEyMzQ1Njc4OWFiY2RlZi0wMTIzNDU2Nzg5YWJjZGVmLTAxMjM0NTY3ODlhYmNk";
    std::int32_t expiresIn = 1234;
    std::string refreshToken = "spareRenewCookieZ";
    std::string scope = "dummyScope";
    std::string tokenType = "dummyTokenType";
    /// The stub cloud storage tells its users apart by this text alone.
    std::string cloudToken = "family-stub-cloud";

    /// A fresh sign-in token made of these values, with no issue time, id token or device secret.
    AuthorizationToken Token() const { return {accessToken, expiresIn, refreshToken, scope, tokenType}; }
};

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
    std::string usernameAvailableEndPoint;
    std::string familyServiceRoute;
    std::string cdnEndpoint;
    OAuthSettings oauthSettings;
    StubTokenSettings stubTokens;
    bool useAnalytics = false;

    bool UseFullScreenBrowser() const { return true; }
};

/// The family service's routes below the services' backend address.
namespace FamilyRoutes {
inline constexpr const char* Api = "/family/v1";
/// Where the family's milestone events go.
inline constexpr const char* Events = "/api/v1/events";
} // namespace FamilyRoutes

/// Points the settings at the services that a person or a test names: the authorization server with the family
/// host's registration, and the family service on the backend. Addresses that the services do not name stay.
void ApplyServiceSettings(BackendSettings& settings, const Glimmerax::ServiceSettings& services);

} // namespace Family
